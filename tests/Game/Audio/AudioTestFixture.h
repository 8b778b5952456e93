#pragma once
// Fixture of the sound suites: every type registered, the audio model on the engine's clock, a
// 1280 x 720 screen with the UI event system fed by a scripted pointer, and builders for clips and
// buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace audio_test {

using namespace platform;

class AudioTest : public platform::testing::EngineTest {
protected:
    AudioTest() {
        Game::RegisterAllTypes(TypeRegistry::Global());
        engine().AddSystem<AudioSystem>();
        Screen::SetSize(1280, 720);
        UiSystem::Install(engine());
        InputSystem::Install(engine()).SetSource(&input);
    }

    // A silent mono clip lasting `seconds` at 1000 frames per second.
    AudioClip& MakeClip(double seconds, const std::string& name = "clip") {
        auto& clip = engine().CreateAsset<AudioClip>();
        clip.name(name);
        clip.SetData(1, 1000, std::vector<float>(std::size_t(seconds * 1000.0 + 0.5), 0.0f));
        return clip;
    }

    Canvas& MakeCanvas() {
        GameObject& g = CreateObject("Canvas");
        g.AddComponent<RectTransform>();
        return g.AddComponent<Canvas>();
    }

    // A 200 x 100 button whose centre lies `offset` pixels from the screen's centre.
    Button& MakeButton(Transform& parent, const std::string& name, Vector2 offset = {0, 0}) {
        GameObject& g = CreateObject(name, &parent);
        auto& rect = g.AddComponent<RectTransform>();
        rect.sizeDelta({200, 100});
        rect.anchoredPosition(offset);
        g.AddComponent<Image>();
        return g.AddComponent<Button>();
    }

    // Clicks at a point `offset` pixels from the screen's centre and runs the frame that delivers it.
    void ClickAt(Vector2 offset = {0, 0}) {
        input.ClickAt(Vector2(640, 360) + offset);
        Step();
    }

    ScriptedInputSource input;
};

}  // namespace audio_test
