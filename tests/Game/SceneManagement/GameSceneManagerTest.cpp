// GameSceneManager over a real build list: loading screens that last their authored real time while
// the scenes load in the background, held activation, additive loads, and the loads that must fail
// cleanly.
#include <gtest/gtest.h>

#include "Game/Extras/FakeLoading/FakeLoadingTrigger.h"
#include "Game/SceneManagement/SceneLoader.h"
#include "SceneLoadingFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace scenetest {
namespace {

using Game::SceneManagement::GameSceneManager;
using Game::SceneManagement::SceneLoader;

// Runs a GameSceneManager through whole loads in an engine that is stepped by hand. Each test
// loads the menu scene, takes the manager that lives there, starts a load directly or through a
// component of the scene, and steps frames of 0.1 s until IsLoading() turns false. The order of
// LoadedNames() is part of what is checked, because the first scene of a request becomes the
// current one. Frames wait for the background reader before stepping, so only the manager's own
// timing decides how many a load takes.
template <class T>
T* FindInScene(platform::Engine& engine) {
    return engine.FindObjectOfType<T>();
}

TEST_F(SceneLoadingTest, LoadingScreenLastsItsAuthoredRealTimeAndTheScenesAppearTogether) {
    GameSceneManager& manager = LoadMenu();
    // The load unloads Menu, the scene the manager came from. The Ref is compared at the end to
    // show that the object outlived it.
    platform::Ref<GameSceneManager> managerRef(&manager);
    int starts = 0, finishes = 0;
    double startedAt = 0, finishedAt = 0;
    std::vector<float> reported;
    manager.onLoadingStart.AddListener([&] {
        ++starts;
        startedAt = platform::Time::unscaledTime();
    });
    manager.onLoadingFinished.AddListener([&] {
        ++finishes;
        finishedAt = platform::Time::unscaledTime();
    });
    manager.onLoading.AddListener([&](float p) { reported.push_back(p); });

    // The game was paused before the player pressed play.
    platform::Time::timeScale(0.0f);
    // With the time scale at 0, scaled time would stand still, so a loading screen timed by it
    // would never end.
    platform::AudioListener::pause(true);
    // Load() takes effect within the call: the checks below run before any frame is stepped.
    FindInScene<SceneLoader>(engine())->Load();

    EXPECT_TRUE(manager.IsLoading());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(LoadingScreen(manager).activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "a load sets the time scale back to 1";
    EXPECT_FALSE(platform::AudioListener::pause()) << "and un-pauses audio";

    // The scenes are ready at once but held back until 5 s of real time have passed.
    Frame(45);
    // 45 frames of 0.1 s make 4.5 s, short of the authored 5 s, so Menu must still be the only
    // loaded scene.
    EXPECT_EQ(LoadedNames(), Names{"Menu"});
    EXPECT_TRUE(manager.IsLoading());
    // Progress follows elapsed time, not how much has been read: 4.5 / 5 = 0.9. The tolerance
    // absorbs the rounding of the summed frame times.
    EXPECT_NEAR(manager.progress(), 4.5f / 5.0f, 1e-3f);

    // About 0.5 s, or 5 frames, remain. The limit of 20 leaves room for the frames in which the
    // scenes activate.
    const int more = FrameUntilIdle(manager);
    EXPECT_LT(more, 20);
    EXPECT_EQ(finishes, 1);
    EXPECT_GE(finishedAt - startedAt, 5.0 - 1e-6);
    EXPECT_EQ(LoadedNames(), (Names{"Gameplay", "Level"}));
    EXPECT_EQ(manager.GetCurrentScene()->name(), "Gameplay");
    // This is the build index: Gameplay comes first in the request but has index 1 in the build
    // list.
    EXPECT_EQ(manager.GetCurrentSceneIndex(), 1);
    EXPECT_FALSE(LoadingScreen(manager).activeSelf());
    EXPECT_EQ(managerRef.get(), &manager) << "the manager survives the load it ran";

    // Progress rises linearly, passes 1 while the scenes activate, and is reported while idle too.
    for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_GE(reported[i], reported[i - 1]);
    EXPECT_GE(manager.progress(), 1.0f);
    // One report is due per frame even with no load running, so three idle frames must add exactly
    // three.
    const std::size_t before = reported.size();
    Frame(3);
    ASSERT_EQ(reported.size(), before + 3);
    EXPECT_EQ(reported.back(), manager.progress());
}

TEST_F(SceneLoadingTest, AnAuthoredListenerAppendsToAnEmptyListAndThatSceneBecomesTheOnlyOne) {
    GameSceneManager& manager = LoadMenu();
    auto* trigger = FindInScene<Game::Extras::FakeLoading::FakeLoadingTrigger>(engine());
    ASSERT_NE(trigger, nullptr);
    trigger->Trigger();
    EXPECT_TRUE(manager.IsLoading());
    // An ASSERT, because the next line indexes the list. The one entry is what the trigger's
    // authored listener appended; build index 3 is Extra.
    ASSERT_EQ(manager.scenesToLoad.size(), 1u);
    EXPECT_EQ(manager.scenesToLoad[0]->buildIndex(), 3);
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), Names{"Extra"});
    EXPECT_EQ(Singletons::sceneManager(), &manager);
}

TEST_F(SceneLoadingTest, ALoadDuringALoadIsDroppedAndANewOneIsAcceptedAfterIt) {
    GameSceneManager& manager = LoadMenu();
    int starts = 0;
    manager.onLoadingStart.AddListener([&] { ++starts; });
    // Five frames are 0.5 s of the authored loading time, so the two requests that follow arrive
    // while this load is still held.
    manager.LoadScenes(Ids({"Gameplay"}));
    Frame(5);
    manager.LoadScenes(Ids({"Level"}));
    manager.LoadScene(Id("Extra"));
    EXPECT_EQ(starts, 1);
    // A dropped request must leave the running list alone as well as raise no start event. It is
    // not queued either, since only Gameplay appears once the load ends.
    ASSERT_EQ(manager.scenesToLoad.size(), 1u);
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), Names{"Gameplay"});

    manager.LoadScene(Id("Level"));
    EXPECT_EQ(starts, 2);
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), Names{"Level"});
}

TEST_F(SceneLoadingTest, AdditiveLoadReloadsTheLastListAndAddsTheSceneAfterIt) {
    GameSceneManager& manager = LoadMenu();
    // A loading time of 1 s keeps each of the loads below to roughly ten frames.
    manager.consistentLoadingTime.value = 1.0f;
    manager.LoadScenes(Ids({"Gameplay", "Level"}));
    FrameUntilIdle(manager);
    // The call appends Extra to scenesToLoad and runs the whole list again, which is why Gameplay
    // and Level come back first and Gameplay stays the current scene.
    manager.LoadSceneAdditive(Id("Extra"));
    EXPECT_TRUE(manager.IsLoading());
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), (Names{"Gameplay", "Level", "Extra"}));
    EXPECT_EQ(manager.GetCurrentScene()->name(), "Gameplay");

    // Extra is unloaded at the start of every load, before the held scenes replace the others.
    manager.LoadScenes(Ids({"Level", "Gameplay"}));
    Frame();
    // The old order proves that the previous scenes are still in place: the request names Level
    // first, and its scenes are held until the 1 s is over.
    EXPECT_EQ(LoadedNames(), (Names{"Gameplay", "Level"}));
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), (Names{"Level", "Gameplay"}));
    EXPECT_EQ(manager.GetCurrentScene()->name(), "Level");

    // UnloadScenes skips what is not loaded.
    manager.UnloadScenes(Ids({"Extra", "Gameplay"}));
    Frame();
    EXPECT_EQ(LoadedNames(), Names{"Level"});
}

TEST_F(SceneLoadingTest, RequestsThatCannotLoadAreRefusedBeforeAnythingChanges) {
    ExpectErrors();
    GameSceneManager& manager = LoadMenu();
    // Leaves scenesToLoad with one known entry, Gameplay with build index 1, so that each refusal
    // below can be shown to keep it.
    manager.LoadScenes(Ids({"Gameplay"}));
    FrameUntilIdle(manager);
    // The SceneID asset itself loads; it is its build index, 42, that has no entry in the build
    // list.
    Game::SceneManagement::SceneID* nowhere = Id("Nowhere");
    struct Case {
        const char* what;
        std::vector<platform::Ref<Game::SceneManagement::SceneID>> scenes;
        const char* logged;
    };
    const Case cases[] = {
        {"an empty list", {}, "the list of scenes is empty"},
        {"a missing SceneID", {platform::Ref<Game::SceneManagement::SceneID>()}, "names no SceneID"},
        {"a build index the build list lacks", {platform::Ref(nowhere)}, "build index 42"},
        {"a good scene with a bad one",
         {platform::Ref(Id("Level")), platform::Ref(nowhere)},
         "build index 42"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the single error counted below belongs to this request.
        log().Clear();
        manager.LoadScenes(c.scenes);
        EXPECT_FALSE(manager.IsLoading()) << c.what;
        EXPECT_FALSE(LoadingScreen(manager).activeSelf()) << c.what;
        EXPECT_EQ(log().CountContaining(platform::LogLevel::Error, c.logged), 1u) << c.what;
        ASSERT_EQ(manager.scenesToLoad.size(), 1u) << c.what;
        EXPECT_EQ(manager.scenesToLoad[0]->buildIndex(), 1) << c.what;
    }
    manager.LoadSceneAdditive(nowhere);
    EXPECT_EQ(manager.scenesToLoad.size(), 1u) << "a scene that cannot load is not appended";
    // Extra frames give a wrongly started load the chance to show itself before the names are
    // compared.
    Frame(3);
    EXPECT_EQ(LoadedNames(), Names{"Gameplay"});
}

TEST_F(SceneLoadingTest, ASceneThatFailsMidwayEndsTheLoadAndTheScenesFromBeforeStay) {
    ExpectErrors();
    GameSceneManager& manager = LoadMenu();
    // The broken scene comes last in one request and first in the other, so the outcome must not
    // depend on whether a good scene was read before it.
    for (auto scenes : {Ids({"Gameplay", "Broken"}), Ids({"Broken", "Level"})}) {
        int finishes = 0, failures = 0;
        manager.onLoadingFinished.AddListener([&] { ++finishes; });
        platform::CallbackToken token = manager.loadFailed.Subscribe([&] { ++failures; });
        log().Clear();
        manager.LoadScenes(scenes);
        // Broken passes the check made up front, so the load does start and fails only once the
        // scene is being read.
        ASSERT_TRUE(manager.IsLoading());
        EXPECT_LT(FrameUntilIdle(manager), 5) << "a failure does not wait for the loading time";
        EXPECT_FALSE(LoadingScreen(manager).activeSelf());
        // A failed load raises onLoadingFinished as well as loadFailed, once each.
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(log().CountContaining(platform::LogLevel::Error,
                                        "Loading failed: Scene 'scenes/Broken.scene.json'"),
                  1u);
        Frame(3);
        EXPECT_EQ(LoadedNames(), Names{"Menu"}) << "no scene of the failed request appears";
        // Both listeners capture counters that live for one pass of the loop, so they must be gone
        // before the next pass begins.
        manager.onLoadingFinished.RemoveAllListeners();
        manager.loadFailed.Unsubscribe(token);
    }
    EXPECT_EQ(sm->pendingLoadCount(), 0u) << "nothing held is left to block later loads";
    manager.LoadScenes(Ids({"Gameplay", "Level"}));
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), (Names{"Gameplay", "Level"}));
}

TEST_F(SceneLoadingTest, WithoutAConsistentTimeTheScenesActivateOnceAllAreReady) {
    GameSceneManager& manager = LoadMenu();
    manager.consistentLoadingTime.enabled = false;
    bool finished = false;
    manager.onLoadingFinished.AddListener([&] { finished = true; });
    manager.LoadScenes(Ids({"Gameplay", "Level"}));
    EXPECT_EQ(manager.progress(), 0.0f);
    // No time is waited for here, so a handful of frames is enough to read and activate both
    // scenes.
    EXPECT_LT(FrameUntilIdle(manager), 4);
    EXPECT_TRUE(finished);
    EXPECT_EQ(LoadedNames(), (Names{"Gameplay", "Level"}));
    EXPECT_EQ(manager.loadingTime, 0.0f);
}

TEST_F(SceneLoadingTest, TheBackKeyDuringALoadQuitsCleanlyWithoutBreakingTheLoad) {
    GameSceneManager& manager = LoadMenu();
    manager.LoadScenes(Ids({"Gameplay", "Level"}));
    Frame(10);
    // The tap is only seen by the next frame. By then 1 s of the 5 s has passed and the scenes are
    // held.
    input.TapBack();
    Frame();
    EXPECT_TRUE(platform::Application::quitRequested()) << "the menu's Quit still answers the back key";
    EXPECT_TRUE(manager.IsLoading());
    EXPECT_EQ(LoadedNames(), Names{"Menu"});
    // The game's loop ends after this frame: the engine goes down with the scenes still held.
}

TEST_F(SceneLoadingTest, AManagerDisabledDuringALoadDropsItsHeldScenes) {
    GameSceneManager& manager = LoadMenu();
    manager.LoadScenes(Ids({"Gameplay", "Level"}));
    Frame(5);
    manager.enabled(false);
    // Checked without stepping: disabling ends the load, hides the screen and drops the held
    // scenes within the call.
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_FALSE(LoadingScreen(manager).activeSelf());
    EXPECT_EQ(sm->pendingLoadCount(), 0u);
    // 60 frames are 6 s, longer than the authored 5 s, so a load that had survived would have
    // activated its scenes by now.
    Frame(60);
    EXPECT_EQ(LoadedNames(), Names{"Menu"});
    // Enabled again, the same manager must accept a new load; 0.5 s keeps the wait to about five
    // frames.
    manager.enabled(true);
    manager.consistentLoadingTime.value = 0.5f;
    manager.LoadScenes(Ids({"Level"}));
    FrameUntilIdle(manager);
    EXPECT_EQ(LoadedNames(), Names{"Level"});
}

}  // namespace
}  // namespace scenetest
