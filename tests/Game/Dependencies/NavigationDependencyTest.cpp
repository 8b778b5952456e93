// The navigation agent dependency. Built only with the navigation module.
#include <gtest/gtest.h>

#include "Game/ComponentDependencies.h"
#include "tests/support/TestEngine.h"

#if defined(GAME_HAS_NAVIGATION_DEPENDENCIES)
#include "platform/navigation/NavigationSystem.h"

namespace {

using Game::ComponentDependencySource;

// Has no behaviour of its own; Resolve needs a component, and the object it sits on decides where
// the search starts.
class Owner : public platform::Behaviour {};

class NavigationDependencyTest : public platform::testing::EngineTest {
protected:
    // Added in the constructor, so the system exists before a test body adds its agent.
    NavigationDependencyTest() { engine().AddSystem<platform::NavigationSystem>(); }
};

TEST_F(NavigationDependencyTest, FindsTheAgentOfTheUnitAbove) {
    platform::GameObject& unit = CreateObject("unit");
    auto& agent = unit.AddComponent<platform::NavMeshAgent>();
    platform::GameObject& brain = CreateObject("brain", &unit.transform());
    auto& owner = brain.AddComponent<Owner>();

    // The agent is on unit and the owner on its child brain, so the default source holds nothing
    // and Parent finds it.
    Game::NavMeshAgentDependency here;
    EXPECT_FALSE(here.Resolve(&owner).held());
    Game::NavMeshAgentDependency above(ComponentDependencySource::Parent);
    EXPECT_EQ(above.Resolve(&owner).get(), &agent);
}

}  // namespace
#endif
