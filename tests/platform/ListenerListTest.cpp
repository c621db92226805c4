// Static event lists: adding and removing at any time, arguments, and owners that die.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TestWorld.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Log.h"

namespace {
// Adds nothing to Component; the tests need an owner that dies along with its GameObject.
class Holder : public Component {};

TEST_F(TestWorld, ListenersGetTheArgumentAndMayLeaveWhileRaised) {
    ListenerList<bool> list;
    std::vector<int> calls;
    int second = 0;
    list.Add([&](bool v) { calls.push_back(v ? 1 : 10); });
    // The lambda captures second by reference because Add returns the id only after the lambda is
    // built; by the time Raise runs it, second holds the real id.
    second = list.Add([&](bool v) {
        calls.push_back(v ? 2 : 20);
        list.Remove(second);  // leaves during its own call
    });
    const int third = list.Add([&](bool) { calls.push_back(3); });
    // Removed before the first Raise, so 3 never shows up. Raise(true) gives 1 and 2, then
    // Raise(false) gives only 10, as the second listener has left.
    list.Remove(third);
    list.Raise(true);
    list.Raise(false);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(list.count(), 1u);
}

TEST_F(TestWorld, AListenerWhoseOwnerIsDestroyedIsSkippedAndDropped) {
    ListenerList<> list;
    int calls = 0;
    GameObject* go = NewGameObject("Owner");
    list.Add(go->AddComponent<Holder>(), [&] { ++calls; });
    list.Raise();
    EXPECT_EQ(calls, 1);
    Destroy(go);
    Step();
    // Checked before the next Raise, so a dead owner's entry must stop counting without a raise to
    // flush it out.
    EXPECT_TRUE(list.empty());
    list.Raise();
    EXPECT_EQ(calls, 1);
}
TEST_F(TestWorld, AGuardedRaiseRunsEveryListenerOfTheCallAndLogsAThrowingOne) {
    ListenerList<int> list;
    std::vector<int> calls;
    int third = 0;
    GameObject* owner = NewGameObject("owner");
    list.Add([&](int v) {
        calls.push_back(v);
        list.Remove(third);  // removed during the call: still runs this time
    });
    // Sits second so that the two listeners after it prove the raise goes on past the exception:
    // 10, then 10 + 1, then 10 + 2.
    list.Add([](int) { throw std::runtime_error("boom"); });
    third = list.Add([&](int v) { calls.push_back(v + 1); });
    list.Add(owner->AddComponent<Holder>(), [&](int v) { calls.push_back(v + 2); });
    list.RaiseGuarded("test listener", 10);
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(Log::Contains("Exception in test listener: boom"));

    engine().DestroyImmediate(owner);
    // The throwing listener is still in the list and throws again in the next raise, but it
    // records nothing, so 20 stands alone.
    calls.clear();
    list.RaiseGuarded("test listener", 20);
    EXPECT_EQ(calls, (std::vector<int>{20})) << "the removed listener and the dead owner's are gone";
}

}  // namespace
