/*
 * Gives UI tests a ready engine, builders for canvases and rects, and a pointer driven by hand.
 * The constructor registers the types, sets the screen size, then installs the UI and input
 * systems, with the fixture's own pointer as input source. Pointer helpers change that shared
 * pointer first and then run a frame, which reads it.
 */
#include "UiTestSupport.h"

#include <cstdlib>

#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/support/AllocationCounter.h"

namespace uitest {

std::uint64_t AllocationCount() {
    return platform::testing::AllocationCount();
}

std::filesystem::path FixtureRoot() {
    // Without the variable, the path is taken from the working directory, so the tests must then
    // be started from the source root.
    const char* source = std::getenv("DS_SOURCE_DIR");
    std::filesystem::path base = source ? std::filesystem::path(source) : std::filesystem::current_path();
    return base / "tests" / "fixtures" / "ui";
}

UiTest::UiTest() {
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    registry.Register<ClickCounter, Behaviour>("UiTest.ClickCounter").Method<&ClickCounter::Count>("Count");
    Screen::SetSize(1280, 720);
    ui = &UiSystem::Install(engine());
    InputSystem::Install(engine()).SetSource(&pointer);
}

Canvas& UiTest::MakeCanvas(const std::string& name) {
    GameObject& g = CreateObject(name);
    // Tests fetch this rect from the canvas object to read the root size.
    g.AddComponent<RectTransform>();
    return g.AddComponent<Canvas>();
}

RectTransform& UiTest::MakeRect(Component& parent, const std::string& name, Vector2 anchorMin,
                                Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                                Vector2 sizeDelta) {
    GameObject& g = CreateObject(name, &parent.transform());
    auto& rect = g.AddComponent<RectTransform>();
    rect.anchorMin(anchorMin);
    rect.anchorMax(anchorMax);
    rect.pivot(pivot);
    rect.sizeDelta(sizeDelta);
    rect.anchoredPosition(anchoredPosition);
    return rect;
}

void UiTest::Press(Vector2 at) {
    pointer.position = at;
    pointer.held = true;
    Step();
}

void UiTest::MoveTo(Vector2 at) {
    pointer.position = at;
    Step();
}

void UiTest::Release(Vector2 at) {
    pointer.position = at;
    // Position and state change together, so the release is seen at the new point.
    pointer.held = false;
    Step();
}

}  // namespace uitest
