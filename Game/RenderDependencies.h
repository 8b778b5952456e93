/*
 * Binds the ComponentDependecy template to concrete render and UI component types, giving each a
 * named class whose constructor passes the chosen source to the base. Two macros set near the top
 * decide which classes exist, so code that uses one of them can test the same macro.
 */
#pragma once
// Component dependencies on render and UI components: renderers, and the UI's rect, image, text,
// button and slider. Available when the render and UI modules are built.
#include "Game/ComponentDependecy.h"

#if defined(DS_HAS_RENDER) && __has_include("platform/render/MeshRenderer.h")
// Defined together with the includes, so the classes below are compiled only when their component
// headers were pulled in. The check looks for MeshRenderer.h alone; Renderer.h has to be present
// along with it.
#define GAME_HAS_RENDER_DEPENDENCIES 1
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#endif

#if defined(DS_HAS_UI) && __has_include("platform/ui/RectTransform.h")
// Independent of the render macro: either group can exist without the other, and with neither the
// namespace is empty. Only RectTransform.h is looked for, and the other four headers must
// accompany it.
#define GAME_HAS_UI_DEPENDENCIES 1
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#endif

namespace Game {

#if defined(GAME_HAS_RENDER_DEPENDENCIES)
class RendererDependency : public ComponentDependecy<platform::Renderer> {
public:
    // Explicit, so a bare source value does not silently convert into a dependency. Without an
    // argument the source is Self.
    explicit RendererDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class MeshRendererDependency : public ComponentDependecy<platform::MeshRenderer> {
public:
    explicit MeshRendererDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

// No header named after this component is included here, so its declaration has to arrive through
// one of the headers above.
class SkinnedMeshRendererDependency : public ComponentDependecy<platform::SkinnedMeshRenderer> {
public:
    explicit SkinnedMeshRendererDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

#if defined(GAME_HAS_UI_DEPENDENCIES)
class RectTransformDependency : public ComponentDependecy<platform::RectTransform> {
public:
    explicit RectTransformDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class ImageDependency : public ComponentDependecy<platform::Image> {
public:
    explicit ImageDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class TextDependency : public ComponentDependecy<platform::Text> {
public:
    explicit TextDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class ButtonDependency : public ComponentDependecy<platform::Button> {
public:
    explicit ButtonDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

// Another UI dependency follows this pattern: its header goes under the UI check at the top and
// its class inside this block.
class SliderDependency : public ComponentDependecy<platform::Slider> {
public:
    explicit SliderDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

}  // namespace Game
