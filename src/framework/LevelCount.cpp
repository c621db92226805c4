/*
 * Counts a launch when the first counter registers, then keeps that counter alive and lets the
 * engine's scene-load event raise the level count.
 */
#include "framework/LevelCount.h"

#include "framework/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

void LevelCount::Awake() {
    if (!Instance) Log::Note(kInstanceIsNull);
    if (SingleInstance::RegisterFirst(Instance, this, true)) {
        PlayerPrefs::SetInt(kCurrentSessionKey, Saturating::Increment(PlayerPrefs::GetInt(kCurrentSessionKey, 0)));
        // The scene already loaded counts as the first level: 1 here, then 3 after two later
        // loads.
        ++_currentConsecutiveLevel;
        // Every new level reloads the scene: each later load is one more level started in this run.
        if (Engine* e = Engine::Current())
            e->AddSceneLoadListener([self = Ref<LevelCount>(this)] {
                // A destroyed counter reads as null, so its listener then does nothing.
                if (LevelCount* c = self.get()) ++c->_currentConsecutiveLevel;
            });
    }
    Log::Note(kConsecutiveLevel + std::to_string(_currentConsecutiveLevel));
}

int LevelCount::CurrentSessionNumber() {
    return PlayerPrefs::GetInt(kCurrentSessionKey, 0);
}
