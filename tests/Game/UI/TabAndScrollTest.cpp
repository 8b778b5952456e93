// Tabs and scroll-bar incrementers, driven through the event system by a scripted pointer.
#include <vector>

#include "Game/UI/ScrollBarIncrementer.h"
#include "Game/UI/ScrollBarIncrementerSteps.h"
#include "Game/UI/Tab.h"
#include "Game/UI/TabGroup.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::SpriteWithColor;
using Game::UI::ScrollBarIncrementer;
using Game::UI::ScrollBarIncrementerSteps;
using Game::UI::Tab;
using Game::UI::TabElement;
using Game::UI::TabGroup;

// Drives tab groups and scroll-bar incrementers through clicks and direct calls, then reads back
// sprites, tints, panels, button states and bar values. Both fixtures keep the object under test
// inactive until its references are filled in, so it is enabled with them in place. CentreOf asks
// the UI system for a point that hits the control, and Click presses and releases there over two
// frames. A tab selection shows at once, whereas a bar glides to its target, so the scroll tests
// let seconds pass before they compare its resting value.
class TabGroupTest : public GameUiTest {
protected:
    TabGroupTest() : canvas(MakeCanvas()) {
        normalSprite = &engine().CreateAsset<Sprite>();
        selectedSprite = &engine().CreateAsset<Sprite>();
        GameObject& g = CreateObject("Tabs", &canvas.transform());
        g.SetActive(false);
        g.AddComponent<RectTransform>();
        group = &g.AddComponent<TabGroup>();
        group->normal = SpriteWithColor(normalSprite, {0.5f, 0.5f, 0.5f, 1});
        // No tint is given here; ExpectSelected counts on it being white.
        group->selected = SpriteWithColor(selectedSprite);
        for (int i = 0; i < 3; ++i) {
            // The tabs are 150 wide at x = -200, 0 and 200, which leaves 50 between neighbours, so
            // a click can hit only one.
            RectTransform& rect =
                MakeRect(canvas.transform(), "Tab", {-200.0f + 200.0f * float(i), 200}, {150, 60});
            rect.gameObject().AddComponent<Image>();
            rect.gameObject().AddComponent<Button>();
            Tab& tab = rect.gameObject().AddComponent<Tab>();
            GameObject& panel = CreateObject("Panel", &canvas.transform());
            TabElement element;
            element.tab = &tab;
            // The third panel is referenced but its option is off, so the group has to go by the
            // flag and not by the reference.
            element.panel = Game::OptionalGameObject(i != 2, Ref<GameObject>(&panel));  // the last has none
            group->tabs.push_back(element);
            panels.push_back(&panel);
        }
        g.SetActive(true);
    }

    Image& ImageOf(int i) { return *group->tabs[std::size_t(i)].tab->gameObject().GetComponent<Image>(); }
    Vector2 CentreOf(int i) {
        Vector2 point;
        EXPECT_TRUE(ui->FindClickPoint(group->tabs[std::size_t(i)].tab->gameObject(), point));
        return point;
    }
    // Looks at every tab, not just the chosen one, so a tab that kept its selected look is caught
    // too.
    void ExpectSelected(int selectedIndex) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ImageOf(i).sprite(), i == selectedIndex ? selectedSprite : normalSprite);
            EXPECT_EQ(ImageOf(i).color(), (i == selectedIndex ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1}));
        }
        EXPECT_EQ(panels[0]->activeSelf(), selectedIndex == 0);
        EXPECT_EQ(panels[1]->activeSelf(), selectedIndex == 1);
        EXPECT_TRUE(panels[2]->activeSelf());  // a disabled panel option is never touched
    }

    Canvas& canvas;
    TabGroup* group = nullptr;
    Sprite* normalSprite = nullptr;
    Sprite* selectedSprite = nullptr;
    std::vector<GameObject*> panels;
};

TEST_F(TabGroupTest, ClickingATabSelectsItAndShowsItsPanel) {
    Step();
    ExpectSelected(0);
    Click(CentreOf(1));
    ExpectSelected(1);
    Click(CentreOf(1));  // the selected tab again: looks re-applied, panel stays shown
    ExpectSelected(1);
    Click(CentreOf(2));
    ExpectSelected(2);
    Click({5, 5});  // on nothing
    ExpectSelected(2);

    group->Select(7);  // clamped to the last tab
    ExpectSelected(2);
    group->Select(-3);
    ExpectSelected(0);

    // Moves off the first tab beforehand; otherwise the return to it on enabling would prove
    // nothing.
    group->Select(1);
    group->gameObject().SetActive(false);
    group->gameObject().SetActive(true);  // re-enabled: back to the first tab
    ExpectSelected(0);
}

// With no tabs there is no index to clamp to, so Select has to do nothing, even for 0. The test
// passes if neither call crashes.
TEST_F(TabGroupTest, AnEmptyGroupIgnoresSelect) {
    GameObject& g = CreateObject("Empty");
    auto& empty = g.AddComponent<TabGroup>();
    empty.Select(0);
    empty.Select(5);
    SUCCEED();
}

class ScrollBarIncrementerTest : public GameUiTest {
protected:
    ScrollBarIncrementerTest() : canvas(MakeCanvas()) {
        RectTransform& barRect = MakeRect(canvas.transform(), "Bar", {0, -200}, {400, 20});
        barRect.gameObject().AddComponent<Image>();
        bar = &barRect.gameObject().AddComponent<Scrollbar>();
        incrementButton = &MakeButton("Next", {300, 0});
        decrementButton = &MakeButton("Previous", {-300, 0});
    }

    Button& MakeButton(const std::string& name, Vector2 at) {
        RectTransform& rect = MakeRect(canvas.transform(), name, at, {100, 60});
        rect.gameObject().AddComponent<Image>();
        return rect.gameObject().AddComponent<Button>();
    }

    // Serves both incrementer types, which share these three fields.
    template <class T>
    T& MakeIncrementer() {
        GameObject& g = CreateObject("Incrementer");
        g.SetActive(false);
        T& incrementer = g.AddComponent<T>();
        incrementer.scrollBar = bar;
        incrementer.incrementButton = incrementButton;
        incrementer.decrementButton = decrementButton;
        g.SetActive(true);
        return incrementer;
    }

    Vector2 CentreOf(Button& button) {
        Vector2 point;
        EXPECT_TRUE(ui->FindClickPoint(button.gameObject(), point));
        return point;
    }

    Canvas& canvas;
    Scrollbar* bar = nullptr;
    Button* incrementButton = nullptr;
    Button* decrementButton = nullptr;
};

TEST_F(ScrollBarIncrementerTest, AClickedButtonGlidesTheBarAndTheButtonsFollowTheDestination) {
    auto& incrementer = MakeIncrementer<ScrollBarIncrementer>();
    // The test connects the clicks itself; the amount of a step is the caller's choice, not a
    // setting of the incrementer.
    incrementButton->onClick().AddListener([&] { incrementer.Increment(0.25f); });
    decrementButton->onClick().AddListener([&] { incrementer.Decrement(0.25f); });
    Step();
    EXPECT_FALSE(decrementButton->interactable());  // at 0
    EXPECT_TRUE(incrementButton->interactable());

    const Vector2 next = CentreOf(*incrementButton);
    Click(next);
    EXPECT_FLOAT_EQ(incrementer.target(), 0.25f);
    EXPECT_TRUE(decrementButton->interactable());
    // The two frames of the click have already moved the bar, though it is not yet at 0.25.
    EXPECT_GT(bar->value(), 0.0f);
    StepSeconds(3);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-5);
    EXPECT_FALSE(incrementer.moving());

    // The step counts from where the bar stands, not from the old target: 0.9 + 0.25 = 1.15,
    // clamped to 1. From the old target it would have been 0.5.
    bar->value(0.9f);
    Click(next);
    EXPECT_FLOAT_EQ(incrementer.target(), 1.0f);
    EXPECT_FALSE(incrementButton->interactable());  // at once, before the bar arrives
    EXPECT_LT(bar->value(), 1.0f);
    Click(next);  // not interactable: the event system sends nothing
    EXPECT_FLOAT_EQ(incrementer.target(), 1.0f);

    // Cancelled in mid-glide, the bar must stay where it is instead of finishing the way to 1.
    incrementer.CancelMove();
    const float stopped = bar->value();
    Step(3);
    EXPECT_FLOAT_EQ(bar->value(), stopped);
}

TEST_F(ScrollBarIncrementerTest, ButtonStatusAtTheThresholds) {
    auto& incrementer = MakeIncrementer<ScrollBarIncrementer>();
    // Both limits are inclusive: at 0.99 the increment button is already off, at 0.989 it is still
    // on, and at 0.01 the decrement button is off.
    const struct {
        float value;
        bool increment, decrement;
    } cases[] = {{0.99f, false, true}, {0.01f, true, false}, {0.5f, true, true}, {0.989f, true, true}};
    for (const auto& c : cases) {
        incrementer.SetButtonsStatus(c.value);
        EXPECT_EQ(incrementButton->interactable(), c.increment) << c.value;
        EXPECT_EQ(decrementButton->interactable(), c.decrement) << c.value;
    }
    incrementer.SetButtonsStatus(Vector3(0.995f, 0.2f, 0));  // the scroll view's form uses x
    EXPECT_FALSE(incrementButton->interactable());
    // NaN must not become the target, which still reads 0.
    incrementer.SetTargetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(incrementer.target(), 0.0f);
}

TEST_F(ScrollBarIncrementerTest, PagedBarsStepAndSnapAfterADrag) {
    auto& paged = MakeIncrementer<ScrollBarIncrementerSteps>();
    paged.steps = 4;
    // Four steps of 1/4 give five resting places, 0 to 4, with page 4 at the far end.
    EXPECT_FLOAT_EQ(paged.oneStepValue(), 0.25f);

    paged.currentStep = 4;
    paged.MoveToCurrentStep();
    StepSeconds(3);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5);
    // The page number may run one past the end: 5 × 0.25 = 1.25 is clamped to 1. Stepping back to
    // 4 aims at 1.0 again, so the bar does not move.
    paged.Increment();
    EXPECT_EQ(paged.currentStep, 5);
    EXPECT_FLOAT_EQ(paged.target(), 1.0f);
    paged.Decrement();
    EXPECT_EQ(paged.currentStep, 4);
    StepSeconds(1);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5);

    const struct {
        // All drags start from page 1 at 0.25. The direction decides rather than the nearest page:
        // 0.3 is closest to page 1 yet goes on to 2, and 0.1 goes back to 0. A drag to 0.9, more
        // than two pages away, returns to page 1.
        float dragged;
        int page;
    } drags[] = {{0.45f, 2}, {0.1f, 0}, {0.3f, 2}, {0.9f, 1}};
    for (const auto& d : drags) {
        // Set again each round, because UpdateScrollRect changes the page and the next drag is
        // judged against it.
        paged.currentStep = 1;
        bar->value(d.dragged);
        paged.UpdateScrollRect();
        EXPECT_EQ(paged.currentStep, d.page) << d.dragged;
        StepSeconds(3);
        // The bar settles on the page's own place, such as 0.5 for page 2, and not where the drag
        // left it.
        EXPECT_NEAR(bar->value(), 0.25f * float(d.page), 1e-5);
    }
}

}  // namespace
}  // namespace gameui_test
