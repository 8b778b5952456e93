#pragma once
// Fixture of the game UI suites: every type registered, a 1280 x 720 screen, the UI system with a
// scripted pointer, and builders for canvases, rects and a main camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace gameui_test {

using namespace platform;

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

inline std::string FixtureRoot() {
    std::string root = "tests/fixtures/game-ui";
    if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
    return root;
}

class GameUiTest : public platform::testing::EngineTest {
protected:
    GameUiTest() {
        Game::RegisterAllTypes(TypeRegistry::Global());
        Screen::SetSize(1280, 720);
        ui = &UiSystem::Install(engine());
        InputSystem::Install(engine()).SetSource(&pointer);
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas") {
        GameObject& g = CreateObject(name);
        g.AddComponent<RectTransform>();
        return g.AddComponent<Canvas>();
    }

    RectTransform& MakeRect(Transform& parent, const std::string& name, Vector2 anchoredPosition = {0, 0},
                            Vector2 sizeDelta = {100, 100}, bool active = true) {
        GameObject& g = CreateObject(name, &parent);
        g.SetActive(active);
        auto& rect = g.AddComponent<RectTransform>();
        rect.sizeDelta(sizeDelta);
        rect.anchoredPosition(anchoredPosition);
        return rect;
    }

    // A perspective camera tagged "MainCamera" at the origin, looking along +Z.
    Camera& MakeMainCamera() {
        GameObject& g = CreateObject("Main Camera");
        g.tag("MainCamera");
        return g.AddComponent<Camera>();
    }

    void Click(Vector2 at) {
        pointer.position = at;
        pointer.held = true;
        Step();
        pointer.held = false;
        Step();
    }

    UiSystem* ui = nullptr;
    ScriptedPointer pointer;
};

}  // namespace gameui_test
