// Static event lists: adding and removing at any time, arguments, and owners that die.
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/core/ListenerList.h"

namespace {
class Holder : public Component {};

TEST_F(TestWorld, ListenersGetTheArgumentAndMayLeaveWhileRaised) {
    ListenerList<bool> list;
    std::vector<int> calls;
    int second = 0;
    list.Add([&](bool v) { calls.push_back(v ? 1 : 10); });
    second = list.Add([&](bool v) {
        calls.push_back(v ? 2 : 20);
        list.Remove(second);  // leaves during its own call
    });
    const int third = list.Add([&](bool) { calls.push_back(3); });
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
    EXPECT_TRUE(list.empty());
    list.Raise();
    EXPECT_EQ(calls, 1);
}
}  // namespace
