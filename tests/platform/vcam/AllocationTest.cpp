// Warm camera frames (dolly, follow, look-at, POV through the axis hook, recomposer) allocate nothing.

#include "tests/platform/vcam/VcamTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace platform::testing {
namespace {

class VcamAllocationTest : public VcamTest {};

TEST_F(VcamAllocationTest, WarmFramesDoNotAllocate) {
    ASSERT_TRUE(platform::testing::AllocationCounterIsLive());
    // The closed square is 4 path units long, one unit for each waypoint, so the dolly can keep
    // moving forward without reaching an end.
    DollyPath& path = MakePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true);
    path.smooth = true;
    VirtualCamera& dolly = MakeVcam("Dolly", 10);
    dolly.body(VcamBody::TrackedDolly);
    dolly.trackedDolly().path = &path;
    auto& r = dolly.gameObject().AddComponent<CameraRecomposer>();
    GameObject& target = CreateObject("Target");
    VirtualCamera& chase = MakeVcam("Chase", 5);
    chase.body(VcamBody::Transposer);
    chase.follow(&target.transform());
    chase.aim(VcamAim::LookAt);
    chase.lookAt(&target.transform());
    VirtualCamera& pov = MakeVcam("Pov", 1);
    pov.aim(VcamAim::Pov);
    VcamInput::GetInputAxis = [](std::string_view axis) { return axis == "Mouse X" ? 0.5f : -0.25f; };

    auto frame = [&](int f) {
        dolly.trackedDolly().pathPosition += 0.05f;
        r.tilt(static_cast<float>(f % 40) - 20.0f);
        r.pan(static_cast<float>(f % 30));
        target.transform().position({static_cast<float>(f % 17), 0, 3});
        // The switches fall on frames 0, 50, 100 and so on. At 20 the chase camera outranks the
        // dolly's 10, at 5 it loses to it, so both get their turn as the live camera.
        if (f % 50 == 0) chase.priority(chase.priority() == 5 ? 20 : 5);
        Step();
    };
    // The warm-up is long enough to take in a switch in each direction (frames 0 and 50), so
    // storage set up on first use is not counted below.
    for (int f = 0; f < 60; ++f) frame(f);
    const std::uint64_t before = AllocationCount();
    for (int f = 60; f < 400; ++f) frame(f);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace platform::testing
