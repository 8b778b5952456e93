#pragma once
// An engine with an AudioSystem, and clips made in code.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestEngine.h"

namespace audiotest {

class AudioTest : public platform::testing::EngineTest {
protected:
    AudioTest() : audio(engine().AddSystem<platform::AudioSystem>()) {}

    // A mono clip of `seconds` at 1000 Hz.
    platform::AudioClip& Clip(double seconds) {
        auto& clip = engine().CreateAsset<platform::AudioClip>();
        clip.SetData(1, 1000, std::vector<float>(std::size_t(seconds * 1000), 0.25f));
        return clip;
    }
    platform::AudioSource& Source(platform::AudioClip& clip, bool playOnAwake = false) {
        // Set up while inactive, as loaded content would be, then enabled.
        auto& g = CreateObject("speaker");
        g.SetActive(false);
        auto& s = g.AddComponent<platform::AudioSource>();
        s.playOnAwake(playOnAwake);
        s.clip(clip);
        g.SetActive(true);
        return s;
    }

    platform::AudioSystem& audio;
};

}  // namespace audiotest
