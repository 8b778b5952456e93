// The scene utility behaviours: time scale and pause, controls and display, links, quitting, kept
// objects, the object loader's swap, fake loading screens and skipping cutscenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Extras/FakeLoading/FakeLoadingScreen.h"
#include "Game/Extras/FakeLoading/FakeLoadingTrigger.h"
#include "Game/GameState.h"
#include "Game/GameTypes.h"
#include "Game/Utility/DontDestroyOnLoad.h"
#include "Game/Utility/GameUtilityScene.h"
#include "Game/Utility/GameplayUtility.h"
#include "Game/Utility/ObjectLoader.h"
#include "Game/Utility/ObjectLoaderFunctions.h"
#include "Game/Utility/Quit.h"
#include "Game/Utility/SkipableCutScene.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/sequencer/CutsceneAsset.h"
#include "platform/sequencer/PlayableDirector.h"
#include "tests/support/TestEngine.h"

namespace utilitytest {
namespace {

using platform::AudioListener;
using platform::Time;

// Base fixture with registered types, audio and scripted input. Its frame time is fixed at 0.1 s,
// so the step counts below convert directly: Step(10) is one second of real time, and one second
// of scaled time at scale 1.
class SceneUtilityTest : public platform::testing::EngineTest {
protected:
    SceneUtilityTest() {
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        engine().AddSystem<platform::AudioSystem>();
        platform::InputSystem::Install(engine()).SetSource(&input);
        frameTime(0.1);
    }

    // A component on a new object, configured before its creation step.
    template <class T, class F>
    T& Spawn(const char* name, F&& configure) {
        platform::GameObject& go = CreateObject(name);
        // An inactive object holds back the creation step of the component added to it, so
        // configure can fill in the fields first. SetActive(true) then runs that step with the
        // final values.
        go.SetActive(false);
        T& component = go.template AddComponent<T>();
        configure(component);
        go.SetActive(true);
        return component;
    }

    platform::ScriptedInputSource input;
};

TEST_F(SceneUtilityTest, SetTimeScaleClampsAndPausesAudioOnlyAtZero) {
    auto& utility = CreateObject("Utility").AddComponent<Game::Utility::GameUtilityScene>();
    struct Case {
        float value, scale;
        bool paused;
    };
    // The order of the rows matters: 0.001 and 0.5 each follow a row that paused the audio, so
    // they also show that a scale above 0 resumes it. 0.001 must neither be rounded to 0 nor
    // pause.
    for (Case c : {Case{1.5f, 1.0f, false}, Case{-2.0f, 0.0f, true}, Case{0.001f, 0.001f, false},
                   Case{0.0f, 0.0f, true}, Case{0.5f, 0.5f, false}}) {
        utility.SetTimeScale(c.value);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.value;
        EXPECT_EQ(AudioListener::pause(), c.paused) << c.value;
    }
}

TEST_F(SceneUtilityTest, PauseThenCutSceneRunsTimeButKeepsControlsAndDisplayOff) {
    platform::GameObject& ui = CreateObject("Gameplay UI");
    auto& gameplay = Spawn<Game::Utility::GameplayUtility>(
        "Gameplay", [&](auto& g) { g.gameplayUI = platform::Ref(&ui); });
    gameplay.EnterGameplay();
    EXPECT_TRUE(Game::GameState::isPlaying());
    EXPECT_TRUE(ui.activeSelf());

    // Pausing has four effects, checked one by one: time stops, audio pauses, the playing state
    // ends and the gameplay UI is hidden.
    gameplay.PauseGame(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(Game::GameState::isPlaying());
    EXPECT_FALSE(ui.activeSelf());

    // Called while the game is still paused, so this must undo the stopped time and the paused
    // audio itself, yet leave the playing state and the UI off.
    gameplay.EnterCutScene();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(Game::GameState::isPlaying());
    EXPECT_FALSE(ui.activeSelf());

    gameplay.EnterGameplay();
    EXPECT_TRUE(Game::GameState::isPlaying());
    EXPECT_TRUE(ui.activeSelf());
    EXPECT_EQ(Game::Utility::GameplayUtility::Instance(), &gameplay);
}

TEST_F(SceneUtilityTest, LoadURLOpensOnlyHttpHttpsAndMailtoLinks) {
    auto& utility = CreateObject("Utility").AddComponent<Game::Utility::GameUtilityScene>();
    for (const char* url :
         {"https://example.com/privacy", "http://example.com", "mailto:support@example.com"}) {
        // Clearing the log for each link makes the counts below belong to this link alone.
        log().Clear();
        utility.LoadURL(url);
        EXPECT_EQ(log().CountContaining(platform::LogLevel::Info, "Open link"), 1u) << url;
        EXPECT_EQ(log().Count(platform::LogLevel::Warning), 0u) << url;
    }
    // The last entry has an accepted scheme but names a local file in an attach parameter, so the
    // scheme alone does not decide. A refusal is seen as exactly one warning and no opening
    // message.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "intent://x",
                            "/usr/bin/xterm", "", "mailto:a@b.c?attach=/home/user/.ssh/id_rsa"}) {
        log().Clear();
        utility.LoadURL(url);
        EXPECT_EQ(log().CountContaining(platform::LogLevel::Warning, "Refused to open a link"), 1u) << url;
        EXPECT_EQ(log().CountContaining(platform::LogLevel::Info, "Open link"), 0u) << url;
    }
}

TEST_F(SceneUtilityTest, QuitAnswersTheBackKeyAndQuitApplicationQuits) {
    CreateObject("Quit").AddComponent<Quit>();
    // Two frames without input show that the component does not request the quit by merely
    // existing.
    Step(2);
    EXPECT_FALSE(platform::Application::quitRequested());
    input.TapBack();
    Step();
    EXPECT_TRUE(platform::Application::quitRequested());
    // The request is static state that outlives the object that made it. Without this reset the
    // check after QuitApplication would pass on the leftover of the back key.
    platform::Application::Reset();

    CreateObject("Utility").AddComponent<Game::Utility::GameUtilityScene>().QuitApplication();
    EXPECT_TRUE(platform::Application::quitRequested());
    platform::Application::Reset();
}

TEST_F(SceneUtilityTest, DontDestroyOnLoadKeepsTheWholeRoot) {
    platform::GameObject& root = CreateObject("Root");
    platform::GameObject& child = CreateObject("Child", &root.transform());
    // The component sits on the child, but the root is what changes scene. The move happens as the
    // component is added; no frame is stepped before the check.
    child.AddComponent<Game::Utility::DontDestroyOnLoad>();
    EXPECT_EQ(root.scene(), &engine().dontDestroyOnLoadScene());
}

TEST_F(SceneUtilityTest, ObjectLoaderSwapsBehindItsScreenForItsRealTime) {
    platform::GameObject& screen = CreateObject("Screen");
    screen.SetActive(false);
    platform::GameObject& menu = CreateObject("Menu");
    platform::GameObject& shop = CreateObject("Shop");
    shop.SetActive(false);
    auto& loader = Spawn<Game::Utility::ObjectLoader>("Loader", [&](auto& l) {
        l.loadingScreen = platform::Ref(&screen);
        // Two seconds at 0.1 s a frame make the swap last 20 frames.
        l.consistentLoadingTime.value = 2.0f;
    });
    // Nothing links this object to the loader, so its Load has to find the loader by itself.
    auto& functions = Spawn<Game::Utility::ObjectLoaderFunctions>("Button", [&](auto& f) {
        f.objsToLoad = {platform::Ref(&shop)};
        f.objsToDeLoad = {platform::Ref(&menu)};
    });
    std::vector<float> fractions;
    int finished = 0;
    loader.onLoading.AddListener([&](float f) { fractions.push_back(f); });
    loader.onLoadingFinished.AddListener([&] { ++finished; });

    Time::timeScale(0.0f);  // the swap runs on real time
    functions.Load();
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_FALSE(menu.activeSelf()) << "the old objects go at the start";
    EXPECT_FALSE(shop.activeSelf());
    // Were this call accepted, the menu would be shown again; the check after the swap finds it
    // still hidden.
    loader.Load({platform::Ref(&menu)}, {});  // dropped: a swap runs
    // 19 frames are 1.9 s, just short of the 2 s duration, so the new object must still be hidden.
    // The two further frames reach 2.1 s, which leaves room for rounding in the summed time.
    Step(19);
    EXPECT_FALSE(shop.activeSelf());
    Step(2);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(finished, 1);
    ASSERT_GE(fractions.size(), 20u);
    // One fraction is reported per frame, the first after one frame: index 9 is the tenth, at 1.0
    // s of 2 s, hence 0.5.
    EXPECT_NEAR(fractions[9], 0.5f, 1e-4f);

    // A duration of 0 swaps within the call.
    loader.consistentLoadingTime.value = 0.0f;
    // The first list is shown and the second hidden, which reverses the swap above. No Step
    // follows, so each check sees what the call itself did.
    loader.Load({platform::Ref(&menu)}, {platform::Ref(&shop)});
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(finished, 2);
}

TEST_F(SceneUtilityTest, AnObjectLoaderHiddenByItsOwnSwapAcceptsLaterSwaps) {
    platform::GameObject& screen = CreateObject("Screen");
    platform::GameObject& shop = CreateObject("Shop");
    shop.SetActive(false);
    auto& loader = Spawn<Game::Utility::ObjectLoader>("Loader", [&](auto& l) {
        l.loadingScreen = platform::Ref(&screen);
        l.consistentLoadingTime.value = 1.0f;
    });
    // The loader's own object is in the list to hide, so the loader is switched off in the middle
    // of its swap. It must drop the loading state and hide its screen at once; a state left set
    // would make it refuse the later call as a swap still running.
    loader.Load({platform::Ref(&shop)}, {platform::Ref(&loader.gameObject())});
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_FALSE(screen.activeSelf());
    loader.gameObject().SetActive(true);
    loader.Load({platform::Ref(&shop)}, {});
    // The swap takes 1 s, or 10 frames; two more are slack.
    Step(12);
    EXPECT_TRUE(shop.activeSelf());
}

TEST_F(SceneUtilityTest, FakeLoadingReportsItsProgressAndRunsLateFinishCallbacksAtItsFinish) {
    using Game::Extras::FakeLoading::FakeLoadingScreen;
    platform::GameObject& screen = CreateObject("Screen");
    screen.SetActive(false);
    auto& fake = Spawn<FakeLoadingScreen>("Fake", [&](auto& f) {
        f.loadingScreen = platform::Ref(&screen);
        f.loadingTime = 2.0f;
    });
    std::vector<std::string> heard;
    fake.Trigger([&] { heard.push_back("start 1"); }, [&] { heard.push_back("finish 1"); });
    EXPECT_TRUE(fake.IsLoading());
    EXPECT_TRUE(screen.activeSelf());
    Step(10);
    EXPECT_NEAR(fake.progress(), 0.5f, 1e-4f);
    // A trigger during a run does not restart the clock: 10 more frames still complete the 20 of
    // the first run. Its finish callback joins that run, while its start callback is kept for the
    // next one.
    fake.Trigger([&] { heard.push_back("start 2"); }, [&] { heard.push_back("finish 2"); });
    Step(10);
    EXPECT_FALSE(fake.IsLoading());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"start 1", "finish 1", "finish 2"}));
    // Empty callbacks are accepted. This call starts a new run, and that start is what finally
    // calls the stored "start 2".
    fake.Trigger({}, {});
    EXPECT_EQ(heard.back(), "start 2") << "a start callback registered during a run waits for the next start";

    // Scaled time stops with the time scale; 0 s finishes on the first frame without dividing by 0.
    Step(30);
    // The 30 frames above outlast the 20 of the run begun by the empty trigger. Were it still
    // going, the next Trigger would join it instead of starting a new run.
    fake.loadingTime = 0.0f;
    Time::timeScale(0.0f);
    fake.Trigger({}, {});
    Step();
    EXPECT_FALSE(fake.IsLoading());
    EXPECT_EQ(fake.progress(), 1.0f);
}

TEST_F(SceneUtilityTest, FakeLoadingTriggerPassesOnTheStartAndFinish) {
    using namespace Game::Extras::FakeLoading;
    auto& trigger = CreateObject("Trigger").AddComponent<FakeLoadingTrigger>();
    int starts = 0, finishes = 0;
    trigger.onStart.AddListener([&] { ++starts; });
    trigger.onFinish.AddListener([&] { ++finishes; });
    trigger.Trigger();  // no screen anywhere: nothing starts
    EXPECT_EQ(starts, 0);

    // The trigger is given no reference to this screen and has to find it when triggered. The
    // screen also has no loadingScreen object set, and the run works without one.
    auto& fake = Spawn<FakeLoadingScreen>("Fake", [](auto& f) {
        f.loadingTime = 1.0f;
        f.useUnscaledDeltaTime = true;
    });
    Time::timeScale(0.0f);
    trigger.Trigger();
    EXPECT_EQ(starts, 1);
    // With time stopped, only the unscaled clock can finish this run. It needs 10 frames for 1 s;
    // the eleventh is slack.
    Step(11);
    EXPECT_FALSE(fake.IsLoading());
    EXPECT_EQ(finishes, 1);
}

// Adds a cutscene builder to the base fixture. The director and stops members let a test drive
// playback and count how often it stopped.
class SkipTest : public SceneUtilityTest {
protected:
    // A director on a new object with a cutscene of `seconds` and a SkipableCutScene beside it.
    Game::Utility::SkipableCutScene& MakeCutscene(float seconds) {
        auto& cutscene = engine().CreateAsset<platform::CutsceneAsset>();
        cutscene.authoredDuration(seconds);
        platform::GameObject& go = CreateObject("Cutscene");
        // The director is set up while inactive, so playOnAwake is already off when its creation
        // step runs and playback waits for an explicit Play.
        go.SetActive(false);
        // Each call overwrites the member, so after a second MakeCutscene it refers to the newer
        // director only.
        director = &go.AddComponent<platform::PlayableDirector>();
        director->playOnAwake(false);
        director->playableAsset(&cutscene);
        // The engine outlives this fixture's members: the counter is shared with the listener.
        director->stopped.Subscribe([count = stops](platform::PlayableDirector&) { ++*count; });
        auto& skip = go.AddComponent<Game::Utility::SkipableCutScene>();
        go.SetActive(true);
        return skip;
    }
    platform::PlayableDirector* director = nullptr;
    // One counter serves every director made in a test.
    std::shared_ptr<int> stops = std::make_shared<int>(0);
};

TEST_F(SkipTest, SkipJumpsToOneSecondBeforeTheEndAndTheCutsceneEndsNormally) {
    auto& skip = MakeCutscene(30.0f);
    director->Play();
    StepSeconds(3.0);
    skip.Skip();
    // The target is the duration less one second: 30 - 1 = 29.
    EXPECT_NEAR(director->time(), 29.0, 1e-9);
    EXPECT_TRUE(director->isPlaying());
    StepSeconds(0.5);
    EXPECT_TRUE(director->isPlaying()) << "the last second still plays";
    // The skip only moves the time and does not raise the stopped event, so listeners hear of the
    // end once, when playback really gets there.
    EXPECT_EQ(*stops, 0);
    // 29 + 0.5 + 0.7 = 30.2 s, past the end at 30.
    StepSeconds(0.7);
    EXPECT_EQ(director->state(), platform::PlayState::Stopped);
    EXPECT_EQ(*stops, 1);
}

TEST_F(SkipTest, SkipNeverRewindsAndLeavesAStoppedCutsceneAlone) {
    auto& shortSkip = MakeCutscene(0.8f);
    director->Play();
    Step(3);
    const double at = director->time();
    // One second before the end would be 0.8 - 1 = -0.2 s, behind the current 0.3 s, so the time
    // stays as it is. The comparison can be exact because nothing may write to it.
    shortSkip.Skip();
    EXPECT_EQ(director->time(), at) << "a cutscene shorter than a second is not rewound";

    auto& skip = MakeCutscene(10.0f);
    // The director has not been played yet. If the skip stored its target anyway, the Play below
    // would begin at 9 s instead of 0.
    skip.Skip();
    EXPECT_EQ(director->state(), platform::PlayState::Stopped);
    director->Play();
    EXPECT_EQ(director->time(), 0.0) << "a skip while stopped does not move the next start";

    director->Pause();
    skip.Skip();
    EXPECT_NEAR(director->time(), 9.0, 1e-9);
    EXPECT_TRUE(director->isPlaying()) << "a paused cutscene resumes from the new time";

    auto& lonely = CreateObject("No Director").AddComponent<Game::Utility::SkipableCutScene>();
    // Without a director beside it, the call must return without touching the null pointer.
    lonely.Skip();  // an authoring error: nothing happens
    EXPECT_EQ(lonely.director(), nullptr);
}

// Guards the names by which types, menu paths and bindable methods are looked up as strings.
// Renaming one in the registration without changing its row here makes this test fail.
TEST_F(SceneUtilityTest, TypesCarryTheirNamesMenuPathsAndBindableOperations) {
    const platform::TypeRegistry& r = platform::TypeRegistry::Global();
    using platform::ArgKind;
    struct Case {
        const char* type;
        // Null means the menu path is not checked. An empty string is checked, and requires the
        // registered path to be empty.
        const char* menu;
        // Each method is looked up by its name together with its argument kind. An empty list
        // checks the type alone.
        std::vector<std::pair<const char*, ArgKind>> methods;
    };
    const Case cases[] = {
        {"Game.SceneManagement.SceneID", "Game/Scene Management/Scene ID", {}},
        {"Game.SceneManagement.GameSceneManager",
         "Game/Scene Managment/Scene Manager",
         {{"LoadScene", ArgKind::Object},
          {"LoadSceneAdditive", ArgKind::Object},
          {"UnloadScene", ArgKind::Object},
          {"GetCurrentScene", ArgKind::None},
          {"GetCurrentSceneIndex", ArgKind::None}}},
        {"Game.SceneManagement.SceneLoader", "Game/Scene Managment/Scene Loader", {{"Load", ArgKind::None}}},
        {"Game.Extras.FakeLoading.FakeLoadingScreen", "Game/Extras/Fake Loading/Fake Loading Screen", {}},
        {"Game.Extras.FakeLoading.FakeLoadingTrigger",
         "Game/Extras/Fake Loading/Fake Loading Trigger",
         {{"Trigger", ArgKind::None}}},
        {"Game.Utility.ObjectLoader", "Game/Utility/Object Loading/Object Loader", {}},
        {"Game.Utility.ObjectLoaderFunctions",
         "Game/Utility/Object Loading/Object Loader Functions",
         {{"Load", ArgKind::None}}},
        {"Game.Utility.SkipableCutScene", "Game/Utility/Skipable CutScene", {{"Skip", ArgKind::None}}},
        {"Game.Utility.GameUtilityScene",
         "Game/Utility/Game Utility",
         {{"LoadURL", ArgKind::String},
          {"QuitApplication", ArgKind::None},
          {"SetTimeScale", ArgKind::Float}}},
        {"Game.Utility.GameplayUtility",
         "Game/Utility/Gameplay Utility",
         {{"PauseGame", ArgKind::Bool},
          {"EnableControls", ArgKind::Bool},
          {"EnterGameplay", ArgKind::None},
          {"EnterCutScene", ArgKind::None}}},
        {"Game.Utility.DontDestroyOnLoad", "Game/Utility/Dont Destroy On Load", {}},
        {"Game.Utility.GameObjectFunctions", "Game/Utility/GameObject Functions", {}},
        {"Quit", "", {}},
        {"PlayableDirector", nullptr, {}},
    };
    for (const Case& c : cases) {
        const platform::TypeInfo* info = r.Find(c.type);
        // An assertion, not an expectation: the lines below dereference info, so the test has to
        // stop at a type that is not registered.
        ASSERT_NE(info, nullptr) << c.type;
        if (c.menu) {
            EXPECT_EQ(info->menuPath, c.menu) << c.type;
        }
        for (auto [name, arg] : c.methods) {
            EXPECT_NE(info->FindMethod(name, arg), nullptr) << c.type << "." << name;
        }
    }
}

}  // namespace
}  // namespace utilitytest
