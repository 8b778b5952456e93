#include <gtest/gtest.h>

#include "platform/core/CallbackList.h"

namespace platform {
namespace {

TEST(CallbackListTest, RaisesInSubscriptionOrderAndUnsubscribes) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    auto a = list.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    list.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Raise(1);
    list.Unsubscribe(a);
    list.Unsubscribe(a);
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    CallbackList<> empty;
    empty.Raise();
    EXPECT_TRUE(empty.empty());
}

TEST(CallbackListTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    CallbackList<> list;
    std::vector<std::string> calls;
    CallbackToken second;
    list.Subscribe([&] {
        calls.push_back("first");
        list.Unsubscribe(second);  // removed, but this raise started with it
        list.Subscribe([&] { calls.push_back("added"); });
    });
    second = list.Subscribe([&] { calls.push_back("second"); });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    list.Raise();
    // "first" subscribes another copy each time; the one added by this raise is not called by it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(CallbackListTest, NestedRaiseSeesRemovalsMadeBeforeIt) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    CallbackToken victim;
    list.Subscribe([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            list.Unsubscribe(victim);
            list.Raise(1);
        }
    });
    victim = list.Subscribe([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });
    list.Raise(0);
    // The nested raise began after the removal; the outer raise began before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
}

}  // namespace
}  // namespace platform
