/*
 * Finishes initialisation in a posted main-thread step; once that has run, activations are counted
 * and appended to the events file as JSON lines.
 */
#include "platform/services/Social.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    MainThread::Post(
        alive_,
        [this, done = std::move(onInitComplete)] {
            // Set before the callback runs, so the callback may call ActivateApp itself.
            initialized_ = true;
            if (done) done();
        },
        "SOCIAL INIT");
}

void LocalSocial::ActivateApp() {
    if (!initialized_) {
        Log::Error(kNotInitialized);
        return;
    }
    ++activateCount_;
    AppendJsonLine(eventsFile_, {{"event", "social_activate_app"}, {"frame", Time::frameCount}});
}
