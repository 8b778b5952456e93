// Text setters, the typer and the follow animation.
#include <cmath>
#include <string>

#include "Game/UI/TextSetter.h"
#include "Game/UI/TextTyper.h"
#include "Game/UI/UIFollowAnimation.h"
#include "platform/core/Time.h"
#include "platform/culture/Culture.h"
#include "platform/ui/Text.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::OptionalString;
using Game::UI::TextSetter;
using Game::UI::TextTyper;
using Game::UI::UIFollowAnimation;

class TextWidgetTest : public GameUiTest {
protected:
    TextWidgetTest() : canvas(MakeCanvas()) {}
    ~TextWidgetTest() override { Culture::ResetForTests(); }

    Text& MakeLabel() {
        RectTransform& rect = MakeRect(canvas.transform(), "Label", {0, 0}, {300, 40});
        return rect.gameObject().AddComponent<Text>();
    }

    Canvas& canvas;
};

TEST_F(TextWidgetTest, SettersWriteValuesBetweenPrefixAndSuffix) {
    Text& label = MakeLabel();
    auto& setter = label.gameObject().AddComponent<TextSetter>();
    setter.prefix = OptionalString(std::string("x"));
    setter.SetText(12);
    EXPECT_EQ(label.text(), "x12");
    setter.suffix = OptionalString(true, std::string(" coins"));
    setter.prefix.enabled = false;
    const struct {
        void (*set)(TextSetter&);
        const char* shown;
    } cases[] = {
        {[](TextSetter& s) { s.SetText(-5); }, "-5 coins"},
        {[](TextSetter& s) { s.SetText(true); }, "True coins"},
        {[](TextSetter& s) { s.SetText(false); }, "False coins"},
        {[](TextSetter& s) { s.SetText(3.0f); }, "3 coins"},
        {[](TextSetter& s) { s.SetText(2.5f); }, "2.5 coins"},
        {[](TextSetter& s) { s.SetText(1.0f / 3.0f); }, "0.3333333 coins"},
        {[](TextSetter& s) { s.SetText(12345678.0f); }, "1.234568E+07 coins"},
        {[](TextSetter& s) { s.SetText(std::nanf("")); }, "NaN coins"},
        {[](TextSetter& s) { s.SetText("Gold"); }, "Gold coins"},
        {[](TextSetter& s) { s.SetText(std::string("")); }, " coins"},
    };
    for (const auto& c : cases) {
        c.set(setter);
        EXPECT_EQ(label.text(), c.shown);
    }
    setter.suffix.value = "!";
    setter.SetText();  // rebuilds from the kept value
    EXPECT_EQ(label.text(), "!");
}

TEST_F(TextWidgetTest, FloatsUseTheCulturesDecimalSeparator) {
    Text& label = MakeLabel();
    auto& setter = label.gameObject().AddComponent<TextSetter>();
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    setter.SetText(2.5f);
    EXPECT_EQ(label.text(), "2,5");
    ASSERT_TRUE(Culture::SetCurrent("en-US"));
    setter.SetText(2.5f);
    EXPECT_EQ(label.text(), "2.5");
}

TEST_F(TextWidgetTest, TheTyperRevealsOneCharacterPerDelayOfRealTime) {
    Text& label = MakeLabel();
    auto& typer = label.gameObject().AddComponent<TextTyper>();
    typer.text = &label;
    typer.delay = 0.05f;
    frameTime(0.01);
    label.SetText("old");
    typer.Play("abc");
    EXPECT_EQ(label.text(), "");
    Step();
    EXPECT_EQ(label.text(), "a");  // at the end of the first frame
    Step(4);
    EXPECT_EQ(label.text(), "a");
    Step();
    EXPECT_EQ(label.text(), "ab");
    Step(5);
    EXPECT_EQ(label.text(), "abc");
    EXPECT_TRUE(typer.typing());  // the typing ends at its next check, one delay later
    Step(5);
    EXPECT_FALSE(typer.typing());

    typer.Play("xyz");
    Step();
    typer.Play("hé!");  // restarts with the new text; a character is a whole UTF-8 sequence
    EXPECT_EQ(label.text(), "");
    Step();
    EXPECT_EQ(label.text(), "h");
    Step(5);
    EXPECT_EQ(label.text(), "hé");
    label.SetText("hé, ");  // someone else writes: the typer still appends what is left
    Step(5);
    EXPECT_EQ(label.text(), "hé, !");
    Step(5);
    EXPECT_FALSE(typer.typing());

    typer.Play("");
    Step(3);
    EXPECT_EQ(label.text(), "");
    EXPECT_FALSE(typer.typing());

    typer.delay = 0;  // at most one character per frame
    typer.Play("1234");
    Step(2);
    EXPECT_EQ(label.text(), "12");
    typer.enabled(false);  // stops, keeps what was typed
    Step(5);
    EXPECT_EQ(label.text(), "12");
    typer.enabled(true);
    Step(5);
    EXPECT_EQ(label.text(), "12");
}

TEST_F(TextWidgetTest, TheFollowerMovesAtItsCappedSpeedAndReportsArrivalEveryFrame) {
    RectTransform& follower = MakeRect(canvas.transform(), "Follower", {0, 0}, {10, 10});
    RectTransform& target = MakeRect(canvas.transform(), "Target", {0, 0}, {10, 10});
    Step();  // the canvas is laid out over the screen; from now on world positions are screen pixels
    follower.transform().position({100, 100, 7});
    target.transform().position({130, 140, 0});
    GameObject& g = CreateObject("Follow");
    g.SetActive(false);
    auto& follow = g.AddComponent<UIFollowAnimation>();
    follow.follower = &follower;
    follow.target = &target;
    follow.maxSpeed = 1000;  // 20 px per 0.02 s frame
    int reached = 0;
    follow.onTargetReached.AddListener([&] { ++reached; });
    g.SetActive(true);

    Step();
    Vector3 p = follower.transform().position();
    EXPECT_NEAR(p.x, 112, 1e-3);
    EXPECT_NEAR(p.y, 116, 1e-3);
    EXPECT_EQ(p.z, 0.0f);  // depth is dropped
    EXPECT_EQ(reached, 0);
    Step(2);
    EXPECT_EQ(follower.transform().position(), Vector3(130, 140, 0));
    EXPECT_EQ(reached, 1);
    Step(3);
    EXPECT_EQ(reached, 4);  // every frame while close

    follow.ResetPosition();
    EXPECT_EQ(follower.transform().position(), Vector3(100, 100, 0));

    // A target running away faster than the follower is never reached.
    reached = 0;
    for (int i = 0; i < 20; ++i) {
        Vector3 t = target.transform().position();
        target.transform().position({t.x + 40, t.y, 0});
        Step();
    }
    EXPECT_EQ(reached, 0);

    // Time stopped: the follow runs on real time.
    Time::timeScale(0);
    const Vector3 before = follower.transform().position();
    Step();
    EXPECT_NE(follower.transform().position(), before);
    Time::timeScale(1);
}

}  // namespace
}  // namespace gameui_test
