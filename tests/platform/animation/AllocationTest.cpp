// Warm animator updates (curves, events, transitions, parameter writes) and constraint passes allocate
// nothing.

#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace platform::testing {
namespace {

// Twenty units share one controller while each has a gun with an aim and a position constraint
// following it. A warm-up of 120 frames runs first, then the allocation count is compared across
// 480 more frames of the same load. The controller switches between walking and running through
// float conditions, a fade and a trigger. Counter is the receiver of the walk clip's event, so its
// count shows that events fired.
class Counter : public Behaviour {
public:
    int steps = 0;
    void Step() { ++steps; }
};

class AnimationAllocationTest : public AnimationTest {};

TEST_F(AnimationAllocationTest, WarmFramesDoNotAllocate) {
    // With a dead counter the difference at the end would be 0 whatever the frames allocated, so
    // the test stops here.
    ASSERT_TRUE(platform::testing::AllocationCounterIsLive());
    TypeRegistry::Global().Register<Counter, Behaviour>("Tests.Counter").Method<&Counter::Step>("Step");

    AnimationClip& walk = MakeClip("Walk", true);
    walk.SetCurve("", "Transform", "localPosition.x", {{0, 0}, {0.5f, 1}, {1, 0}});
    walk.SetCurve("", "Transform", "localEulerAngles.y", {{0, 0}, {1, 360}});
    AnimationEvent e;
    e.time = 0.3f;
    e.functionName = "Step";
    walk.AddEvent(e);
    AnimationClip& run = Ramp("Run", "", "Transform", "localScale.y", 1, 2, 0.5f, true);
    AnimatorController& c = MakeController();
    c.AddParameter("Speed", AnimatorControllerParameterType::Float);
    c.AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    c.AddState("Walk", &walk);
    c.AddState("Run", &run);
    AnimatorController::AddCondition(c.AddTransition("Walk", "Run"), AnimatorConditionMode::Greater, "Speed",
                                     0.5f);
    auto& back = c.AddTransition("Run", "Walk");
    AnimatorController::AddCondition(back, AnimatorConditionMode::Less, "Speed", 0.5f);
    back.duration = 0.1f;
    AnimatorController::AddCondition(c.AddAnyStateTransition("Walk"), AnimatorConditionMode::If, "Jump");

    std::vector<Animator*> animators;
    std::vector<GameObject*> targets;
    for (int i = 0; i < 20; ++i) {
        GameObject& g = CreateObject("Unit");
        g.AddComponent<Counter>();
        animators.push_back(&MakeAnimator(g, c));
        GameObject& gun = CreateObject("Gun");
        auto& aim = gun.AddComponent<AimConstraint>();
        aim.AddSource({&g.transform(), 1.0f});
        aim.AddSource({&g.transform(), 0.5f});
        gun.AddComponent<PositionConstraint>().AddSource({&g.transform(), 1.0f});
        targets.push_back(&g);
    }
    const int speed = Animator::StringToHash("Speed");
    // Speed flips every 30 frames: f = 29 gives 0, f = 30 gives 1 and f = 60 gives 0 again, so
    // both Speed transitions keep being taken. Jump comes at multiples of 45, out of step with
    // those flips.
    auto frame = [&](int f) {
        for (Animator* a : animators) {
            a->SetFloat(speed, (f / 30) % 2 ? 1.0f : 0.0f);
            if (f % 45 == 0) a->SetTrigger("Jump");
        }
        Step();
    };
    for (int f = 0; f < 120; ++f) frame(f);  // warm up: bind, grow the snapshot buffers
    // Read after two full 60-frame Speed cycles and the Jumps at 0, 45 and 90.
    const std::uint64_t before = AllocationCount();
    for (int f = 120; f < 600; ++f) frame(f);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_GT(targets[0]->GetComponent<Counter>()->steps, 5);
}

}  // namespace
}  // namespace platform::testing
