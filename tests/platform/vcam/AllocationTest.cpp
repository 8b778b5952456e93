// Warm camera frames (dolly, follow, look-at, POV through the axis hook, recomposer) allocate nothing.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/platform/vcam/VcamTestSupport.h"

namespace {
std::atomic<std::uint64_t> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// GCC pairs the replaced operators with each other only when it sees them in one piece.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace platform::testing {
namespace {

class VcamAllocationTest : public VcamTest {};

TEST_F(VcamAllocationTest, WarmFramesDoNotAllocate) {
    {  // the counter is live in this binary
        const std::uint64_t start = gAllocations.load();
        auto probe = std::make_unique<int>(1);
        ASSERT_GT(gAllocations.load(), start);
    }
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
        if (f % 50 == 0) chase.priority(chase.priority() == 5 ? 20 : 5);
        Step();
    };
    for (int f = 0; f < 60; ++f) frame(f);
    const std::uint64_t before = gAllocations.load();
    for (int f = 60; f < 400; ++f) frame(f);
    EXPECT_EQ(gAllocations.load() - before, 0u);
}

}  // namespace
}  // namespace platform::testing
