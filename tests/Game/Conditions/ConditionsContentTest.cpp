// Condition checkers and a value incrementer wired in content, working after load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Events/EventsTestSupport.h"
#include "Game/Conditions/ConditionCheckers.h"
#include "Game/Events/CustomEvents.h"
#include "Game/Utility/ValueIncrementer.h"
#include "platform/content/SceneManager.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

class ConditionsContentTest : public GameEventTest {
protected:
    // The objects and their wiring come from scene 0 of the conditions fixture. The tests only
    // raise events and read the log, so a changed expectation may need a change in that content as
    // well.
    void SetUp() override {
        platform::SceneManager& sm = platform::SceneManager::Install(engine(), FixtureRoot("conditions"));
        scene = sm.LoadScene(0);
        ASSERT_NE(scene, nullptr);
    }

    template <class C>
    C& Get(std::string_view objectName) {
        // Only root objects are searched, and both the name and the component type must match. A
        // missing one throws, since a reference cannot express "not found", and the exception
        // fails the test.
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (scene->rootAt(i).name() == objectName)
                if (C* c = scene->rootAt(i).GetComponent<C>()) return *c;
        throw std::runtime_error("missing component on " + std::string(objectName));
    }

    platform::Scene* scene = nullptr;
};

TEST_F(ConditionsContentTest, KillsAreCountedCheckedAndTheThirdReachesTheGoal) {
    auto& press = Get<Game::Events::VoidEvent>("Kills");
    press.RaiseEvent();
    press.RaiseEvent();
    press.RaiseEvent();
    // The first count fails the check and logs "not yet", while 2 and 3 both pass it. Only the
    // third press also reaches the goal, and Won is logged after the check on that same count.
    EXPECT_EQ(calls(), (Strings{"Enough.Bool(false)", "Enough.String(not yet)", "Enough.Bool(true)",
                                "Enough.Void()", "Enough.Bool(true)", "Enough.Void()", "Won.Int(3)"}));

    // resetOnDisable was authored: deactivating the object clears the count, silently.
    auto& counter = Get<Game::Utility::ValueIncrementer>("Kills");
    calls().clear();
    counter.gameObject().SetActive(false);
    EXPECT_EQ(counter.currentValue(), 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(ConditionsContentTest, TextAndRatioChecksFollowTheirAuthoredSettings) {
    auto& name = Get<Game::Events::StringEvent>("Name");
    name.RaiseEvent("DRONE");
    name.RaiseEvent("drones");
    EXPECT_EQ(calls(), (Strings{"Name.String(match)", "Name.String(other)"}));

    calls().clear();
    auto& health = Get<Game::Events::FloatEvent>("Health");
    // This event sits on the same object as the one above and is told apart by its type. It opens
    // and closes the checker's gate.
    auto& gate = Get<Game::Events::BoolEvent>("Health");
    health.RaiseEvent(50);
    health.RaiseEvent(51);
    gate.RaiseEvent(false);
    health.RaiseEvent(10);
    gate.RaiseEvent(true);
    health.RaiseEvent(10);
    // Four health values give three entries: 50 passes, 51 fails, the first 10 meets the closed
    // gate and leaves nothing, and the second 10 passes.
    EXPECT_EQ(calls(), (Strings{"Health.Bool(true)", "Health.Bool(false)", "Health.Bool(true)"}));

    // The authoring tool keeps the tolerance at 0 or above; a negative one in a file reads as 0.
    EXPECT_EQ(Get<Game::Conditions::PercentageConditionChecker>("Health").condition.maxDifferenceForEquality,
              0.0f);
}

}  // namespace
}  // namespace gametest
