// A recorded run replays to exactly the same per-frame state.
#include <bit>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/input/InputRecorder.h"
#include "platform/input/ReplayInputSource.h"
#include "tests/platform/input/InputTestSupport.h"

namespace platform::testing {
namespace {

// The order matters to RandomFrame: indices 0 to 3 are driven as axes, 4 to 6 as buttons, and the
// last is never driven. Snapshots read every name both as an axis and as a button. The quotes and
// newline in the seventh name exercise the escaping in the file.
const std::vector<std::string> kNames = {"Mouse X", "Mouse Y", "Horizontal",       "Vertical",
                                         "Fire1",   "Missile", "Odd \"name\"\n/~", "Unused"};

class RecordReplayTest : public InputTest {
protected:
    // A finite float from random bits: denormals, huge and tiny values, negative zero.
    static float AnyFloat(std::mt19937& rng) {
        // Draws again on infinity and NaN, which the input system reads as zero. They make up 1 in
        // 256 bit patterns, so the loop rarely repeats.
        for (;;) {
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            if (std::isfinite(f)) return f;
        }
    }

    // Drives `input` with random code calls for one frame.
    static void RandomFrame(std::mt19937& rng, ScriptedInputSource& in) {
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Eight edge values, matching pick(8) below. They include the smallest denormal, the
        // largest finite float and -0.0f, which equals 0.0f but differs in the bits the snapshots
        // compare.
        const float values[] = {0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 1e-45f, 3.4028235e38f, -0.0f};
        for (int i = 0; i < 4; ++i)
            if (pick(3) == 0) in.SetAxis(kNames[i], pick(2) ? values[pick(8)] : AnyFloat(rng));
        for (int i = 4; i < 7; ++i) {
            switch (pick(8)) {
                case 0:
                    in.Press(kNames[i]);
                    break;
                case 1:
                    in.Release(kNames[i]);
                    break;
                case 2:
                    in.Click(kNames[i]);
                    break;
                case 3:
                    // For a held button this gives both edges while it ends held; for a released
                    // one the release does nothing and only the down edge remains.
                    in.Release(kNames[i]);
                    in.Press(kNames[i]);
                    break;
                default:
                    break;
            }
        }
        // The braces evaluate left to right, so the two draws keep a fixed order for a given seed.
        if (pick(4) == 0) in.SetPointer({AnyFloat(rng), static_cast<float>(pick(720)) + 0.5f});
        switch (pick(6)) {
            case 0:
                in.PressPointer();
                break;
            case 1:
                in.ReleasePointer();
                break;
            case 2:
                in.ClickPointer();
                break;
            default:
                break;
        }
        if (pick(20) == 0) in.TapBack();
    }

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(RecordReplayTest, RecordedRunReplaysToTheSameStateEveryFrame) {
    const auto path = TempFile("run.json");
    std::vector<InputSnapshot> recorded;
    {
        // The recorder passes on what `input` reports and notes each frame. It lives in its own
        // block because the file is read right after and must be finished by then.
        InputRecorder recorder(&input, path);
        system.SetSource(&recorder);
        std::mt19937 rng(1234);
        for (int frame = 0; frame < 400; ++frame) {
            RandomFrame(rng, input);
            Step();
            recorded.push_back(InputSnapshot::Take(system, kNames));
        }
        for (int frame = 0; frame < 5; ++frame) {  // quiet frames at the end still count
            Step();
            recorded.push_back(InputSnapshot::Take(system, kNames));
        }
        // Detached before the recorder goes out of scope, since the system holds a pointer to it.
        system.SetSource(nullptr);
        EXPECT_EQ(recorder.framesRecorded(), 405);
    }

    ReplayInputSource replay(path);
    EXPECT_EQ(replay.length(), 405);
    // A second system starts with nothing held, so no state of the recorded run can leak into the
    // comparison. It is driven by OnInput directly, one call per frame, without stepping the
    // engine.
    InputSystem fresh(engine());
    fresh.SetSource(&replay);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        fresh.OnInput();
        ASSERT_EQ(InputSnapshot::Take(fresh, kNames), recorded[i]) << "frame " << i;
    }
    EXPECT_TRUE(replay.finished());

    // Recording the replay writes the same file again.
    const auto again = TempFile("again.json");
    {
        ReplayInputSource second(path);
        InputRecorder recorder(&second, again);
        InputFrame frame;
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            // Here the recorder is filled without a system, so the test clears the frame itself
            // before each of the 405 calls.
            frame.Clear();
            recorder.Fill(frame);
        }
    }
    EXPECT_EQ(Read(again), Read(path));
}

TEST_F(RecordReplayTest, RecordingIsReadableAndHoldsOnlyChanges) {
    const auto path = TempFile("small.json");
    {
        InputRecorder recorder(&input, path);
        system.SetSource(&recorder);
        input.SetAxis("Horizontal", 0.5f);
        input.Press("Fire1");
        Step();
        Step();
        input.Release("Fire1");
        input.ClickAt({10, 20.25f});
        Step();
        Step();
        system.SetSource(nullptr);
    }
    // Four steps were recorded. Frame 1 changed nothing and is left out; frame 3 changed nothing
    // either but is the last, so a bare entry keeps the length at 4.
    EXPECT_EQ(Read(path),
              "{\n  \"version\": 1,\n  \"frames\": [\n"
              "    {\"frame\": 0, \"axes\": {\"Horizontal\": 0.5}, \"buttons\": {\"Fire1\": \"press\"}},\n"
              "    {\"frame\": 2, \"buttons\": {\"Fire1\": \"release\"}, "
              "\"pointer\": {\"position\": [10, 20.25], \"action\": \"click\"}},\n"
              "    {\"frame\": 3}\n  ]\n}\n");

    // A last frame with changes is not written twice; an empty run is an empty timeline.
    const auto one = TempFile("one.json");
    {
        // A new source, because `input` still has Horizontal at 0.5 from the run above, which
        // would add an axis to frame 0.
        ScriptedInputSource fresh;
        InputRecorder recorder(&fresh, one);
        fresh.Press("Fire1");
        InputFrame frame;
        recorder.Fill(frame);
    }
    EXPECT_EQ(Read(one),
              "{\n  \"version\": 1,\n  \"frames\": [\n    {\"frame\": 0, \"buttons\": {\"Fire1\": "
              "\"press\"}}\n  ]\n}\n");
    const auto none = TempFile("none.json");
    { InputRecorder recorder(&input, none); }
    EXPECT_TRUE(InputTimeline::Load(none).empty());
}

TEST_F(RecordReplayTest, EdgesFromAHeldOnlySourceSurviveTheRecording) {
    // A device-like source that reports raw samples, including a press that did not last the frame.
    struct Raw final : InputSource {
        std::vector<KeySample> samples;
        std::size_t i = 0;
        void Fill(InputFrame& f) override {
            if (i < samples.size()) f.SetButton("Fire1", samples[i++]);
        }
    } raw;
    // Left-out members are false. Held state alone could not rebuild these edges: the fourth
    // sample starts released and ends held with both edges, which takes press, release, press; the
    // fifth starts held and takes release, press, release.
    raw.samples = {{true}, {true}, {false, true, false}, {true, false, true}, {false, true, true}, {}};
    const auto path = TempFile("raw.json");
    std::vector<ButtonState> recorded;
    {
        InputRecorder recorder(&raw, path);
        system.SetSource(&recorder);
        for (std::size_t i = 0; i < raw.samples.size(); ++i) {
            Step();
            recorded.push_back(system.GetButtonState("Fire1"));
        }
        system.SetSource(nullptr);
    }
    ReplayInputSource replay(path);
    InputSystem fresh(engine());
    fresh.SetSource(&replay);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        fresh.OnInput();
        EXPECT_EQ(fresh.GetButtonState("Fire1"), recorded[i]) << "frame " << i;
    }
}

}  // namespace
}  // namespace platform::testing
