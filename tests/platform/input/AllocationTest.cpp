// A warm input step and reads by name allocate nothing, recording included.
#include <string>

#include "platform/input/InputRecorder.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace platform::testing {
namespace {

// Drive feeds the input and Read queries it by name. The test calls them around system.OnInput(),
// so writing, stepping and reading all fall within the measured frames.
class InputAllocationTest : public InputTest {
protected:
    // One frame of steady play: drag, strafe, fire in bursts, tap the screen now and then.
    void Drive(int frame) {
        input.SetAxis("Mouse X", static_cast<float>(frame % 7) * 0.37f);
        input.SetAxis("Mouse Y", -0.25f);
        input.SetAxis("Horizontal", frame % 2 ? 1.0f : -1.0f);
        if (frame % 3 == 0) input.Press("Fire1");
        if (frame % 3 == 2) input.Release("Fire1");
        if (frame % 5 == 0) input.ClickAt({static_cast<float>(frame), 360});
        if (frame % 11 == 0) input.TapBack();
    }
    float Read() {
        // The last name is unknown and too long for common small-string buffers, so a lookup that
        // built a std::string from it would be counted.
        float sum = Input::GetAxis("Mouse X") + Input::GetAxis("Mouse Y") + Input::GetAxis("Horizontal") +
                    Input::GetAxis("Vertical") + Input::GetAxis("A name nobody ever reported, long enough");
        sum += Input::GetButtonDown("Fire1") + Input::GetButtonUp("Fire1") + Input::GetButton("Fire1");
        sum += Input::pointer().position.x + Input::GetBackKeyDown();
        return sum;
    }
};

TEST_F(InputAllocationTest, WarmFramesDoNotAllocate) {
    // If the counter were not hooked in, a difference of zero would prove nothing.
    ASSERT_TRUE(platform::testing::AllocationCounterIsLive());
    const auto path = TempFile("alloc.json");
    InputRecorder recorder(&input, path);
    // The recorder wraps the input and becomes the source, which puts recording on the measured
    // path.
    system.SetSource(&recorder);
    InputTimeline t;
    // Built before measuring starts. Its entries run from frame 0 to 196 and so span all 140
    // frames.
    for (int f = 0; f < 200; f += 4) t.At(f).SetAxis("Vertical", static_cast<float>(f)).Click("Fire1");
    input.Play(std::move(t));
    float sink = 0;
    for (int frame = 0; frame < 40; ++frame) {  // warm: every name seen, buffers grown
        Drive(frame);
        system.OnInput();
        sink += Read();
    }
    // Taken after the warm-up, so first-time growth is left out.
    const std::uint64_t before = AllocationCount();
    for (int frame = 40; frame < 140; ++frame) {
        Drive(frame);
        system.OnInput();
        sink += Read();
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Uses the sum, so the reads cannot be dropped as having no effect.
    EXPECT_NE(sink, 0.0f);
    // Detaches the recorder, a local that is destroyed before the fixture's system.
    system.SetSource(nullptr);
}

}  // namespace
}  // namespace platform::testing
