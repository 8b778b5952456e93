// The autopilot's readers keep what exists between walks of the scenes; they must still see exactly
// what a fresh walk of the scenes sees: the same buttons in the same order with the same label, level,
// marks, activity and click point, and the same units and lock marker, whatever changed in between
// (activation, texts, marks, objects and components added, destroyed or moved).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Custom/SquadUnit.h"
#include "Game/Custom/TargetLockedIndicator.h"
#include "Game/LevelManagement/LevelUI.h"
#include "Game/UI/IndicatorUI.h"
#include "app/autopilot/Battlefield.h"
#include "app/autopilot/ScreenReader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/autopilot/AutopilotFixture.h"

namespace {

using app::SeenButton;
using app::UiLabel;
using platform::GameObject;

// A mark counts as shown only if its optional is enabled, refers to an object, and that object is
// active together with its parents. A disabled or empty mark reads as not shown instead of
// failing.
bool Shows(const Game::OptionalGameObject& mark) {
    const GameObject* go = mark.enabled ? mark.value.get() : nullptr;
    return go && go->activeInHierarchy();
}

// The buttons as a full walk of the loaded scenes reads them.
std::vector<SeenButton> WalkButtons(const platform::Engine& engine) {
    std::vector<platform::Button*> buttons;
    // The order of this search is kept in the result, because the comparison later pairs the two
    // lists index by index.
    engine.FindObjectsOfType(buttons);
    std::vector<SeenButton> out;
    for (platform::Button* button : buttons) {
        // Destruction is deferred, so a queued button may still turn up in the search. It is left
        // out from the moment of the request, not from the end of the frame.
        if (button->destroyRequested()) continue;
        const GameObject& go = button->gameObject();
        const auto* text = go.GetComponentInChildren<platform::Text>();
        if (!text) continue;
        SeenButton seen;
        // The call also fills in the level: "12" gives a level entry with level 12, while "3a" or
        // "0" gives Other and the button is dropped on the next line.
        seen.label = app::ClassifyLabel(text->text(), seen.level);
        if (seen.label == UiLabel::Other) continue;
        seen.button = platform::Ref<platform::Button>(button);
        // Both the object and the component count. A disabled button on a visible object stays in
        // the list, but as inactive.
        seen.active = go.activeInHierarchy() && button->isActiveAndEnabled();
        seen.instanceId = go.GetInstanceID();
        // Only level entries have marks; for other labels `locked` and `completed` keep their
        // defaults, and the reader has to report the same.
        if (seen.label == UiLabel::LevelEntry)
            if (const auto* entry = go.GetComponentInParent<Game::LevelManagement::LevelUI>()) {
                seen.locked = Shows(entry->lockedStatus);
                seen.completed = Shows(entry->playedStatus);
            }
        // This runs last because the check is handed the record filled in so far. For an inactive
        // button it is not called at all, so `point` keeps its default there, and the comparison
        // covers that too.
        seen.clickable = seen.active && app::ScreenReader::IsClickable(seen);
        out.push_back(seen);
    }
    return out;
}

void ExpectSameButtons(const std::vector<SeenButton>& read, const std::vector<SeenButton>& walked,
                       const std::string& when) {
    // Fatal, because the loop indexes both lists by the size of one. It leaves only this helper,
    // though: the calling test runs on unless it asks for failures itself.
    ASSERT_EQ(read.size(), walked.size()) << when;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const SeenButton& a = read[i];
        const SeenButton& b = walked[i];
        // Identity, not likeness: a stale pointer to another button with the same label would fail
        // here.
        EXPECT_EQ(a.button.get(), b.button.get()) << when << ", button " << i;
        EXPECT_EQ(a.label, b.label) << when << ", button " << i;
        EXPECT_EQ(a.level, b.level) << when << ", button " << i;
        EXPECT_EQ(a.active, b.active) << when << ", button " << i;
        EXPECT_EQ(a.clickable, b.clickable) << when << ", button " << i;
        EXPECT_EQ(a.locked, b.locked) << when << ", button " << i;
        EXPECT_EQ(a.completed, b.completed) << when << ", button " << i;
        EXPECT_EQ(a.point, b.point) << when << ", button " << i;
        EXPECT_EQ(a.instanceId, b.instanceId) << when << ", button " << i;
    }
}

// The lock marker as a full walk finds it.
bool WalkLockMarker(const platform::Engine& engine, platform::Vector2& point) {
    std::vector<Game::Custom::TargetLockedIndicator*> locks;
    engine.FindObjectsOfType(locks);
    for (auto* lock : locks) {
        // The first lock that is enabled and has a visible pointer wins, so with several locks the
        // search order decides the result.
        if (!lock->isActiveAndEnabled()) continue;
        Game::UI::IndicatorUI* marker = lock->indicator.get();
        const platform::RectTransform* pointer = marker ? marker->pointer().get() : nullptr;
        if (!pointer || !pointer->gameObject().activeInHierarchy()) continue;
        // Written only on success. When nothing is found the caller's point stays as it was, which
        // the comparison of the two points relies on.
        point = pointer->GetScreenRect().center();
        return true;
    }
    return false;
}

void ExpectSameField(const app::Battlefield& field, const platform::Engine& engine, const std::string& when) {
    std::vector<Game::Custom::SquadUnit*> units;
    engine.FindObjectsOfType(units);
    ASSERT_EQ(field.units().size(), units.size()) << when;
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(field.units()[i].get(), units[i]) << when;
    // Both points start equal, so they still match when neither side finds a marker and neither
    // writes its point.
    platform::Vector2 a{0, 0};
    platform::Vector2 b{0, 0};
    const bool readLock = field.FindLockMarker(a);
    ASSERT_EQ(readLock, WalkLockMarker(engine, b)) << when;
    EXPECT_EQ(a, b) << when;
}

// With these options the test's own edits change the menu, rather than taps by the autopilot that
// the fixture also runs.
app::AutopilotOptions Idle() {
    app::AutopilotOptions o;
    o.idle = true;
    return o;
}

class ScreenReaderCacheTest : public autopilot_test::AutopilotTest {
protected:
    ScreenReaderCacheTest() : AutopilotTest(1, Idle()) {}

    void SetUp() override {
        ASSERT_NE(LoadFixture("tests/fixtures/autopilot", 1), nullptr);
        canvas = &engine().activeScene()->rootAt(1);
        // The root is taken by position, so the name is checked at once; a reordered fixture then
        // fails here and not at some later path.
        ASSERT_EQ(canvas->name(), "Canvas");
        Step(2);
    }

    // The reader and a fresh walk agree now, and again after a frame.
    void Check(const std::string& when) {
        // Reader and walk run with no step between them, so both look at the same state. The
        // second round, after a step, catches what only takes effect during a frame, such as a
        // queued destruction.
        reader.Refresh(engine());
        ExpectSameButtons(reader.buttons(), WalkButtons(engine()), when);
        Step();
        reader.Refresh(engine());
        ExpectSameButtons(reader.buttons(), WalkButtons(engine()), when + " (next frame)");
    }

    // Paths are relative to the canvas, as in "Levels/2/Lock". A wrong path throws, which fails
    // the test with a message; a fatal assertion can't be used in a function that returns a value.
    GameObject& At(std::string_view path) {
        platform::Transform* t = canvas->transform().Find(path);
        if (!t) throw std::runtime_error("no such object in the menu fixture");
        return t->gameObject();
    }

    // One reader serves the whole test, so what it kept from one check is carried into the next. A
    // new reader for each check would have nothing stale to get wrong.
    app::ScreenReader reader;
    GameObject* canvas = nullptr;
};

// The steps build on each other and can't be reordered freely: "Detail/2", for example, exists
// only after "Levels/2" has been moved there.
TEST_F(ScreenReaderCacheTest, SeesWhatAFreshWalkSeesThroughEveryKindOfChange) {
    Check("as loaded");
    // Two empty lists would also agree, so this makes sure there is something to compare.
    ASSERT_FALSE(reader.buttons().empty());

    // Screens switched, labels and marks changed: nothing is created or destroyed.
    At("Main").SetActive(false);
    Check("the main panel hidden");
    At("Levels").SetActive(true);
    At("Detail").SetActive(true);
    Check("the level and detail panels shown");
    At("Levels/2/Lock").SetActive(false);
    At("Levels/1/Done").SetActive(true);
    Check("marks switched");
    // Only the text changes, not the set of objects or components, so a label remembered from an
    // earlier refresh would be wrong.
    At("Levels/3/Label").GetComponent<platform::Text>()->text("Retry");
    At("Detail/Start/Label").GetComponent<platform::Text>()->text("Shop");
    Check("labels rewritten");
    At("Levels/1/Label").SetActive(false);
    Check("a label hidden");
    At("Levels/2").GetComponent<platform::Button>()->enabled(false);
    Check("a button disabled");

    // Components queued for destruction drop out at once, and are gone after the frame.
    platform::Destroy(*At("Levels/3/Label").GetComponent<platform::Text>());
    reader.Refresh(engine());
    ExpectSameButtons(reader.buttons(), WalkButtons(engine()), "a label queued for destruction");
    Check("a label destroyed");

    // Objects added, moved and destroyed.
    GameObject& extra = CreateObject("Extra", &At("Levels").transform());
    extra.AddComponent<platform::RectTransform>();
    extra.AddComponent<platform::Button>();
    GameObject& label = CreateObject("Label", &extra.transform());
    label.AddComponent<platform::RectTransform>();
    // Without a readable label the walk skips the new button; the text "7" is what turns it into
    // an entry for level 7.
    label.AddComponent<platform::Text>().text("7");
    Check("a level entry added");
    // Nothing is added or removed here, so only the pairing by index can expose an order that was
    // kept too long.
    extra.transform().SetSiblingIndex(0);
    Check("the new entry moved first");
    At("Levels/2").transform().SetParent(&At("Detail").transform(), false);
    Check("an entry moved to another panel");
    platform::Destroy(At("Detail/2"));
    reader.Refresh(engine());
    ExpectSameButtons(reader.buttons(), WalkButtons(engine()), "an entry queued for destruction");
    Check("an entry destroyed");
    // Both buttons share one object, and with it the label and instance id; only the button
    // pointer tells the two records apart.
    At("Levels/Extra").AddComponent<platform::Button>();
    Check("a second button on one object");
}

// From boot through the menus into the first mission and its fight: every frame, the autopilot's
// readers (refreshed each frame here) agree with a fresh walk.
class PerceptionWalkTest : public autopilot_test::BootedGameTest {};

TEST_F(PerceptionWalkTest, TheReadersAgreeWithAFreshWalkEveryFrame) {
    app::ScreenReader reader;
    app::Battlefield field;
    // Negative means no mission has started yet.
    double missionAt = -1.0;
    std::size_t mostUnits = 0;
    // An upper limit for a run that never reaches a mission. Normally the loop ends 30 s after the
    // first start: a mission seen at 40 s stops it just past 70 s.
    while (platform::Time::unscaledTime() < 150.0) {
        Step();
        const std::string when = "at " + std::to_string(platform::Time::unscaledTime()) + " s";
        reader.Refresh(engine());
        ExpectSameButtons(reader.buttons(), WalkButtons(engine()), when);
        field.Refresh(engine());
        ExpectSameField(field, engine(), when);
        // The fatal assertions in the helpers return only from the helpers, so without this line
        // one mismatch would be reported again on frame after frame.
        if (HasFailure()) return;
        mostUnits = std::max(mostUnits, field.units().size());
        if (missionAt < 0.0 && autopilot->stats().missionsStarted > 0)
            missionAt = platform::Time::unscaledTime();
        if (missionAt >= 0.0 && platform::Time::unscaledTime() > missionAt + 30.0) break;
    }
    EXPECT_GE(missionAt, 0.0) << "the mission never started";
    // Shows that the unit lists were not empty throughout; the next check shows that the walk got
    // as far as shooting.
    EXPECT_GT(mostUnits, 0u);
    EXPECT_GT(autopilot->stats().fireShotsPressed, 0u);
}

}  // namespace
