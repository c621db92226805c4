#include "framework/LevelCount.h"

#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

void LevelCount::Awake() {
    if (!Instance) Log::Error("COUNT LEVEL INSTANCE IS NULL");
    if (SingleInstance::RegisterFirst(Instance, this, true)) {
        PlayerPrefs::SetInt(kCurrentSessionKey, PlayerPrefs::GetInt(kCurrentSessionKey, 0) + 1);
        ++_currentConsecutiveLevel;
        if (Engine* e = Engine::Current()) {
            sceneLoadsSeen_ = e->sceneLoadCount();
            e->AddSceneLoadListener([r = Ref<LevelCount>(this)] {
                if (r) r->OnSceneLoaded();
            });
        }
    }
    Log::Error("CONSECUTIVE LEVEL : " + std::to_string(_currentConsecutiveLevel));
}

void LevelCount::OnDestroy() {}

void LevelCount::OnSceneLoaded() { ++_currentConsecutiveLevel; }

int LevelCount::CurrentSessionNumber() { return PlayerPrefs::GetInt(kCurrentSessionKey, 0); }
