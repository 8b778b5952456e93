#pragma once
// The sequencer fixture: an engine on 0.1 s frames with the sequencer, UI, render, navigation and
// video types registered, and helpers that build cutscenes and directors in code.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sequencer/Sequencer.h"
#include "tests/support/TestEngine.h"

namespace seqtest {

using namespace platform;

std::filesystem::path FixtureRoot();

class SequencerTest : public platform::testing::EngineTest {
protected:
    SequencerTest();
    // Drops the directors' code listeners first: the engine tears down after the test's locals and
    // this fixture's members are gone, and disabling a playing director raises `stopped`.
    void TearDown() override;

    CutsceneAsset& MakeCutscene(float duration = 0.0f);
    // A director on its own object, not playing on awake, with the given wrap mode.
    PlayableDirector& MakeDirector(CutsceneAsset& cutscene, DirectorWrapMode wrap = DirectorWrapMode::None);
    // Records "played", "paused", "stopped" and "signal:<name>" in `events`.
    void Record(PlayableDirector& director);
    std::vector<std::string> Take();

    template <class Clip>
    static Clip MakeClip(float start, float duration, Ease ease = Ease::Linear) {
        Clip c;
        c.start = start;
        c.duration = duration;
        c.ease = ease;
        return c;
    }
    template <class Clip>
    static CutsceneTrack<Clip>& AddTrack(std::vector<CutsceneTrack<Clip>>& tracks, std::string binding,
                                         std::vector<Clip> clips) {
        CutsceneTrack<Clip>& t = tracks.emplace_back();
        t.name = binding.empty() ? "track" : binding;
        t.binding = std::move(binding);
        t.clips = std::move(clips);
        return t;
    }

    std::vector<std::string> events;
};

}  // namespace seqtest
