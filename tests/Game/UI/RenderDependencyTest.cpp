// Component dependencies on UI and render components find their partners like the others.
#include "Game/RenderDependencies.h"
#include "Game/TextSetterDependency.h"
#include "Game/UI/TextSetter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::ComponentDependencySource;

// Resolves dependencies against a parent and child that both carry an Image, so a search that
// starts in the wrong place returns the wrong partner instead of nothing. The component passed to
// Resolve is the owner, and the source given at construction decides where the search goes from
// there.
TEST_F(GameUiTest, UiAndRenderDependenciesResolveRelativeToTheirOwner) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas.transform(), "Parent");
    RectTransform& child = MakeRect(parent.transform(), "Child");
    auto& parentImage = parent.gameObject().AddComponent<Image>();
    auto& childImage = child.gameObject().AddComponent<Image>();
    auto& slider = child.gameObject().AddComponent<Slider>();
    auto& setter = child.gameObject().AddComponent<Game::UI::TextSetter>();
    auto& renderer = parent.gameObject().AddComponent<MeshRenderer>();

    Game::ImageDependency inChildren(ComponentDependencySource::Child);
    // The owner's own object has an Image too, yet the child's must be returned.
    EXPECT_EQ(inChildren.Resolve(&parentImage).get(), &childImage);
    Game::ImageDependency inParents(ComponentDependencySource::Parent);
    // The mirror case: the slider's object has an Image, but the parent's is wanted.
    EXPECT_EQ(inParents.Resolve(&slider).get(), &parentImage);
    Game::RectTransformDependency own;
    // Without a source the owner's own object is searched, hence the child's rect.
    EXPECT_EQ(own.Resolve(&slider).get(), &child);
    Game::SliderDependency sliderDependency;
    EXPECT_EQ(sliderDependency.Resolve(&childImage).get(), &slider);
    Game::TextSetterDependency setterDependency;
    EXPECT_EQ(setterDependency.Resolve(&slider).get(), &setter);
    Game::RendererDependency rendererDependency(ComponentDependencySource::Parent);
    EXPECT_EQ(rendererDependency.Resolve(&slider).get(), &renderer);
    Game::TextDependency none;
    // A partner that is missing resolves to null.
    EXPECT_EQ(none.Resolve(&slider).get(), nullptr);
    setter.SetText(5);  // a setter without a label does nothing
}

}  // namespace
}  // namespace gameui_test
