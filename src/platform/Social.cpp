/*
 * Tracks locally whether the social layer has started and writes activations as event lines. Init
 * only posts its work: until that task has run, ActivateApp logs an error and records nothing.
 */
#include "platform/Social.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Time.h"

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    MainThread::Post(
        alive_,
        [this, done = std::move(onInitComplete)] {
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
