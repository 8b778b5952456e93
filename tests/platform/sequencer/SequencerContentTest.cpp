// Cutscenes and directors authored as content: a level intro played from a loaded scene, and the
// binding mistakes refused at load (or warned about once at play for setups made in code).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/content/ContentTools.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "tests/platform/sequencer/SequencerTestSupport.h"

namespace seqtest {
namespace {

// Loads fixture scenes by index through the scene manager and checks what the director does with
// them. The good scene is stepped through its whole length and read at chosen times, with
// `Counter` components showing how often its events fired. The faulty scenes must fail to load and
// leave readable messages in `errors`, which the fixture fills from the content database. Other
// tests run the validation and schema tools over the same content, or make the binding mistakes in
// code, where they become warnings.
class Counter : public Behaviour {
public:
    void Count() { ++count; }
    int count = 0;
};

class SequencerContentTest : public SequencerTest {
protected:
    // The counter type and its method are registered before any scene loads, so that content can
    // refer to them by name. The reporter captures `this` and collects every content error as
    // text.
    SequencerContentTest() {
        TypeRegistry::Global()
            .Register<Counter, Behaviour>("SeqTest.Counter")
            .Method<&Counter::Count>("Count");
        scenes = &SceneManager::Install(engine(), FixtureRoot());
        scenes->database().SetErrorReporter(
            [this](const ContentError& e) { errors.push_back(e.ToString()); });
    }
    // Looks at root objects only, not their children, and returns null when none has the name.
    GameObject* Find(Scene& scene, std::string_view name) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.rootAt(i).name() == name) return &scene.rootAt(i);
        return nullptr;
    }
    // Matches part of a message, so tests can check the path and the reason without the full text.
    bool Reported(std::string_view text) const {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    SceneManager* scenes = nullptr;
    std::vector<std::string> errors;
};

// The sample times add up: 0.6, 1.5, 2.5, 3.5 and finally 4.5 s, which is past the 4 s duration.
TEST_F(SequencerContentTest, AnAuthoredIntroPlaysOnLoadAndEndsWithItsStoppedEvent) {
    Scene* scene = scenes->LoadScene(0);
    // On failure the collected content errors are printed, as the null scene alone would not tell
    // why.
    ASSERT_NE(scene, nullptr) << ::testing::PrintToString(errors);
    auto* director = Find(*scene, "Director")->GetComponent<PlayableDirector>();
    auto* curtain = Find(*scene, "Curtain")->GetComponent<CanvasGroup>();
    auto* caption = Find(*scene, "Caption")->GetComponent<Text>();
    Transform& drone = Find(*scene, "Drone")->transform();
    auto* sun = Find(*scene, "Sun")->GetComponent<Light>();
    auto* squad = Find(*scene, "Squad")->GetComponent<NavMeshAgent>();
    auto* screen = Find(*scene, "Screen")->GetComponent<VideoPlayer>();
    std::vector<Counter*> counters;
    // The order of the two counters matters: the first is wired to the "landed" signal and the
    // second to the stopped event.
    Find(*scene, "Listeners")->GetComponents(counters);
    ASSERT_EQ(counters.size(), 2u);

    ASSERT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->duration(), 4.0);
    // No frame has been stepped yet: these are the values applied at time 0 when the director
    // started on load.
    EXPECT_EQ(curtain->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(drone.position().y, 10.0f);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.2f);
    EXPECT_EQ(sun->type(), LightType::Directional);

    StepSeconds(0.6);
    EXPECT_EQ(caption->text(), "Sector 7");
    EXPECT_NEAR(curtain->alpha(), 0.4f, 1e-4);
    StepSeconds(0.9);  // 1.5: slow motion (the director runs on real time)
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    StepSeconds(1.0);  // 2.5
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(sun->intensity(), 1.2f);
    EXPECT_FLOAT_EQ(squad->destination().x, 12.0f);
    StepSeconds(1.0);  // 3.5
    EXPECT_FLOAT_EQ(drone.position().y, 2.0f);
    EXPECT_NEAR(drone.eulerAngles().y, 180.0f, 1e-3);
    EXPECT_EQ(screen->clip().get() != nullptr, true);
    EXPECT_TRUE(screen->isPlaying());
    EXPECT_EQ(counters[0]->count, 1);  // "landed"
    EXPECT_EQ(counters[1]->count, 0);

    StepSeconds(1.0);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_EQ(counters[1]->count, 1);  // onStopped, once
    // Further frames after the end must not raise the stopped event again.
    Step(5);
    EXPECT_EQ(counters[1]->count, 1);
}

// A scene with a binding mistake does not load at all. The messages give the scene, then the
// cutscene file with the path of the field and the reason.
TEST_F(SequencerContentTest, BindingMistakesAreContentErrorsNamingTheCutsceneFieldAndTheScene) {
    ExpectErrors();
    EXPECT_EQ(scenes->LoadScene(1), nullptr);
    EXPECT_TRUE(Reported("scenes/UnknownBinding.scene.json")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(
        Reported("assets/Intro.asset.json: /fields/textTracks/0/binding: the director binds nothing "
                 "under 'Caption'"))
        << ::testing::PrintToString(errors);

    // Emptied between cases, so a message left from the previous scene cannot satisfy the next
    // check.
    errors.clear();
    EXPECT_EQ(scenes->LoadScene(2), nullptr);
    EXPECT_TRUE(Reported("scenes/WrongKind.scene.json")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(
        Reported("assets/Intro.asset.json: /fields/textTracks/0/binding: 'Caption' is bound to "
                 "platform.GameObject 'Sun', which is not a Text"))
        << ::testing::PrintToString(errors);

    errors.clear();
    EXPECT_EQ(scenes->LoadScene(3), nullptr);
    EXPECT_TRUE(Reported("assets/NegativeClip.asset.json: /fields/fadeTracks/0/clips/0/duration"))
        << ::testing::PrintToString(errors);
}

TEST_F(SequencerContentTest, TheContentToolsValidateAndDescribeCutscenes) {
    std::ostringstream report;
    EXPECT_EQ(RunValidate(FixtureRoot().string(), report), 1);
    const std::string text = report.str();
    EXPECT_NE(text.find("the director binds nothing under 'Caption'"), std::string::npos) << text;
    EXPECT_NE(text.find("which is not a Text"), std::string::npos) << text;
    EXPECT_NE(text.find("/fields/fadeTracks/0/clips/0/duration"), std::string::npos) << text;
    // The correct scene must not be mentioned, so here finding nothing is the expected result.
    EXPECT_EQ(text.find("scenes/Intro.scene.json"), std::string::npos) << text;

    std::ostringstream schema;
    WriteSchema(schema);
    // Samples of each sort of name the schema must hold: types, fields and enum values.
    for (const char* name : {"CutsceneAsset", "PlayableDirector", "timeDilationTracks", "destinationBinding",
                             "retroactive", "UnscaledGameTime", "EaseInOut"})
        EXPECT_NE(schema.str().find(name), std::string::npos) << name;
}

// One good track stands beside two faulty ones: a target of the wrong kind and an empty binding
// name.
TEST_F(SequencerContentTest, BindingMistakesInCodeWarnOnceAtPlayAndSkipTheTrack) {
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    FadeClip fade = MakeClip<FadeClip>(0, 1);
    AddTrack(cutscene.fadeTracks(), "Curtain", {fade});
    AddTrack(cutscene.textTracks(), "Caption", {MakeClip<TextClip>(0, 0)});
    AddTrack(cutscene.textTracks(), "", {MakeClip<TextClip>(0, 0)});
    auto& curtain = CreateObject("Curtain").AddComponent<CanvasGroup>();
    PlayableDirector& d = MakeDirector(cutscene, DirectorWrapMode::Hold);
    d.SetGenericBinding("Curtain", &curtain);
    d.SetGenericBinding("Caption", &curtain);  // not a Text

    d.Play();
    // Gathers the whole log so that a failed expectation below shows what was really logged.
    std::string logged;
    for (const LogEntry& e : log().entries()) logged += e.message + "\n";
    SCOPED_TRACE(logged);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning,
                                    "/fields/textTracks/0/binding: 'Caption' is bound to "
                                    "platform.CanvasGroup 'Curtain', which is not a Text"),
              1u);
    // Index 1 is the second text track; tracks are numbered within their own kind, so the fade
    // track does not count.
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "/fields/textTracks/1/binding: no binding name"), 1u);
    d.time(0.5);
    // Halfway through the 1 s fade.
    EXPECT_NEAR(curtain.alpha(), 0.5f, 1e-6);  // the other tracks play
    d.Stop();
    d.Play();
    // The first `Play` logged one warning per faulty track; playing again adds none.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);  // once
    d.Stop();
}

}  // namespace
}  // namespace seqtest
