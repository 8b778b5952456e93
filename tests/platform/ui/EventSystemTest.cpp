// The pointer through the event system: clicks on authored buttons, the topmost rule, elements that
// must get nothing, drags on sliders, scroll bars and scroll views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace uitest {
namespace {

// A game-side listener next to a button, as button sounds are.
class PointerProbe : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    int downs = 0, clicks = 0;
};

class EventSystemTest : public UiTest {
protected:
    // A button with an image; clicks are counted in `clicks[name]`.
    Button& MakeButton(Component& parent, const std::string& name, Vector2 position, Vector2 size) {
        RectTransform& rect = MakeRect(parent, name, position, size);
        rect.gameObject().AddComponent<Image>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.onClick().AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    std::vector<std::string> clicked;
};

GameObject* FindRoot(Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.rootAt(i).name() == name) return &scene.rootAt(i);
    return nullptr;
}

TEST_F(EventSystemTest, AClickOnAnAuthoredButtonRunsItsListenerOnce) {
    Screen::SetSize(2560, 1440);
    SceneManager& sm = SceneManager::Install(engine(), FixtureRoot());
    Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    auto* counter = FindRoot(*scene, "Listener")->GetComponent<ClickCounter>();
    GameObject& play = FindRoot(*scene, "Canvas")->childAt(0);
    Step();

    // Scaled by 2 from the 1280 x 720 reference: 400 x 160 pixels, 200 pixels below the centre.
    Rect r = play.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(r.x, 1080);
    EXPECT_FLOAT_EQ(r.y, 440);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 160);
    auto* label = play.childAt(0).GetComponent<Text>();
    EXPECT_EQ(label->fontName(), "DejaVu Sans");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_NE(play.GetComponent<Image>()->sprite(), nullptr);

    Vector2 point;
    ASSERT_TRUE(ui->FindClickPoint(play, point));
    Click({1470, 520});  // on the label, inside the button's right edge
    EXPECT_EQ(counter->count, 1);
    Step(5);
    EXPECT_EQ(counter->count, 1);
    Click({1490, 520});  // just outside
    EXPECT_EQ(counter->count, 1);
    // Press and release inside one frame is a click too.
    ui->ProcessPointer(point, true, false, true);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(EventSystemTest, UnknownSpriteOrFontIsAContentErrorWithFileAndPath) {
    SceneManager& sm = SceneManager::Install(engine(), FixtureRoot());
    std::vector<std::string> lines;
    sm.database().SetErrorReporter([&](const ContentError& e) { lines.push_back(e.ToString()); });
    EXPECT_EQ(sm.LoadScene(1), nullptr);
    EXPECT_EQ(sm.LoadScene(2), nullptr);
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(
        lines[0].find("scenes/UnknownSprite.scene.json: /objects/0/children/0/components/1/fields/sprite"),
        std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("scenes/UnknownFont.scene.json: /objects/0/children/0/components/1/fields/font"),
              std::string::npos)
        << lines[1];
    ExpectErrors();
}

TEST_F(EventSystemTest, TheTopmostElementGetsTheClick) {
    Canvas& low = MakeCanvas("Low");
    Canvas& high = MakeCanvas("High");
    high.sortingOrder(5);
    low.sortingOrder(1);
    MakeButton(high, "high", {0, 0}, {100, 100});
    MakeButton(low, "low", {0, 0}, {300, 300});
    // Later siblings above earlier ones, children above their parent.
    Button& first = MakeButton(low, "first", {300, 0}, {100, 100});
    MakeButton(low, "second", {380, 0}, {100, 100});
    MakeButton(first, "child", {0, 0}, {20, 20});

    Click({640, 360});
    Click({640 + 120, 360});  // only under "low"
    Click({640 + 260, 360});  // "first" alone
    Click({640 + 300, 360});  // "child" on "first"
    Click({640 + 340, 360});  // "first" and "second" overlap
    EXPECT_EQ(clicked, (std::vector<std::string>{"high", "low", "first", "child", "second"}));

    high.sortingOrder(0);
    Click({640, 360});
    EXPECT_EQ(clicked.back(), "low");
}

TEST_F(EventSystemTest, HiddenBlockedAndNonInteractableElementsGetNothing) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "button", {0, 0}, {100, 100});
    const Vector2 at{640, 360};

    button.interactable(false);
    Click(at);
    button.interactable(true);

    button.enabled(false);
    Click(at);
    button.enabled(true);

    button.gameObject().SetActive(false);
    Click(at);
    button.gameObject().SetActive(true);

    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable(false);
    Click(at);
    group.interactable(true);

    // A panel over the button catches the pointer...
    RectTransform& cover = MakeRect(canvas, "cover", {0, 0}, {200, 200});
    auto& coverImage = cover.gameObject().AddComponent<Image>();
    Click(at);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(ui->FindClickTarget(at), nullptr);

    // ...unless it is not a raycast target, or its group lets raycasts through.
    coverImage.raycastTarget(false);
    Click(at);
    coverImage.raycastTarget(true);
    cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts(false);
    Click(at);
    EXPECT_EQ(clicked, (std::vector<std::string>{"button", "button"}));
}

TEST_F(EventSystemTest, OnePressGivesAtMostOneClickOnThePressedElement) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas, "a", {-100, 0}, {100, 100});
    MakeButton(canvas, "b", {100, 0}, {100, 100});
    Press({540, 360});
    Release({740, 360});  // released over another button
    EXPECT_TRUE(clicked.empty());
    Press({540, 360});
    MoveTo({740, 360});
    MoveTo({545, 360});  // back over the pressed one
    Release({545, 360});
    Step(3);
    EXPECT_EQ(clicked, (std::vector<std::string>{"a"}));
}

TEST_F(EventSystemTest, OtherHandlersOnTheElementHearTheSameEvents) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "button", {0, 0}, {100, 100});
    auto& probe = button.gameObject().AddComponent<PointerProbe>();
    Click({640, 360});
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.clicks, 1);
    button.interactable(false);
    Click({640, 360});
    EXPECT_EQ(probe.clicks, 1);
    button.interactable(true);

    // The pressed element goes away before the release: nothing is sent to it, nothing breaks.
    Press({640, 360});
    EXPECT_EQ(probe.downs, 2);
    Destroy(button.gameObject());
    Step();
    Release({640, 360});
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(EventSystemTest, DraggingMovesASliderAndAScrollbar) {
    Canvas& canvas = MakeCanvas();
    RectTransform& area = MakeRect(canvas, "Slider", {0, 100}, {200, 20});
    area.gameObject().AddComponent<Image>();
    auto& slider = area.gameObject().AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });

    Press({590, 460});  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    MoveTo({594, 460});  // a slider follows even small moves
    EXPECT_FLOAT_EQ(slider.value(), 0.27f);
    MoveTo({700, 470});
    MoveTo({900, 470});  // past the end
    Release({900, 470});
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(values.size(), 4u);

    RectTransform& track = MakeRect(canvas, "Track", {0, -100}, {200, 20});
    RectTransform& thumb = MakeRect(track, "Thumb", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    thumb.gameObject().AddComponent<Image>();
    auto& bar = track.gameObject().AddComponent<Scrollbar>();
    bar.handleRect(&thumb);
    bar.size(0.2f);
    // The thumb spans 540..580; 160 pixels of travel.
    Press({560, 260});
    MoveTo({600, 260});
    MoveTo({640, 260});
    Release({640, 260});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
}

TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    Canvas& canvas = MakeCanvas();
    RectTransform& view = MakeRect(canvas, "View", {0, 0}, {200, 200});
    view.gameObject().AddComponent<Image>();
    // A 600-pixel tall column, its top at the view's top.
    RectTransform& content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    Button& item = MakeButton(content, "item", {0, -50}, {180, 80});
    item.GetComponent<RectTransform>()->anchorMin({0.5f, 1});
    item.GetComponent<RectTransform>()->anchorMax({0.5f, 1});
    RectTransform& track = MakeRect(canvas, "Bar", {110, 0}, {20, 200});
    auto& bar = track.gameObject().AddComponent<Scrollbar>();
    bar.direction(ScrollbarDirection::BottomToTop);
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content(&content);
    scroll.horizontal(false);
    scroll.verticalScrollbar(&bar);
    std::vector<float> positions;
    scroll.onValueChanged().AddListener([&](Vector3 v) { positions.push_back(v.y); });
    Step();
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_NEAR(bar.size(), 1.0f / 3.0f, 1e-5f);

    // Drag the list up by 200 pixels, starting on the item.
    Press({640, 410});
    MoveTo({640, 450});
    MoveTo({640, 610});
    Release({640, 610});
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.5f, 1e-4f);

    // Far past the end: the content stops at its bottom.
    Press({640, 300});
    MoveTo({640, 1000});
    Release({640, 1000});
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f);

    // The bar scrolls the view too.
    bar.value(1.0f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f, 1e-4f);

    // A tap on the item without moving still clicks it.
    Click({640, 410});
    EXPECT_EQ(clicked, (std::vector<std::string>{"item"}));
}

}  // namespace
}  // namespace uitest
