/*
 * Makes one object the lasting instance and starts analytics and the social SDK from it. App
 * activation waits for the SDK to be initialized, and the hide callback stops and restarts the
 * game clock.
 */
#include "services/SocialManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"

void SocialManager::Awake() {
    // Tested before the services are touched, so a later copy does not start them again.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Services::Analytics().Initialize();
    Instance = this;
    DontDestroyOnLoad(gameObject());
    SocialService& social = Services::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            SocialService& s = Services::Social();
            if (s.IsInitialized())
                s.ActivateApp();
            else
                Log::Error(kInitFailed);
        },
        [](bool gameShown) { OnHideGame(gameShown); });
}

void SocialManager::OnHideGame(bool gameShown) {
    if (gameShown) {
        Time::timeScale = 1;
        Log::Error(kResumed);
    } else {
        Time::timeScale = 0;
        Log::Error(kPaused);
    }
}
