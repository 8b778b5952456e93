/*
 * Checks two kinds of singleton that are reached through a static Instance(): a component manager,
 * represented by TestManager, and the Index asset. The tests follow an instance from lookup, which
 * can find a manager before its creation step has run, through the removal of duplicates to the
 * forgetting of a destroyed one. A failed lookup returns null and logs each time, a warning for
 * the manager and an error for the index. The remembered instance belongs to an engine, so a
 * second TestEngine starts without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Game/GameState.h"
#include "Game/Index.h"
#include "Game/SingletonBehaviour.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {

// Passes itself as the template argument, so Instance() yields a TestManager pointer. The counter
// shows that a manager found early still runs its creation step, and runs it once.
class TestManager : public Game::SingletonBehaviour<TestManager> {
public:
    // A deriving class runs the singleton's creation step first, then its own.
    void Awake() override {
        SingletonBehaviour::Awake();
        ++awakes;
    }
    int awakes = 0;
};

namespace {

using platform::LogLevel;
using platform::Ref;

// Searched for inside the log messages, so it has to match the logged wording character for
// character, spaces included.
constexpr const char* kNoManager = "There is No Instance Available of type: TestManager !";

class SingletonsTest : public FoundationTest {};

// A component whose creation step asks for a manager placed in a later root of the scene being loaded.
class ManagerUser : public platform::Behaviour {
public:
    // Keeps what the lookup returned during the creation step, so the test can compare it after
    // loading.
    TestManager* found = nullptr;
    void Awake() override { found = TestManager::Instance(); }
};

TEST_F(SingletonsTest, ACreationStepFindsAManagerPlacedLaterInTheSceneBeingLoaded) {
    platform::Scene& scene = engine().CreateScene("Level", 1);
    auto user = platform::GameObject::CreateDetached("user");
    ManagerUser& userRef = user->AddComponent<ManagerUser>();
    auto manager = platform::GameObject::CreateDetached("manager");
    TestManager& managerRef = manager->AddComponent<TestManager>();
    // The order of the roots makes the case: the user's creation step runs before the manager's,
    // so Instance() has to search the scene. The component references were taken earlier because
    // the owners are moved away here.
    scene.AddRoot(std::move(user));
    scene.AddRoot(std::move(manager));
    engine().LoadScene(scene);

    EXPECT_EQ(userRef.found, &managerRef);
    EXPECT_EQ(managerRef.awakes, 1) << "the manager found before it woke survives its own creation";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

TEST_F(SingletonsTest, OfTwoManagersOnlyTheFirstSurvivesCreation) {
    auto& first = CreateObject("first").AddComponent<TestManager>();
    auto& secondObject = CreateObject("second");
    secondObject.AddComponent<TestManager>();
    // The plain reference dangles once the duplicate is destroyed. This Ref can still be asked
    // afterwards and then returns null.
    const Ref<platform::GameObject> second(secondObject);
    Step();

    EXPECT_EQ(second.get(), nullptr) << "the duplicate destroys its whole scene object";
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_EQ(first.awakes, 1);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

TEST_F(SingletonsTest, TheSearchTakesTheFirstActiveManagerInHierarchyOrder) {
    auto root = platform::GameObject::CreateDetached("managers");
    auto a = platform::GameObject::CreateDetached("a");
    auto b = platform::GameObject::CreateDetached("b");
    a->AddComponent<TestManager>();
    b->AddComponent<TestManager>();
    platform::GameObject& aRef = root->AddChild(std::move(a));
    const Ref<platform::GameObject> bRef(root->AddChild(std::move(b)));
    // The whole subtree enters the scene at once, with a as the earlier child, so a is expected to
    // survive and b to be removed as the duplicate.
    engine().activeScene()->AddRoot(std::move(root));
    Step();

    EXPECT_EQ(TestManager::Instance(), aRef.GetComponent<TestManager>());
    EXPECT_EQ(bRef.get(), nullptr);
}

TEST_F(SingletonsTest, ADestroyedManagerIsForgottenAndTheNextOneIsFoundWithoutWarning) {
    auto& old = CreateObject("old").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &old);
    platform::Destroy(old.gameObject());
    // Completes the destruction, so `old` must not be used below this line.
    Step();

    auto& fresh = CreateObject("fresh").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &fresh);
    EXPECT_EQ(fresh.awakes, 1);
    EXPECT_EQ(log().CountContaining(kNoManager), 0u);
}

TEST_F(SingletonsTest, WithoutAManagerEveryAccessWarnsAndReturnsNothing) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // The second access shows that a failure is not remembered or silenced: two accesses give two
    // warnings, and the one for the hidden manager makes three.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, kNoManager), 2u);

    // A manager on an inactive object is not found either.
    auto& hidden = CreateObject("hidden");
    // Deactivated before the component is added, so the manager's creation step does not run and
    // cannot make it the instance.
    hidden.SetActive(false);
    hidden.AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, kNoManager), 3u);
}

TEST_F(SingletonsTest, DestroyingTheLastManagerDoesNotWarn) {
    auto& only = CreateObject("only").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &only);
    platform::Destroy(only.gameObject());
    Step();
    // Counts warnings of every kind, so teardown may not perform a lookup that fails.
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

TEST_F(SingletonsTest, EachEngineStartsWithoutARememberedInstance) {
    auto& mine = CreateObject("mine").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &mine);
    // Gives this engine a second piece of state, which the other engine must start without.
    Game::GameState::isPlaying(true);
    {
        // The block limits the life of the second engine. Once it ends, the outer engine is
        // current again and its manager is found as before.
        platform::testing::TestEngine other;
        EXPECT_EQ(TestManager::Instance(), nullptr) << "the manager of another engine is not remembered";
        EXPECT_FALSE(Game::GameState::isPlaying());
    }
    EXPECT_EQ(TestManager::Instance(), &mine);
}

TEST_F(SingletonsTest, ASecondIndexAssetIsDestroyedWithAWarning) {
    auto& first = engine().CreateAsset<Game::Index>();
    EXPECT_EQ(Game::Index::Instance(), &first);
    const Ref<Game::Index> second(engine().CreateAsset<Game::Index>());
    // The warning is logged while the second asset is being created, before Step; its
    // disappearance is checked only after Step.
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Duplicate Instance of T has been Destroyed!"), 1u);
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(Game::Index::Instance(), &first);
}

TEST_F(SingletonsTest, WithoutAnIndexAssetEveryAccessLogsAnError) {
    ExpectErrors();
    EXPECT_EQ(Game::Index::Instance(), nullptr);
    EXPECT_EQ(Game::Index::Instance(), nullptr);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "There is No Instance Available of type: Index !"), 2u);
}

}  // namespace
}  // namespace foundationtest
