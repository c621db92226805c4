#pragma once
// The real game scene in a headless engine, played through pointer input: a fresh preference store in a
// temporary folder, the recording services, and the same hand and bot as --script and --bot.
#include <functional>
#include <memory>
#include <string>

#include "economy/JR_DailyRewardManager.h"
#include "platform/core/Clock.h"
#include "TestWorld.h"
#include "app/PlaySession.h"
#include "app/scenes/GameCanvas.h"
#include "app/scenes/GameScene.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/core/Time.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"

class GameSceneWorld : public TestWorld {
public:
    GameSceneWorld() { AfterRelaunch(); }
    void BeforeRelaunch() override { session_.reset(); }
    void AfterRelaunch() override {
        GameScene::Register(engine());
        session_ = std::make_unique<PlaySession>(engine(), PlaySettings{});
    }

    // Loads the game scene; without `tutorial` the store says the tutorial was played.
    void Load(bool tutorial = false) {
        if (!tutorial && !PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        // A player who took today's daily reward already, so no reward popup lies over the title screen.
        if (!PlayerPrefs::HasKey(JR_DailyRewardManager::LAST_TIME_REWARD_WAS_GIVEN))
            PlayerPrefs::SetString(JR_DailyRewardManager::LAST_TIME_REWARD_WAS_GIVEN, WallClock::Now().ToString());
        engine().LoadSceneNow(GameScene::kSceneName);
        Step();
    }

    GameManager_TRIV_V2& gm() { return *GameManager_TRIV_V2::instance.get(); }
    LevelManager_TRIV_V2& level() { return *LevelManager_TRIV_V2::Instance.get(); }
    PlatformScript_TRIV_V2& platform() { return *gm().currentPlatform.get(); }
    PointerHand& hand() { return session_->driver()->hand; }
    PlayDriver& driver() { return *session_->driver(); }

    // Steps frames until the condition holds; false when it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
        const int64_t last = Time::frameCount + static_cast<int64_t>(seconds * 60);
        while (!done()) {
            if (Time::frameCount >= last) return false;
            Step();
        }
        return true;
    }
    // Frames stepped until the condition holds (-1 when it did not within `seconds`).
    int FramesUntil(const std::function<bool()>& done, float seconds = 30) {
        const int64_t first = Time::frameCount;
        return RunUntil(done, seconds) ? static_cast<int>(Time::frameCount - first) : -1;
    }

    bool PressTrap(int index) {
        Vector2 at;
        if (!PlayInput::TrapPoint(index, at)) return false;
        hand().Press(at);
        hand().heldTrap = index;
        return true;
    }
    void Release() { hand().Release(); }
    bool TapSpawn() {
        Vector2 at;
        if (!PlayInput::SpawnPoint(at)) return false;
        hand().Tap(at);
        return true;
    }
    bool Click(const std::string& name) {
        Vector2 at;
        if (!PlayInput::ButtonPoint(name, at)) return false;
        hand().Tap(at);
        return true;
    }
    // Waits for a button to be pressable and presses it.
    bool ClickWhenShown(const std::string& name, float seconds = 10) {
        if (!RunUntil([&] { return PlayInput::FindButton(name) != nullptr; }, seconds)) return false;
        return Click(name);
    }

    // Presses play on the title screen and waits until the answers of the first question are up.
    bool StartLevel() { return ClickWhenShown(GameCanvas::kPlayButton) && WaitForAnswers(); }
    bool WaitForAnswers() {
        return RunUntil([&] { return gm().canReply; });
    }
    // Holds trap `index` until the whole crowd has left the spawn zone and the opening is counted down.
    bool SendAllTo(int index) {
        if (!PressTrap(index)) return false;
        const bool sent = RunUntil([&] { return gm().startCounterEnd; }, 10);
        Release();
        return sent;
    }
    int GoodTrap() { return platform().indexGoodAnswer; }
    int WrongTrap() { return GoodTrap() == 0 ? 1 : 0; }
    // Waits for the end of the question: the next question's answers, or the level's end.
    bool WaitForQuestionEnd() {
        return RunUntil([&] { return !gm().canReply && !gm().trapOpenning; }, 10) &&
               RunUntil([&] { return gm().canReply || gm().successGame || !gm().CanContinue; }, 30);
    }
    void UseBot(PlayBot::Kind kind) { driver().bot = std::make_unique<PlayBot>(kind, 7); }

    static int Money() { return PlayerPrefs::GetInt(GameManager_TRIV_V2::kMoney, 0); }
    int DesignEvents(const std::string& text) {
        int n = 0;
        for (const std::string& id : analytics().DesignEventIds())
            if (id == text) ++n;
        return n;
    }
    GameObject* Find(const std::string& name) { return engine().Find(name); }

private:
    std::unique_ptr<PlaySession> session_;
};
