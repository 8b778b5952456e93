#pragma once
// The UI test fixture: an engine with the UI system and a scripted pointer, a 1280 x 720 screen, and
// helpers that build canvases and rects in code.
#include <filesystem>
#include <string>

#include "platform/input/InputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace uitest {

using namespace platform;

// Counts clicks; content binds its Count method.
class ClickCounter : public Behaviour {
public:
    void Count() { ++count; }
    int count = 0;
};

// A pointer the test moves, presses and releases between frames.
class ScriptedPointer : public InputSource {
public:
    void Fill(InputFrame& frame) override {
        frame.pointer.position = position;
        frame.pointer.key.held = held;
    }
    Vector2 position{0, 0};
    bool held = false;
};

// Heap allocations made on this thread since the process started (counted by this suite's operator new).
std::uint64_t AllocationCount();

std::filesystem::path FixtureRoot();

class UiTest : public platform::testing::EngineTest {
protected:
    UiTest();

    Canvas& MakeCanvas(const std::string& name = "Canvas");
    // A child rect under `parent` (a canvas or another rect).
    RectTransform& MakeRect(Component& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    RectTransform& MakeRect(Component& parent, const std::string& name, Vector2 anchoredPosition,
                            Vector2 sizeDelta) {
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, sizeDelta);
    }

    // Pointer steps: each runs one frame.
    void Press(Vector2 at);
    void MoveTo(Vector2 at);
    void Release(Vector2 at);
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    UiSystem* ui = nullptr;
    ScriptedPointer pointer;
};

}  // namespace uitest
