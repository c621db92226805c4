// Named delayed and repeating calls: timing in scaled time, cancelling by name, dead owners.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestWorld.h"

namespace {

// Checks calls that a component asks to be run later, once or repeatedly, by a name. A test asks
// through Invoke or InvokeRepeating on an Owner, moves time with Step or RunFor, then compares
// calls, where the lambdas note each run in order. Owner adds nothing of its own, so what is
// tested comes from Component. Time passes in frames of 1/60 s, so a call runs in the first frame
// that reaches its due time.
class Owner : public Component {};

class Invokes : public TestWorld {
public:
    Owner* MakeOwner(const char* name = "Owner") { return NewGameObject(name)->AddComponent<Owner>(); }
    std::vector<std::string> calls;
};

TEST_F(Invokes, DelayedCallRunsOnceAfterItsDelay) {
    Owner* o = MakeOwner();
    o->Invoke("OpeningTrapFunction", 0.5f, [&] { calls.push_back("open"); });
    EXPECT_TRUE(o->IsInvoking("OpeningTrapFunction"));
    EXPECT_TRUE(o->IsInvoking());
    EXPECT_FALSE(o->IsInvoking("skipQuestIntro"));
    // 0.45 s is 27 frames, short of the 30 that make 0.5 s. The next 0.1 s adds 6 and passes it.
    RunFor(0.45f);
    EXPECT_TRUE(calls.empty());
    RunFor(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(o->IsInvoking("OpeningTrapFunction"));
    RunFor(1.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Invokes, ZeroDelayRunsInTheSameFrameItWasAskedBefore) {
    Owner* o = MakeOwner();
    o->Invoke("now", 0, [&] { calls.push_back("now"); });
    Step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Invokes, RepeatingCallKeepsItsRateWithoutDrift) {
    Owner* o = MakeOwner();
    // 0.26 s is 15.6 frames, so each run comes a little after its due time. The next due time is
    // counted from the last due time, not from the run, or the lateness would add up.
    o->InvokeRepeating("tick", 0.26f, 0.26f, [&] { calls.push_back(std::to_string(Time::frameCount)); });
    // Due at 0.26, 0.52, 0.78 and 1.04 s: frames 16, 32, 47 and 63 (counting from each run would
    // give 48 for the third).
    RunFor(1.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"16", "32", "47", "63"}));
    EXPECT_TRUE(o->IsInvoking("tick"));
}

TEST_F(Invokes, CancelByNameLeavesTheOthers) {
    Owner* o = MakeOwner();
    Owner* other = MakeOwner("Other");
    o->Invoke("skipQuestIntro", 0.1f, [&] { calls.push_back("skip"); });
    o->InvokeRepeating("tick", 0.1f, 0.1f, [&] { calls.push_back("tick"); });
    other->Invoke("skipQuestIntro", 0.1f, [&] { calls.push_back("other skip"); });
    o->CancelInvoke("skipQuestIntro");
    EXPECT_FALSE(o->IsInvoking("skipQuestIntro"));
    EXPECT_TRUE(other->IsInvoking("skipQuestIntro")) << "a name is cancelled for its owner only";
    // 9 frames: past the due time at 0.1 s but short of the second tick at 0.2 s. The two calls
    // that are left fall due together and run in the order they were asked.
    RunFor(0.15f);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "other skip"}));
}

TEST_F(Invokes, CancelAllStopsEveryCallOfTheOwner) {
    Owner* o = MakeOwner();
    Owner* other = MakeOwner("Other");
    o->Invoke("a", 0.1f, [&] { calls.push_back("a"); });
    o->InvokeRepeating("b", 0.1f, 0.1f, [&] { calls.push_back("b"); });
    other->Invoke("a", 0.1f, [&] { calls.push_back("other"); });
    o->CancelInvoke();
    EXPECT_FALSE(o->IsInvoking());
    RunFor(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(Invokes, RepeatingCallCanCancelItself) {
    Owner* o = MakeOwner();
    int n = 0;
    // The call cancels itself while it is running, so the repeat must not be queued again after
    // the lambda returns. Without the cancel, 2 s would give about 20 runs instead of 3.
    o->InvokeRepeating("count", 0.1f, 0.1f, [&] {
        if (++n == 3) o->CancelInvoke("count");
    });
    RunFor(2.0f);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(o->IsInvoking("count"));
}

TEST_F(Invokes, CallsDueInOneFrameRunInOrderOfTheirDueTime) {
    Owner* o = MakeOwner();
    // One frame is about 0.0167 s, so all four fall due in the same step. They are asked out of
    // order to show that the due time decides.
    o->Invoke("third", 0.012f, [&] { calls.push_back("third"); });
    o->Invoke("first", 0.004f, [&] { calls.push_back("first"); });
    o->Invoke("second", 0.008f, [&] { calls.push_back("second"); });
    o->Invoke("second too", 0.008f, [&] { calls.push_back("second too"); });  // same time: asked order
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second too", "third"}));
}

TEST_F(Invokes, CallAskedByACallWaitsForALaterFrame) {
    Owner* o = MakeOwner();
    o->Invoke("outer", 0, [&] {
        calls.push_back("outer");
        // The inner call is already due when it is asked, yet it waits. If it ran at once, a call
        // that asks for itself with no delay could keep the frame from ever ending.
        o->Invoke("inner", 0, [&] { calls.push_back("inner"); });
    });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(Invokes, TimeScaleZeroHoldsEveryCall) {
    Owner* o = MakeOwner();
    o->Invoke("once", 0.1f, [&] { calls.push_back("once"); });
    o->InvokeRepeating("tick", 0.1f, 0.1f, [&] { calls.push_back("tick"); });
    Time::timeScale = 0;
    RunFor(3.0f);
    EXPECT_TRUE(calls.empty());
    Time::timeScale = 2;
    RunFor(0.1f);  // 0.2 s of game time
    // Both calls are due at 0.1 s of game time and "once" was asked first. The second tick is due
    // at 0.2 s, which the sixth frame reaches.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "tick", "tick"}));
}

TEST_F(Invokes, CallOfADeadOwnerNeverRuns) {
    for (const bool repeating : {false, true}) {
        SCOPED_TRACE(repeating ? "repeating" : "once");
        calls.clear();
        Owner* o = MakeOwner();
        if (repeating)
            o->InvokeRepeating("late", 0.2f, 0.1f, [&] { calls.push_back("late"); });
        else
            o->Invoke("late", 0.2f, [&] { calls.push_back("late"); });
        // Taken before the Destroy, because the raw pointer can't be used to ask whether the owner
        // is gone.
        const Ref<Owner> ref = o;
        Destroy(o->gameObject());
        RunFor(1.0f);
        EXPECT_FALSE(ref);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(Invokes, CallOfAComponentDestroyedThisFrameDoesNotRun) {
    Owner* o = MakeOwner();
    Owner* killer = MakeOwner("Killer");
    // Both due this frame; the first destroys the owner of the second.
    killer->Invoke("kill", 0, [&] {
        Destroy(o);
        calls.push_back("kill");
    });
    o->Invoke("victim", 0, [&] { calls.push_back("victim"); });
    Step();
    // Destruction comes at the end of the frame, so the victim's call still ran this frame...
    EXPECT_EQ(calls, (std::vector<std::string>{"kill", "victim"}));
    // The kill call holds o by reference but has already run, so pointing o at a new owner changes
    // nothing for it.
    o = MakeOwner("Second");
    o->InvokeRepeating("victim", 0.1f, 0.1f, [&] { calls.push_back("victim"); });
    Destroy(o);
    RunFor(1.0f);
    // ...and never again once it is gone.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Invokes, ThrowingCallIsLoggedAndTheOthersRun) {
    Owner* o = MakeOwner();
    o->Invoke("broken", 0, [] { throw std::runtime_error("no platform"); });
    // A thrown int carries no message, so the log can give only the name of the call.
    o->Invoke("also broken", 0, [] { throw 7; });
    o->Invoke("fine", 0, [&] { calls.push_back("fine"); });
    Step();
    EXPECT_TRUE(Log::Contains("Exception in broken: no platform"));
    EXPECT_TRUE(Log::Contains("Exception in also broken"));
    EXPECT_EQ(calls, (std::vector<std::string>{"fine"}));
}

}  // namespace
