#pragma once
// The social SDK: initialised once (with a completion and a notification when it hides or shows the
// game), then asked to activate the app for install tracking.
#include <filesystem>
#include <functional>
#include <memory>

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs at a later step; onHideGame(shown) when the SDK covers or uncovers the game.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool gameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

// Local social SDK: initialises at the next step and writes each activation to the analytics file.
class LocalSocial : public SocialService {
public:
    explicit LocalSocial(std::filesystem::path eventsFile) : eventsFile_(std::move(eventsFile)) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideGame) override;
    void ActivateApp() override;
    int activateCount() const { return activateCount_; }

    static inline const char* kNotInitialized = "SOCIAL ACTIVATE BEFORE INIT";

private:
    std::filesystem::path eventsFile_;
    bool initialized_ = false;
    int activateCount_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Test fake: tests finish the initialisation and hide or show the game by hand.
class RecordingSocial : public SocialService {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override {
        ++initCount;
        onInit_ = std::move(onInitComplete);
        onHide_ = std::move(onHideGame);
    }
    void ActivateApp() override { ++activateCount; }
    void CompleteInit(bool success) {
        initialized = success;
        if (onInit_) onInit_();
    }
    void SetGameShown(bool shown) {
        if (onHide_) onHide_(shown);
    }

    bool initialized = false;
    int initCount = 0;
    int activateCount = 0;

private:
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
};
