// SceneManager: asynchronous single and additive loads, held activation, kept-alive objects, unloads.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"

namespace contenttest {
namespace {

// Each test starts with a SceneManager installed on the fixture's engine and one loaded scene,
// "Untitled". The "good" build list gives index 0 to Main, 1 to Extra and 2 to Third, and the
// tests rely on those numbers.
class SceneManagerTest : public ContentTest {
protected:
    void SetUp() override { sm_ = &SceneManager::Install(engine(), FixtureRoot("good")); }

    // Steps one frame after the worker has parsed everything asked for, so frame counts are exact.
    void Frame() {
        // The wait must come before the step. Otherwise the frame could run while a file is still
        // being parsed, and a load would finish after a varying number of frames.
        sm_->WaitForBackgroundWork();
        Step();
    }
    // Names come back in the engine's scene order, and scenes that are not loaded are skipped, so
    // comparing the result checks the order as well as the set.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < engine().sceneCount(); ++i)
            if (engine().sceneAt(i).isLoaded()) names.push_back(engine().sceneAt(i).name());
        return names;
    }

    SceneManager* sm_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SceneManagerTest, SingleLoadReplacesTheLoadedScenesAndBecomesActive) {
    EXPECT_EQ(sm_->sceneCountInBuildSettings(), 3);
    auto op = sm_->LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    // Asking for a load has no visible effect by itself: the operation reports 0 and the starting
    // scene stays until a frame is stepped.
    EXPECT_EQ(LoadedNames(), Names{"Untitled"}) << "nothing changes before the next frame";
    Frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(LoadedNames(), Names{"Main"});
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(sm_->GetActiveScene(), op->scene());
    EXPECT_EQ(sm_->GetSceneByBuildIndex(0), op->scene());

    auto next = sm_->LoadSceneAsync(1, LoadSceneMode::Single);
    Frame();
    ASSERT_TRUE(next->isDone());
    EXPECT_EQ(LoadedNames(), Names{"Extra"});
    EXPECT_EQ(sm_->GetActiveScene()->buildIndex(), 1);
    // The operation outlives the scene it loaded, so callers that keep one must expect scene() to
    // turn null after a later single load.
    EXPECT_EQ(op->scene(), nullptr) << "an unloaded scene is no longer reachable from its operation";
    EXPECT_EQ(sm_->GetSceneByBuildIndex(0), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadAddsAndKeepsTheActiveScene) {
    sm_->LoadSceneAsync(0);
    Frame();
    Scene* main = sm_->GetActiveScene();
    auto extra = sm_->LoadSceneAsync(1, LoadSceneMode::Additive);
    // Both additive loads are asked for before any frame is stepped. One frame completes the two
    // of them, and the scenes are added in the order of the requests.
    auto third = sm_->LoadSceneAsync(2, LoadSceneMode::Additive);
    Frame();
    EXPECT_TRUE(extra->isDone() && third->isDone());
    EXPECT_EQ(LoadedNames(), (Names{"Main", "Extra", "Third"}));
    EXPECT_EQ(sm_->GetActiveScene(), main);
    // An additive load leaves the active scene alone, so switching to the new scene takes this
    // explicit call.
    ASSERT_TRUE(sm_->SetActiveScene(*third->scene()));
    EXPECT_EQ(sm_->GetActiveScene()->name(), "Third");
    // The scene objects of an additive scene are live.
    GameObject& extraRoot = extra->scene()->rootAt(0);
    EXPECT_TRUE(extraRoot.activeInHierarchy());
    EXPECT_EQ(extraRoot.GetComponent<Probe>()->awakeCalls, 1);
}

TEST_F(SceneManagerTest, HeldActivationStopsAtNinetyPercentUntilGranted) {
    // Third is loaded first so that there is an old scene to watch while the next loads are held.
    sm_->LoadSceneAsync(2);
    Frame();
    auto single = sm_->LoadSceneAsync(0, LoadSceneMode::Single);
    auto additive = sm_->LoadSceneAsync(1, LoadSceneMode::Additive);
    // The hold has to be set before the next frame, because a load that is already parsed would
    // activate in it.
    single->allowSceneActivation(false);
    additive->allowSceneActivation(false);
    // An unheld load needs one frame here, so five frames show that the loads are really stopped
    // and not merely slow.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(single->progress(), 0.9f);
    EXPECT_FLOAT_EQ(additive->progress(), 0.9f);
    EXPECT_FALSE(single->isDone());
    EXPECT_FALSE(additive->isDone());
    EXPECT_EQ(LoadedNames(), Names{"Third"}) << "the old scene stays while activation is held";

    // A granted later load still waits for the held one before it.
    additive->allowSceneActivation(true);
    // Activation follows request order. If Extra went ahead here, the single load of Main would
    // unload it again when its turn came.
    Frame();
    EXPECT_FALSE(additive->isDone());

    // Granting the first load releases the whole queue: Main replaces Third, then Extra, granted
    // earlier, is added in the same frame.
    single->allowSceneActivation(true);
    Frame();
    EXPECT_TRUE(single->isDone());
    EXPECT_TRUE(additive->isDone()) << "both scenes appear in the same frame";
    EXPECT_EQ(LoadedNames(), (Names{"Main", "Extra"}));
    EXPECT_EQ(sm_->GetActiveScene()->name(), "Main");
}

TEST_F(SceneManagerTest, ObjectsKeptAliveSurviveSingleLoads) {
    GameObject& kept = CreateObject("Kept");
    auto& keptProbe = kept.AddComponent<Probe>();
    GameObject& lost = CreateObject("Lost");
    engine().DontDestroyOnLoad(kept);
    // The references are taken before the loads because "Lost" is destroyed by the first one.
    // After that only lostRef may be asked about it, since the plain reference dangles.
    Ref<GameObject> keptRef(kept), lostRef(lost);

    sm_->LoadSceneAsync(0);
    Frame();
    // A second single load checks that the kept object also survives when it no longer comes from
    // the scene being replaced.
    sm_->LoadSceneAsync(1);
    Frame();
    EXPECT_NE(keptRef.get(), nullptr);
    EXPECT_EQ(lostRef.get(), nullptr);
    EXPECT_TRUE(kept.activeInHierarchy());
    // The one call dates from when the component was added. Disabling and enabling it again around
    // a load would have raised the count to 2.
    EXPECT_EQ(keptProbe.enableCalls, 1) << "a kept object is not disabled by the load";
    // The scene that holds kept objects does not show up among the loaded scenes.
    EXPECT_EQ(LoadedNames(), Names{"Extra"});
}

TEST_F(SceneManagerTest, DataAssetsOutliveSceneLoads) {
    sm_->LoadSceneAsync(1);
    Frame();
    auto* counter = sm_->GetActiveScene()->rootAt(0).GetComponent<Probe>()->counter.get();
    ASSERT_NE(counter, nullptr);
    // This value exists only in memory, so it would be lost if the asset were built again from its
    // file.
    counter->increments = 3;
    // Loading Main unloads Extra, the scene whose Probe referred to the asset, so the asset has to
    // survive without that scene.
    sm_->LoadSceneAsync(0);
    Frame();
    sm_->LoadSceneAsync(1);
    Frame();
    // An equal address alone could be a new object placed in the same memory. The kept value 3 and
    // the single Awake rule that out.
    EXPECT_EQ(sm_->GetActiveScene()->rootAt(0).GetComponent<Probe>()->counter.get(), counter);
    EXPECT_EQ(counter->increments, 3);
    EXPECT_EQ(counter->awakeCalls, 1);
}

TEST_F(SceneManagerTest, UnloadRunsOnTheNextFrame) {
    sm_->LoadSceneAsync(0);
    auto extra = sm_->LoadSceneAsync(1, LoadSceneMode::Additive);
    Frame();
    // Held as a Ref so that the test can ask about the object after the unload has destroyed it.
    Ref<GameObject> root(extra->scene()->rootAt(0));
    auto unload = sm_->UnloadSceneAsync(1);
    EXPECT_FALSE(unload->isDone());
    EXPECT_NE(root.get(), nullptr);
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(unload->failed());
    EXPECT_EQ(root.get(), nullptr);
    EXPECT_EQ(LoadedNames(), Names{"Main"});

    // A refused unload is complete as soon as it is returned, with no frame in between.
    auto again = sm_->UnloadSceneAsync(1);
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(again->failed()) << "a scene that is not loaded cannot be unloaded";
}

TEST_F(SceneManagerTest, UnloadIsNotHeldBackByAHeldLoad) {
    sm_->LoadSceneAsync(0);
    sm_->LoadSceneAsync(1, LoadSceneMode::Additive);
    Frame();
    auto held = sm_->LoadSceneAsync(2, LoadSceneMode::Additive);
    held->allowSceneActivation(false);
    // The unload is asked for after the held load and still runs first. Only loads wait for each
    // other, as in the held activation test.
    auto unload = sm_->UnloadSceneAsync(1);
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(LoadedNames(), Names{"Main"});
}

TEST_F(SceneManagerTest, ABuildIndexThatDoesNotExistFailsAndUnloadsNothing) {
    sm_->LoadSceneAsync(0);
    Frame();
    // The valid range is 0 to 2, so these are one below it, one past its end and one far outside.
    for (int index : {-1, 3, 99}) {
        auto op = sm_->LoadSceneAsync(index);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_NE(op->error().find("no scene with that build index"), std::string::npos) << op->error();
        // The operation has failed already. The frame shows that nothing was left queued that
        // could still unload Main.
        Frame();
        EXPECT_EQ(LoadedNames(), Names{"Main"});
    }
    EXPECT_EQ(sm_->LoadScene(5), nullptr);
    // Three asynchronous attempts and the blocking LoadScene(5) each log one error, which makes
    // four.
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "build index"), 4u);
    ExpectErrors();
}

TEST_F(SceneManagerTest, ASceneWithContentErrorsFailsAndUnloadsNothing) {
    TempContent tree(
        {{"build.json", R"({"scenes": ["Good.scene.json", "Bad.scene.json"]})"},
         {"Good.scene.json", R"({"objects": [{"name": "A"}]})"},
         {"Bad.scene.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})"}});
    // This content needs its own engine and manager, so the steps below are spelled out: Frame()
    // would drive the fixture's manager instead.
    TestEngine t;
    SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
    sm.LoadSceneAsync(0);
    sm.WaitForBackgroundWork();
    t.Step();
    bool completedRaised = false;
    auto bad = sm.LoadSceneAsync(1);
    // Subscribed before the frame that completes the load. The flag copies op.failed(), so it
    // turns true only if the callback ran and the failure was already recorded by then.
    bad->completed().Subscribe([&](AsyncOperation& op) { completedRaised = op.failed(); });
    sm.WaitForBackgroundWork();
    t.Step();
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    EXPECT_TRUE(completedRaised);
    ASSERT_EQ(bad->errors().size(), 1u);
    // The message names the file and the path to the value inside it: first object, first
    // component, its type.
    EXPECT_EQ(bad->errors()[0].ToString(),
              "Bad.scene.json: /objects/0/components/0/type: unknown type 'Nope'");
    ASSERT_NE(sm.GetActiveScene(), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Good");
    EXPECT_EQ(t.log().CountContaining(LogLevel::Error, "unknown type 'Nope'"), 1u);
    ExpectErrors();
}

TEST_F(SceneManagerTest, ABadBuildListIsReportedAndKeepsLaterIndices) {
    TempContent tree({{"build.json", R"({"scenes": ["Missing.scene.json", 3, "B.scene.json"], "extra": 1})"},
                      {"B.scene.json", R"({"objects": []})"}});
    TestEngine t;
    SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
    // The unknown field is reported first although it stands last in the file. One bad entry does
    // not stop the check of the others.
    EXPECT_EQ(Lines(sm.buildListErrors()),
              "build.json: /extra: unknown field 'extra' (the build list has scenes)\n"
              "build.json: /scenes/0: scene 'Missing.scene.json' does not exist\n"
              "build.json: /scenes/1: expected a scene path, got an integer\n");
    // Broken entries keep their places. Were they dropped, B.scene.json would move from index 2 to
    // 0, and every index stored elsewhere would point at the wrong scene.
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 3);
    EXPECT_NE(sm.LoadScene(2), nullptr);
    EXPECT_TRUE(sm.LoadSceneAsync(0)->failed());
    ExpectErrors();
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

// Keeps its object alive across loads as soon as it wakes, like a "don't destroy on load" component.
class KeepAlive : public Behaviour {
public:
    // This runs while the scene is still waking its roots, so the object leaves the list that is
    // being walked.
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

// When Manager leaves slot 0, Next moves into it. A walk that simply went on to slot 1 would wake
// Last and leave Next inactive, which the two activity checks below would show.
TEST_F(SceneManagerTest, ARootThatMovesItselfOutWhileWakingDoesNotSkipItsNeighbour) {
    // The type must be registered before the load, because the scene file refers to it by this
    // name.
    TypeRegistry::Global().Register<KeepAlive, Behaviour>("Test.KeepAlive");
    TempContent tree(
        {{"build.json", R"({"scenes": ["A.scene.json", "B.scene.json"]})"},
         {"A.scene.json", R"({"objects": [{"name": "Manager", "components": [{"type": "Test.KeepAlive"}]},
                                                       {"name": "Next"}, {"name": "Last"}]})"},
         {"B.scene.json", R"({"objects": [{"name": "B"}]})"}});
    TestEngine t;
    SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
    Scene* a = sm.LoadScene(0);
    ASSERT_NE(a, nullptr);
    // Three objects were written and Manager has moved out, leaving Next and Last.
    ASSERT_EQ(a->rootCount(), 2u);
    EXPECT_TRUE(a->rootAt(0).activeInHierarchy()) << a->rootAt(0).name();
    EXPECT_TRUE(a->rootAt(1).activeInHierarchy()) << a->rootAt(1).name();
    ASSERT_NE(sm.LoadScene(1), nullptr);
    ASSERT_EQ(t.engine().dontDestroyOnLoadScene().rootCount(), 1u);
    EXPECT_EQ(t.engine().dontDestroyOnLoadScene().rootAt(0).name(), "Manager");
}

}  // namespace
}  // namespace contenttest
