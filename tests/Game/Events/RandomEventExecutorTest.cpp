// RandomEventExecutor: one event per call, drawn from the engine's global random source.
#include <gtest/gtest.h>

#include <set>

#include "Game/Events/RandomEventExecutor.h"
#include "TimedEventsTestSupport.h"
#include "platform/core/Random.h"

namespace gametest {
namespace {

using Game::Events::RandomEventExecutor;
using platform::Random;

class RandomEventExecutorTest : public TimedEventsTest {
protected:
    // The list gets its full size before listeners are attached, since a later resize could move
    // the entries. Each entry logs its own index, so a raise shows which one was drawn.
    RandomEventExecutor& MakeExecutor(int count, bool playOnAwake = false) {
        return Spawn<RandomEventExecutor>("dice", [&](RandomEventExecutor& r) {
            r.playOnAwake = playOnAwake;
            r.events.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) Hear(r.events[static_cast<std::size_t>(i)], std::to_string(i));
        });
    }
};

TEST_F(RandomEventExecutorTest, EachCallRaisesTheEntryTheGlobalSourceDraws) {
    RandomEventExecutor& dice = MakeExecutor(3);
    const Random::State before = Random::state();
    Strings expected;
    // Range excludes its upper bound, so the draws are 0, 1 or 2. Restoring the state afterwards
    // lets Execute repeat the same 60 draws, which matches only if each call draws exactly once
    // with these bounds.
    for (int i = 0; i < 60; ++i) expected.push_back(std::to_string(Random::Range(0, 3)));
    Random::state(before);

    for (int i = 0; i < 60; ++i) dice.Execute();
    const Strings raised = Take();
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(std::set<std::string>(raised.begin(), raised.end()).size(), 3u) << "every entry can be drawn";
}

TEST_F(RandomEventExecutorTest, PlayOnAwakeExecutesOnceWhenEnabled) {
    // With a single entry the draw can only give "0", so the expected log is certain.
    MakeExecutor(1, /*playOnAwake=*/true);
    EXPECT_EQ(Take(), Strings{"0"});
}

TEST_F(RandomEventExecutorTest, WithoutEventsNothingIsRaisedOrDrawn) {
    RandomEventExecutor& empty = MakeExecutor(0, /*playOnAwake=*/true);
    const Random::State before = Random::state();
    empty.Execute();
    // An unchanged state shows that the explicit Execute consumed no draw, so an empty executor
    // doesn't shift later random results.
    EXPECT_EQ(Random::state(), before);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace gametest
