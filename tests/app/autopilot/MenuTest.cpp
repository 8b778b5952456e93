// The autopilot on menus: it reads buttons by their label and taps their centre, walks main menu ->
// level selection -> detail panel in order, picks the first open level (not a completed one, never a
// locked one, or the one asked for), waits its reaction time, taps a screen-changing button once, and
// never taps a button that something covers.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/autopilot/ScreenReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/autopilot/AutopilotFixture.h"

namespace {

using autopilot_test::ClickLog;

constexpr const char* kMenuFixtureRoot = "tests/fixtures/autopilot";

struct LabelCase {
    const char* text;
    app::UiLabel label;
    int level;
};

TEST(ScreenReaderTest, LabelsAreReadExactly) {
    const LabelCase cases[] = {
        {"Play", app::UiLabel::Play, 0},         {"Double Reward", app::UiLabel::DoubleReward, 0},
        {"Continue", app::UiLabel::Continue, 0}, {"3", app::UiLabel::LevelEntry, 3},
        {"12", app::UiLabel::LevelEntry, 12},    {"0", app::UiLabel::Other, 0},
        {"play", app::UiLabel::Other, 0},        {"Play ", app::UiLabel::Other, 0},
        {"3a", app::UiLabel::Other, 0},          {"", app::UiLabel::Other, 0},
        {"1234", app::UiLabel::Other, 0},
    };
    for (const LabelCase& c : cases) {
        int level = -1;
        EXPECT_EQ(app::ClassifyLabel(c.text, level), c.label) << '"' << c.text << '"';
        EXPECT_EQ(level, c.level) << '"' << c.text << '"';
    }
}

class MenuTest : public autopilot_test::AutopilotTest {
protected:
    explicit MenuTest(const app::AutopilotOptions& options = {}) : AutopilotTest(3, options) {}

    void SetUp() override {
        ASSERT_NE(LoadFixture(kMenuFixtureRoot, 1), nullptr);
        log = engine().FindObjectOfType<ClickLog>();
        ASSERT_NE(log, nullptr);
    }

    ClickLog* log = nullptr;
};

TEST_F(MenuTest, WalksPlayThenTheOpenLevelThenStart) {
    StepSeconds(6.0);
    EXPECT_EQ(log->values, (std::vector<std::int32_t>{1, 12, 100}));
    EXPECT_EQ(autopilot->stats().clicks, 3u);
    EXPECT_EQ(autopilot->stats().missionsStarted, 0u);
    // Every click was a tap at a button's centre: press and release in one frame.
    const auto clicks = std::count_if(probe->frames.begin(), probe->frames.end(),
                                      [](const autopilot_test::FrameInput& f) { return f.clicked; });
    EXPECT_EQ(clicks, 3);
}

TEST_F(MenuTest, WaitsItsReactionTimeBeforeTapping) {
    StepSeconds(0.25);  // the reaction time is 0.3 s or more
    EXPECT_TRUE(log->values.empty());
    StepSeconds(0.3);
    EXPECT_EQ(log->values, (std::vector<std::int32_t>{1}));
}

TEST_F(MenuTest, ACoveredButtonIsNotTapped) {
    // A panel over the whole screen, above the menu, catches every tap.
    platform::GameObject* canvas = nullptr;
    for (std::size_t i = 0; i < engine().activeScene()->rootCount(); ++i)
        if (engine().activeScene()->rootAt(i).name() == "Canvas") canvas = &engine().activeScene()->rootAt(i);
    ASSERT_NE(canvas, nullptr);
    platform::GameObject& cover = CreateObject("Cover", &canvas->transform());
    auto& rect = cover.AddComponent<platform::RectTransform>();
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    rect.sizeDelta({0, 0});
    cover.AddComponent<platform::Image>();
    StepSeconds(3.0);
    EXPECT_TRUE(log->values.empty());
    EXPECT_EQ(autopilot->stats().clicks, 0u);
    // Uncovered, the menu goes on.
    cover.SetActive(false);
    StepSeconds(2.0);
    EXPECT_EQ(log->values.front(), 1);
}

TEST_F(MenuTest, WithEveryLevelCompletedTheHighestUnlockedIsPicked) {
    platform::GameObject& canvas = engine().activeScene()->rootAt(1);
    ASSERT_EQ(canvas.name(), "Canvas");
    for (const char* path : {"Levels/2/Done", "Levels/3/Done"})
        canvas.transform().Find(path)->gameObject().SetActive(true);
    canvas.transform().Find("Levels/3/Lock")->gameObject().SetActive(false);
    StepSeconds(4.0);
    EXPECT_EQ(log->values, (std::vector<std::int32_t>{1, 13}));
}

class MenuTestLevelThree : public MenuTest {
protected:
    static app::AutopilotOptions Options() {
        app::AutopilotOptions o;
        o.level = 3;  // locked: nothing is picked
        return o;
    }
    MenuTestLevelThree() : MenuTest(Options()) {}
};

TEST_F(MenuTestLevelThree, ALockedLevelAskedForIsNeverTapped) {
    StepSeconds(4.0);
    EXPECT_EQ(log->values, (std::vector<std::int32_t>{1}));
}

class MenuTestLevelOne : public MenuTest {
protected:
    static app::AutopilotOptions Options() {
        app::AutopilotOptions o;
        o.level = 1;  // completed, but asked for
        return o;
    }
    MenuTestLevelOne() : MenuTest(Options()) {}
};

TEST_F(MenuTestLevelOne, TheLevelAskedForIsPicked) {
    StepSeconds(4.0);
    EXPECT_EQ(log->values, (std::vector<std::int32_t>{1, 11, 100}));
}

}  // namespace
