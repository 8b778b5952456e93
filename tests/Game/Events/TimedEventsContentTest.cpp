// The timed, sequenced and input-driven events wired in content: a scene whose components call each
// other and a recorder through authored listeners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Game/Events/RandomEventExecutor.h"
#include "Game/Events/VoidEventSequence.h"
#include "TimedEventsTestSupport.h"
#include "platform/content/ContentTools.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/video/Video.h"

namespace gametest {
namespace {

// FixtureRoot gives tests/fixtures/game/events. Two parent_path calls lead back to tests/fixtures,
// so this tree sits beside "game" and not inside it.
std::filesystem::path TimedFixtureRoot() {
    return FixtureRoot("events").parent_path().parent_path() / "events-timed";
}

// Returns the first root with exactly this name, or null. Most callers here dereference the result
// at once and so rely on the fixture having that object.
platform::GameObject* FindRoot(platform::Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.rootAt(i).name() == name) return &scene.rootAt(i);
    return nullptr;
}

class TimedEventsContentTest : public TimedEventsTest {
protected:
    // Video types, the video system and the input source must be in place before a test loads the
    // scene, because its components use them. Frames of 0.25 s let the authored delays fall on
    // whole steps.
    TimedEventsContentTest() {
        platform::RegisterVideoTypes(platform::TypeRegistry::Global());
        engine().AddSystem<platform::VideoSystem>();
        platform::InputSystem::Install(engine()).SetSource(&input);
        frameTime(0.25);
    }
    // The recorder's calls since the last call.
    Strings TakeCalls() { return std::exchange(calls(), {}); }

    // The input system gets a pointer to this source, so a click scripted here is seen on the next
    // step.
    platform::ScriptedInputSource input;
};

TEST_F(TimedEventsContentTest, AuthoredListenersRunInOrderFrameByFrame) {
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), TimedFixtureRoot());
    platform::Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    // No step has run yet, so these calls come from loading the scene alone.
    EXPECT_EQ(TakeCalls(), (Strings{"Log.String(timer started)", "Log.String(not seen)", "Log.Bool(false)"}));

    Step();  // the sequence's first step rolls the dice; the prepared video starts
    Strings frame = TakeCalls();
    // The size is asserted first because the entries are then read by index.
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0], "Log.Int(1)");
    // The dice pick one of two entries at random, so either value is right. The position in the
    // log is fixed: after the sequence's own call and before the video's.
    EXPECT_TRUE(frame[1] == "Log.Int(10)" || frame[1] == "Log.Int(20)") << frame[1];
    EXPECT_EQ(frame[2], "Log.String(video started)");

    // Two steps of 0.25 s make 0.5 s. The clip started on the previous step, and one frame is
    // longer than its 0.2 s.
    Step();  // the timer reaches 0.5 s and switches on; the 0.2 s clip has ended
    EXPECT_EQ(TakeCalls(),
              (Strings{"Log.String(timer finished)", "Log.String(on)", "Log.String(video finished)"}));

    // These are the third and fourth steps, at 0.75 s and 1.0 s. The sequence took its first step
    // at 0.25 s, so its 1 s delay ends at 1.25 s, on the fifth.
    Step(2);
    EXPECT_TRUE(TakeCalls().empty());
    Step();  // 1 s after the first step: toggles back off
    EXPECT_EQ(TakeCalls(), (Strings{"Log.String(off)", "Log.Int(2)"}));

    input.Click("Fire1");
    Step();
    EXPECT_EQ(TakeCalls(), Strings{"Log.String(fire)"});

    // Disabling raises the event within the call, so no step is needed before reading the log.
    FindRoot(*scene, "Door")->SetActive(false);
    EXPECT_EQ(TakeCalls(), Strings{"Log.String(door closed)"});
}

TEST_F(TimedEventsContentTest, CopiesKeepTheStepsAndEventListsWithTheirListeners) {
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), TimedFixtureRoot());
    platform::Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    // Passing a component to Instantiate returns the matching component on the copy, so the checks
    // below look at copied data and not at the scene's original.
    auto& sequence =
        platform::Instantiate(*FindRoot(*scene, "Sequence")->GetComponent<Game::Events::VoidEventSequence>());
    ASSERT_EQ(sequence.sequenceEvents.size(), 2u);
    EXPECT_EQ(sequence.sequenceEvents[1].name, "second");
    EXPECT_EQ(sequence.sequenceEvents[1].delay, 1.0f);
    // These listeners sit inside an element of a list, so the copy has to reach through both
    // levels to keep them.
    EXPECT_EQ(sequence.sequenceEvents[0].onEventRaied.persistentCount(), 2u);

    auto& dice =
        platform::Instantiate(*FindRoot(*scene, "Dice")->GetComponent<Game::Events::RandomEventExecutor>());
    ASSERT_EQ(dice.events.size(), 2u);
    EXPECT_EQ(dice.events[1].persistentCount(), 1u);
    // Drops what loading the scene and making the copies logged, leaving only the result of
    // Execute.
    TakeCalls();
    dice.Execute();
    // Which entry is drawn is random, so only the number of calls is checked. One call shows that
    // the copied listener still reaches a recorder.
    EXPECT_EQ(TakeCalls().size(), 1u);
}

TEST_F(TimedEventsContentTest, TheFixtureValidatesAndTheSchemaNamesTheTypes) {
    std::ostringstream out;
    // The validator's output is added to the failure message, so a broken fixture explains itself.
    EXPECT_EQ(platform::RunValidate(TimedFixtureRoot().string(), out), 0) << out.str();

    std::ostringstream schema;
    platform::WriteSchema(schema);
    // A plain substring search. "onEventRaied" has to match the spelling of the field in the code,
    // as used on the copied sequence above.
    for (const char* name : {"Game.Events.TimedEvent", "Game.Events.VoidEventSequence", "onEventRaied",
                             "Game.Events.RandomEventExecutor", "Game.Events.PlayerPrefBoolEvent",
                             "Game.Events.VideoPlayerEvents", "Game.Events.TouchInputEvents",
                             "Game.Events.GameObjectEvents", "Game.Events.ToggleEvent"})
        EXPECT_NE(schema.str().find(name), std::string::npos) << name;
}

TEST_F(TimedEventsContentTest, TypesCarryTheirMenuPathsAndBindableOperations) {
    const platform::TypeRegistry& r = platform::TypeRegistry::Global();
    using platform::ArgKind;
    // Methods are looked up by name and argument kind together, since a name alone can be
    // ambiguous: "Toggle" is listed with both None and Bool.
    struct Case {
        const char* type;
        const char* menu;
        std::vector<std::pair<const char*, ArgKind>> methods;
    };
    const Case cases[] = {
        {"Game.Events.TimedEvent",
         "Game/Events/Misc/Timed Event",
         {{"StartTimer", ArgKind::None},
          {"Pause", ArgKind::None},
          {"Resume", ArgKind::None},
          {"Stop", ArgKind::None}}},
        {"Game.Events.VoidEventSequence",
         "Game/Events/Misc/Void Event Sequence",
         {{"Play", ArgKind::None}, {"Stop", ArgKind::None}, {"SetCurrentSequenceEventIndex", ArgKind::Int}}},
        {"Game.Events.ToggleEvent",
         "Game/Events/Misc/Toggle Event",
         {{"Toggle", ArgKind::None}, {"Toggle", ArgKind::Bool}}},
        {"Game.Events.RandomEventExecutor", "Game/Events/Misc/Random Event", {{"Execute", ArgKind::None}}},
        {"Game.Events.GameObjectEvents", "Game/Events/Misc/LifeCycle Events", {}},
        {"Game.Events.VideoPlayerEvents", "Game/Events/Misc/Video Player Events", {}},
        {"Game.Events.TouchInputEvents", "Game/Events/Misc/Touch Input Event", {}},
        {"Game.Events.PlayerPrefBoolEvent",
         "Game/Events/Misc/Player Pref Bool Event",
         {{"Check", ArgKind::None}}},
    };
    // The listed methods must exist, but extra ones go unnoticed. For a type with an empty list,
    // only the menu path is checked.
    for (const Case& c : cases) {
        const platform::TypeInfo* info = r.Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        EXPECT_EQ(info->menuPath, c.menu);
        for (const auto& [method, arg] : c.methods)
            EXPECT_NE(info->FindMethod(method, arg), nullptr) << c.type << "." << method;
    }
}

}  // namespace
}  // namespace gametest
