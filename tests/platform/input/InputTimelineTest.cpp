// Timelines authored in JSON or in code, played through the input system.
#include <fstream>

#include "platform/input/InputFileError.h"
#include "platform/input/ReplayInputSource.h"
#include "tests/platform/input/InputTestSupport.h"

namespace platform::testing {
namespace {

// A suite of its own: TempFile puts the suite and test names into its folder name, so files of
// other suites stay apart.
class InputTimelineTest : public InputTest {};

// Frames 2 and 5 have no entry and so bring no change: axes and held buttons carry over them. The
// pointer release in frame 4 gives no position and leaves the one from frame 3. An array, as for
// Fire1 in frame 4, lists several actions in order within one frame.
constexpr const char* kTimeline = R"({  // comments are allowed
  "version": 1,
  "description": "strafe, fire a burst, tap a button on screen, then leave",
  "frames": [
    {"frame": 0, "axes": {"Horizontal": 1, "Mouse X": 0.25}, "buttons": {"Fire1": "press"}},
    {"frame": 1, "axes": {"Mouse X": 0}},
    {"frame": 3, "buttons": {"Fire1": "release", "Boost": "click"},
     "pointer": {"position": [640, 360.5], "action": "press"}},
    {"frame": 4, "pointer": {"action": "release"}, "buttons": {"Fire1": ["press", "release"]}},
    {"frame": 6, "back": "click", "axes": {"Horizontal": -0.5}}
  ]
})";

TEST_F(InputTimelineTest, JsonTimelinePlaysFrameByFrame) {
    input.Play(InputTimeline::Parse(kTimeline));
    struct Expect {
        float horizontal, mouseX;
        ButtonState fire, boost;
        bool pointerDown, pointerUp, backDown;
    };
    // One row per Step, with the button states as held, down, up and `{}` for all false. The
    // timeline ends at frame 6; the eighth row checks that the back edge is gone by then and that
    // Horizontal keeps -0.5.
    const std::vector<Expect> frames = {
        {1, 0.25f, {true, true, false}, {}, false, false, false},
        {1, 0, {true, false, false}, {}, false, false, false},
        {1, 0, {true, false, false}, {}, false, false, false},
        {1, 0, {false, false, true}, {false, true, true}, true, false, false},
        {1, 0, {false, true, true}, {}, false, true, false},
        {1, 0, {}, {}, false, false, false},
        {-0.5f, 0, {}, {}, false, false, true},
        {-0.5f, 0, {}, {}, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Step();
        const Expect& e = frames[i];
        EXPECT_EQ(Input::GetAxis("Horizontal"), e.horizontal) << "frame " << i;
        EXPECT_EQ(Input::GetAxis("Mouse X"), e.mouseX) << "frame " << i;
        EXPECT_EQ(system.GetButtonState("Fire1"), e.fire) << "frame " << i;
        EXPECT_EQ(system.GetButtonState("Boost"), e.boost) << "frame " << i;
        EXPECT_EQ(Input::pointer().down, e.pointerDown) << "frame " << i;
        EXPECT_EQ(Input::pointer().up, e.pointerUp) << "frame " << i;
        EXPECT_EQ(Input::GetBackKeyDown(), e.backDown) << "frame " << i;
        // Nothing has placed the pointer before frame 3, so its position is checked from there on.
        if (i >= 3) {
            EXPECT_EQ(Input::pointer().position, glm::vec2(640, 360.5f)) << "frame " << i;
        }
    }
    EXPECT_TRUE(input.finished());
}

TEST_F(InputTimelineTest, CodeCallsMixWithTheTimeline) {
    InputTimeline t;
    t.At(2).Release("Fire1");
    t.At(0).SetAxis("Vertical", 1);  // entries stay ordered whatever the order they were made in
    input.Play(std::move(t));
    input.Press("Fire1");  // counts for the next frame, before its timeline entry
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Step();
    // Set before the third Step, which plays timeline frame 2, so this call and the entry's
    // release land in the same frame.
    input.SetAxis("Vertical", 0.5f);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

TEST_F(InputTimelineTest, JsonRoundTripKeepsEveryEntry) {
    InputTimeline t;
    // The quotes and the tab in the name need escaping in JSON, and 0.1f and -3e-7f must be
    // written with enough digits to parse back to the same floats.
    t.At(0)
        .SetAxis("Mouse X", 0.1f)
        .SetAxis("Odd \"name\"/~\t", -3e-7f)
        .Press("Fire1")
        .PointerAt({0.5f, 719});
    t.At(7).Click("Fire1").ClickPointer().TapBack();
    t.At(8).Release("Fire1").Press("Fire1").Release("Fire1");
    t.At(9);  // an empty entry still marks the length
    const InputTimeline back = InputTimeline::Parse(t.ToJson());
    EXPECT_EQ(back, t);
    // Length is the last frame number plus one, here 9 + 1.
    EXPECT_EQ(back.length(), 10);

    const auto path = TempFile("timeline.json");
    t.Save(path);
    EXPECT_EQ(InputTimeline::Load(path), t);
    ReplayInputSource replay(path);
    EXPECT_EQ(replay.length(), 10);
}

TEST_F(InputTimelineTest, DuplicateFrameEntriesMergeInFileOrder) {
    const auto t = InputTimeline::Parse(R"({"frames": [
        {"frame": 5, "buttons": {"A": "press"}},
        {"frame": 1, "axes": {"H": 1}},
        {"frame": 5, "buttons": {"A": "release"}, "axes": {"H": 2}}]})");
    // Three entries become two, sorted by frame number: 1, then 5 with the press followed by the
    // release.
    ASSERT_EQ(t.frames().size(), 2u);
    EXPECT_EQ(t.frames()[0].frame, 1);
    EXPECT_EQ(t.frames()[1].buttons.at(0).actions,
              (std::vector<KeyAction>{KeyAction::Press, KeyAction::Release}));
    EXPECT_EQ(t.frames()[1].axes.at(0).value, 2.0f);
}

TEST_F(InputTimelineTest, NegativeFrameInCodeIsRefused) {
    InputTimeline t;
    EXPECT_THROW(t.At(-1), std::invalid_argument);
}

}  // namespace
}  // namespace platform::testing
