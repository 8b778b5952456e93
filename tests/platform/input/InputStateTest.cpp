// Per-frame button, axis, pointer and back-key state as the game and the UI read it.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Behaviour.h"
#include "tests/platform/input/InputTestSupport.h"

namespace platform::testing {
namespace {

// A source that reports whatever the test puts in `next`, as a device backend would.
class RawSource final : public InputSource {
public:
    // Runs inside Step, when the system asks its source for the frame; while it is empty, nothing
    // is reported.
    std::function<void(InputFrame&)> next;
    void Fill(InputFrame& frame) override {
        if (next) next(frame);
    }
};

// InputTest installs the system and makes `input` its source. Once a test calls SetSource with
// another one, calls on `input` no longer reach the system.
class InputStateTest : public InputTest {};

TEST_F(InputStateTest, ButtonEdgesFollowCodeActionsFrameByFrame) {
    enum Act { kPress, kRelease, kClick };
    struct Frame {
        std::vector<Act> acts;
        ButtonState expected;
    };
    // Expected values are held, down, up. The rows run in order on one button, so each result
    // depends on the held state left by the row before. In the eighth row Fire1 starts held, is
    // released and pressed again, and so ends held with both edges set. The last row releases a
    // button that is already up, which gives no up edge.
    const std::vector<Frame> steps = {
        {{kPress}, {true, true, false}},
        {{}, {true, false, false}},
        {{kRelease}, {false, false, true}},
        {{}, {false, false, false}},
        {{kClick}, {false, true, true}},  // press and release inside one frame
        {{}, {false, false, false}},
        {{kPress}, {true, true, false}},
        {{kRelease, kPress}, {true, true, true}},  // released and pressed again between frames
        {{kPress}, {true, false, false}},          // pressing a held button changes nothing
        {{kRelease, kPress, kRelease}, {false, true, true}},
        {{kRelease}, {false, false, false}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (Act a : steps[i].acts) {
            if (a == kPress) input.Press("Fire1");
            if (a == kRelease) input.Release("Fire1");
            if (a == kClick) input.Click("Fire1");
        }
        // The calls above only queue actions; this step turns the whole batch into one frame's
        // state, which is why the reads come after it.
        Step();
        const ButtonState got{Input::GetButton("Fire1"), Input::GetButtonDown("Fire1"),
                              Input::GetButtonUp("Fire1")};
        EXPECT_EQ(got, steps[i].expected) << "frame " << i;
    }
}

TEST_F(InputStateTest, EdgesAreDerivedFromHeldStateForSourcesThatReportOnlyHeld) {
    RawSource raw;
    system.SetSource(&raw);
    struct Case {
        KeySample sample;
        ButtonState expected;
    };
    // Samples use the same order, held, down, up, and are judged against the previous frame's held
    // state. The fourth row starts released and reports down without held, so the press must also
    // have ended: down and up are both expected.
    const std::vector<Case> cases = {
        {{true, false, false}, {true, true, false}},    // rise
        {{true, false, false}, {true, false, false}},   // still held
        {{false, false, false}, {false, false, true}},  // fall
        {{false, true, false}, {false, true, true}},    // a press that did not last implies its release
        {{true, false, true}, {true, true, true}},      // a release that ends held implies a press
        {{true, false, false}, {true, false, false}},
        {{false, true, true}, {false, true, true}},  // a click while held: release, press, release
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The lambda captures `i` by reference and is called by the Step below, within the same
        // iteration, so it hands over this row's sample.
        raw.next = [&](InputFrame& f) { f.SetButton("Jump", cases[i].sample); };
        Step();
        EXPECT_EQ(system.GetButtonState("Jump"), cases[i].expected) << "frame " << i;
    }
}

TEST_F(InputStateTest, InputChangesOnlyAtTheInputStep) {
    struct Reader : Behaviour {
        std::vector<bool> fixedDown, updateDown;
        std::vector<float> updateAxis;
        void FixedUpdate() override { fixedDown.push_back(Input::GetButtonDown("Fire1")); }
        void Update() override {
            updateDown.push_back(Input::GetButtonDown("Fire1"));
            updateAxis.push_back(Input::GetAxis("Horizontal"));
        }
    };
    auto& reader = CreateObject("reader").AddComponent<Reader>();
    Step();
    input.Press("Fire1");
    input.SetAxis("Horizontal", -1);
    EXPECT_FALSE(Input::GetButton("Fire1"));  // not before the next input step
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Step();
    Step();
    // Update of the frame sees its own input; the fixed step of a frame runs before the input step.
    EXPECT_EQ(reader.updateDown, (std::vector<bool>{false, true, false}));
    // The press enters at the second frame's input step, after that frame's fixed step has passed.
    // The down edge stays readable until the next input step, so the third frame's fixed step is
    // the one that sees it.
    EXPECT_EQ(reader.fixedDown, (std::vector<bool>{false, false, true}));
    // No further SetAxis is made before the third frame, so -1 carries over while the down edge
    // lasts a single Update.
    EXPECT_EQ(reader.updateAxis, (std::vector<float>{0, -1, -1}));
}

TEST_F(InputStateTest, UnknownNamesReadAsZeroWithoutLogging) {
    input.SetAxis("Mouse X", 2.5f);
    input.Press("Fire1");
    Step();
    // Axis values are not clamped to the range -1 to 1.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 2.5f);
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(Input::GetAxis(""), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonDown("fire1"));  // names are exact
    EXPECT_FALSE(Input::GetButtonUp("Nope"));
    EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);  // a button is not an axis
    // Checked last so that it covers the lookups above: a miss yields zero or false and leaves no
    // log entry.
    EXPECT_TRUE(log().entries().empty());
}

TEST_F(InputStateTest, AxesHoldUntilSetAgainAndNonFiniteValuesReadZero) {
    input.SetAxis("Vertical", 0.5f);
    Step();
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    input.SetAxis("Vertical", 0);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    RawSource raw;
    raw.next = [](InputFrame& f) {
        f.SetAxis("Mouse X", std::numeric_limits<float>::quiet_NaN());
        f.SetAxis("Mouse Y", -std::numeric_limits<float>::infinity());
        f.pointer.position = {std::numeric_limits<float>::quiet_NaN(), 3};
    };
    system.SetSource(&raw);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    // One non-finite coordinate resets the whole position: y was a valid 3 and still reads 0.
    EXPECT_EQ(Input::pointer().position, glm::vec2(0, 0));

    system.SetSource(nullptr);  // no source: everything released, axes 0
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputStateTest, PointerDragAndClick) {
    input.SetPointer({100, 50});
    input.PressPointer();
    Step();
    EXPECT_EQ(Input::pointer().position, glm::vec2(100, 50));
    EXPECT_TRUE(Input::pointer().pressed && Input::pointer().down && !Input::pointer().up);
    input.SetPointer({120, 60});
    Step();
    EXPECT_EQ(Input::pointer().position, glm::vec2(120, 60));
    EXPECT_TRUE(Input::pointer().pressed && !Input::pointer().down);
    input.ReleasePointer();
    Step();
    EXPECT_TRUE(!Input::pointer().pressed && Input::pointer().up);
    // Moves and clicks in one frame, so the pointer ends released with both edges set.
    input.ClickAt({640, 360});
    Step();
    EXPECT_EQ(Input::pointer().position, glm::vec2(640, 360));
    EXPECT_TRUE(!Input::pointer().pressed && Input::pointer().down && Input::pointer().up);
    Step();
    EXPECT_EQ(Input::pointer().position, glm::vec2(640, 360));  // stays where it was put
    EXPECT_FALSE(Input::pointer().down || Input::pointer().up);
}

TEST_F(InputStateTest, BackKeyTapAndHold) {
    input.TapBack();
    Step();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetBackKeyUp());
    EXPECT_FALSE(Input::GetBackKey());
    Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    input.PressBack();
    Step();
    Step();
    EXPECT_TRUE(Input::GetBackKey());
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::GetButton("Back"));  // the back key is not a named button
}

TEST_F(InputStateTest, ReleaseAllReleasesEverythingNextFrame) {
    input.Press("Fire1");
    input.SetAxis("Horizontal", 1);
    input.PressPointer();
    // This step makes the button and the pointer held first, so the up edges checked below come
    // from a real fall.
    Step();
    input.ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::pointer().up);
}

TEST_F(InputStateTest, InstallReturnsTheEnginesSystem) {
    // The fixture has already called Install, so this second call must find the existing system
    // instead of adding another.
    EXPECT_EQ(&InputSystem::Install(engine()), &system);
    EXPECT_EQ(InputSystem::Current(), &system);
}

// Derives from EngineTest directly, so the Install call in InputTest's constructor does not run
// and the engine has no input system.
class NoInputSystemTest : public EngineTest {};

TEST_F(NoInputSystemTest, FacadeReadsNothingWithoutAnInputSystem) {
    Step();
    // Also requires that systems of tests run earlier in the same process no longer count as
    // current.
    EXPECT_EQ(InputSystem::Current(), nullptr);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::pointer().pressed);
}

}  // namespace
}  // namespace platform::testing
