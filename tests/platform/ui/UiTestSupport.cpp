#include "UiTestSupport.h"

#include <cstdlib>
#include <new>

#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/ui/RegisterUiTypes.h"

namespace {
thread_local std::uint64_t allocations = 0;
}  // namespace

// Counting replacements of the global allocation functions (this test executable only).
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace uitest {

std::uint64_t AllocationCount() {
    return allocations;
}

std::filesystem::path FixtureRoot() {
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
    pointer.held = false;
    Step();
}

}  // namespace uitest
