// States, exit times, cross-fades, clip keying, animation events, playback speed and the enabled flag.
#include "platform/core/Time.h"
#include "tests/platform/animation/AnimationTestSupport.h"

namespace platform::testing {
namespace {

// A component with a keyable float and bindable methods that count their calls.
class Rig : public Behaviour {
public:
    float glow = 0.0f;
    int footsteps = 0;
    int lastDamage = 0;
    std::vector<std::string> said;
    // Both pointers must be set before an event calls Swap, which uses them without a null check.
    Animator* animator = nullptr;
    AnimatorController* swapTo = nullptr;
    void Footstep() { ++footsteps; }
    // Gives the animator another controller and jumps, from inside one of its own events.
    void Swap() {
        // The controller goes in first because "Other" is a state of the new one; a Play before
        // the change would look it up in the old one.
        animator->controller(swapTo);
        animator->Play("Other");
        Destroy(gameObject());
    }
    void Hit(std::int32_t damage) { lastDamage = damage; }
    void Say(std::string text) { said.push_back(std::move(text)); }
};

// The fixture's constructor calls this for each test, so registering the same type, methods and
// property again has to be accepted. The names given here are the strings that clips use:
// "Tests.Rig" and "glow" in curves, the method names in events.
void RegisterRig() {
    TypeRegistry::Global()
        .Register<Rig, Behaviour>("Tests.Rig")
        .Method<&Rig::Footstep>("Footstep")
        .Method<&Rig::Hit>("Hit")
        .Method<&Rig::Say>("Say")
        .Method<&Rig::Swap>("Swap");
    AnimatedProperties::Float<Rig>(
        "glow", [](const Rig& r) { return r.glow; }, [](Rig& r, float v) { r.glow = v; });
}

class AnimatorPlaybackTest : public AnimationTest {
protected:
    AnimatorPlaybackTest() { RegisterRig(); }
};

// The path picks the target: "Arm/Hand" is a grandchild, "Arm" a child and the empty path the
// animator's own object. At 0.5 s the linear keys are halfway, giving x = 5, 45 degrees and a z
// scale of 2, while glow is at its middle key, 1.
TEST_F(AnimatorPlaybackTest, ClipsKeyTransformsOfChildrenAndRegisteredFloats) {
    GameObject& root = CreateObject("Root");
    GameObject& arm = CreateObject("Arm", &root.transform());
    GameObject& hand = CreateObject("Hand", &arm.transform());
    // The non-zero y and z would reveal a keyed x that overwrote the whole vector.
    hand.transform().localPosition({0, 2, 3});
    Rig& rig = root.AddComponent<Rig>();

    AnimationClip& clip = MakeClip("Wave");
    clip.SetCurve("Arm/Hand", "Transform", "localPosition.x", {{0, 0}, {1, 10}});
    clip.SetCurve("Arm", "Transform", "localEulerAngles.y", {{0, 0}, {1, 90}});
    clip.SetCurve("", "Transform", "localScale.z", {{0, 1}, {1, 3}});
    clip.SetCurve("", "Tests.Rig", "glow", {{0, 0}, {0.5f, 1}, {1, 0}});
    AnimatorController& c = MakeController();
    c.AddState("Wave", &clip);
    MakeAnimator(root, c);

    StepSeconds(0.5);                                         // 25 frames of 0.02 s
    ExpectNear(hand.transform().localPosition(), {5, 2, 3});  // unkeyed axes keep their values
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(root.transform().localScale().z, 2.0f, 1e-3f);
    EXPECT_NEAR(root.transform().localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rig.glow, 1.0f, 1e-3f);

    StepSeconds(1.0);  // not looping: holds the last frame
    ExpectNear(hand.transform().localPosition(), {10, 2, 3});
    EXPECT_NEAR(rig.glow, 0.0f, 1e-3f);
}

// Three curves fail in different ways: no such child, no such axis, no such component. Each costs
// one warning over the whole second, hence 3, and the valid fourth curve must still play to its
// end value of 4.
TEST_F(AnimatorPlaybackTest, CurvesThatReachNothingAreReportedOnceAndSkipped) {
    GameObject& root = CreateObject("Root");
    AnimationClip& clip = MakeClip("Broken");
    clip.SetCurve("Missing/Child", "Transform", "localPosition.x", {{0, 0}, {1, 1}});
    clip.SetCurve("", "Transform", "localPosition.w", {{0, 0}, {1, 1}});
    clip.SetCurve("", "Tests.Rig", "glow", {{0, 0}, {1, 1}});  // no Rig on the object
    clip.SetCurve("", "Transform", "localPosition.y", {{0, 0}, {1, 4}});
    AnimatorController& c = MakeController();
    c.AddState("S", &clip);
    MakeAnimator(root, c);
    StepSeconds(0.5);
    StepSeconds(0.5);
    EXPECT_NEAR(root.transform().localPosition().y, 4.0f * 1.0f, 0.1f);
    EXPECT_EQ(log().Count(LogLevel::Warning), 3u);
}

// At 0.9 s the normalised time is 0.9 / 2 = 0.45, short of the 0.5 exit; at 1.1 s it is 0.55 and
// the state has changed. The 0.02 tolerance is two frames, as one 0.02 s frame moves a 2 s clip by
// 0.01.
TEST_F(AnimatorPlaybackTest, ExitTimeLeavesAStateWhenItsNormalisedTimeIsReached) {
    AnimationClip& clip = Ramp("Run", "", "Transform", "localPosition.x", 0, 2, 2.0f);
    AnimatorController& c = MakeController();
    c.AddState("Run", &clip);
    c.AddState("Stop");
    auto& t = c.AddTransition("Run", "Stop");
    t.hasExitTime = true;
    t.exitTime = 0.5f;  // 1 s into a 2 s clip
    Animator& a = MakeAnimator(CreateObject("g"), c);

    StepSeconds(0.9);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.45f, 0.02f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().length, 2.0f);
    StepSeconds(0.2);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Stop"));
}

TEST_F(AnimatorPlaybackTest, OnALoopingClipAnExitTimeBelowOneWaitsForTheConditionAndTheNextLoop) {
    AnimationClip& clip = MakeClip("Idle", true);
    // The clip has no curves to take a length from, so it is set directly; one second makes
    // seconds and normalised time equal.
    clip.length(1.0f);
    AnimatorController& c = MakeController();
    c.AddParameter("Go", AnimatorControllerParameterType::Bool);
    c.AddState("Idle", &clip);
    c.AddState("Walk");
    auto& t = c.AddTransition("Idle", "Walk");
    t.hasExitTime = true;
    t.exitTime = 0.25f;
    AnimatorController::AddCondition(t, AnimatorConditionMode::If, "Go");
    Animator& a = MakeAnimator(CreateObject("g"), c);

    StepSeconds(1.5);
    a.SetBool("Go", true);  // the 0.25 of loop 1 has passed: wait for 2.25
    // This reaches about 2.1, still before 2.25; the 0.2 s after it reaches about 2.3 and passes
    // it.
    StepSeconds(0.6);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Idle"));
    StepSeconds(0.2);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Walk"));
}

TEST_F(AnimatorPlaybackTest, ATransitionWithADurationCrossFadesTheKeyedValues) {
    // Both clips are flat, so the height during the fade depends on the blend weight alone and not
    // on where either clip stands in its loop.
    AnimationClip& low = Ramp("Low", "", "Transform", "localPosition.y", 0, 0, 1.0f, true);
    AnimationClip& high = Ramp("High", "", "Transform", "localPosition.y", 10, 10, 1.0f, true);
    AnimatorController& c = MakeController();
    c.AddParameter("Up", AnimatorControllerParameterType::Trigger);
    c.AddState("Low", &low);
    c.AddState("High", &high);
    auto& t = c.AddTransition("Low", "High");
    AnimatorController::AddCondition(t, AnimatorConditionMode::If, "Up");
    t.duration = 0.4f;
    GameObject& g = CreateObject("g");
    Animator& a = MakeAnimator(g, c);
    Step();
    a.SetTrigger("Up");
    Step();  // the fade starts
    // Half of the 0.4 s fade gives 10 x 0.5 = 5. One frame more or less shifts that by 0.02 / 0.4
    // x 10 = 0.5, which the 0.6 tolerance below allows for.
    StepSeconds(0.2);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_TRUE(a.GetNextAnimatorStateInfo().IsName("High"));
    EXPECT_NEAR(g.transform().localPosition().y, 5.0f, 0.6f);
    // About 0.5 s have passed since the fade began, more than its 0.4 s, so High is now the
    // current state and the blend must have no trace of Low.
    StepSeconds(0.3);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("High"));
    EXPECT_NEAR(g.transform().localPosition().y, 10.0f, 1e-4f);
}

TEST_F(AnimatorPlaybackTest, AnAnimationEventCallsTheBoundMethodOncePerPass) {
    GameObject& g = CreateObject("Soldier");
    Rig& rig = g.AddComponent<Rig>();
    AnimationClip& clip = MakeClip("Walk", true);
    clip.length(1.0f);
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Footstep";
    clip.AddEvent(step);
    AnimationEvent hit;
    // Time 0 lies on the edge of the first interval played, so the start of a state has to count
    // as part of it or this event would be skipped on entry.
    hit.time = 0.0f;
    hit.functionName = "Hit";
    hit.argument = AnimationEventArgument::Int;
    hit.intParameter = 7;
    clip.AddEvent(hit);
    AnimatorController& c = MakeController();
    c.AddState("Walk", &clip);
    MakeAnimator(g, c);

    Step();  // the start event fires as the state begins
    EXPECT_EQ(rig.lastDamage, 7);
    EXPECT_EQ(rig.footsteps, 0);
    // The clock is now near 0.62 s, past the event at 0.5. Near 0.92 it must not have fired again,
    // and near 1.92 it has passed 0.5 in the second loop, making two.
    StepSeconds(0.6);
    EXPECT_EQ(rig.footsteps, 1);
    StepSeconds(0.3);
    EXPECT_EQ(rig.footsteps, 1);
    StepSeconds(1.0);  // one more loop
    EXPECT_EQ(rig.footsteps, 2);
}

TEST_F(AnimatorPlaybackTest, AnEventWithoutAReceiverIsReportedOnceAndAStringArgumentPasses) {
    GameObject& g = CreateObject("Talker");
    Rig& rig = g.AddComponent<Rig>();
    AnimationClip& clip = MakeClip("Talk", true);
    clip.length(0.5f);
    AnimationEvent say;
    say.time = 0.1f;
    say.functionName = "Say";
    // This selects which parameter field is handed to the method, and it has to match the argument
    // type of the bound method.
    say.argument = AnimationEventArgument::String;
    say.stringParameter = "hello";
    clip.AddEvent(say);
    AnimationEvent nobody;
    nobody.time = 0.2f;
    nobody.functionName = "NoSuchMethod";
    clip.AddEvent(nobody);
    AnimatorController& c = MakeController();
    c.AddState("Talk", &clip);
    MakeAnimator(g, c);
    // One second is two passes of the 0.5 s clip, so "hello" comes twice, at about 0.1 and 0.6 s.
    // The event with no receiver also comes up twice but is logged once.
    StepSeconds(1.0);
    EXPECT_EQ(rig.said, (std::vector<std::string>{"hello", "hello"}));
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "'NoSuchMethod'"), 1u);
}

// Swap runs in the middle of the animator's own update. Once it returns, the controller whose
// event was firing is no longer the current one, so the update must not carry on with the old
// states or transitions.
TEST_F(AnimatorPlaybackTest, AnEventReceiverMayReplaceTheControllerAndDestroyTheObject) {
    GameObject& g = CreateObject("Swapper");
    Rig& rig = g.AddComponent<Rig>();
    AnimationClip& clip = Ramp("Tick", "", "Transform", "localPosition.x", 0, 1, 1.0f, true);
    AnimationEvent swap;
    swap.time = 0.2f;
    swap.functionName = "Swap";
    clip.AddEvent(swap);
    AnimatorController& first = MakeController("First");
    first.AddState("A", &clip);
    first.AddState("B", &clip);
    // This gives state A an outgoing transition, so the old controller has something to evaluate
    // around the time of the swap.
    first.AddTransition("A", "B").hasExitTime = true;
    AnimatorController& second = MakeController("Second");
    second.AddState("Other");
    rig.animator = &MakeAnimator(g, first);
    rig.swapTo = &second;
    // Taken while the object is alive, because the reference g must not be used after the object
    // is destroyed; the handle can still be resolved, and gives null.
    const ObjectHandle handle = g.handle();
    StepSeconds(0.3);  // the event fires at 0.2 s; the object goes at the end of that frame
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// The clip moves 1 unit per second and the state halves that. The scaled animator multiplies by 4
// for 2 units per second, and the unscaled one stays at 0.5.
TEST_F(AnimatorPlaybackTest, SpeedUpdateModeAndTheEnabledFlagDriveTheClock) {
    AnimationClip& clip = Ramp("Slide", "", "Transform", "localPosition.x", 0, 10, 10.0f);
    AnimatorController& c = MakeController();
    c.AddState("Slide", &clip).speed = 0.5f;
    GameObject& scaled = CreateObject("scaled");
    GameObject& unscaled = CreateObject("unscaled");
    Animator& a = MakeAnimator(scaled, c);
    Animator& u = MakeAnimator(unscaled, c);
    u.updateMode(AnimatorUpdateMode::UnscaledTime);
    a.speed(4.0f);  // x 0.5 state speed: 2 units per second

    StepSeconds(1.0);
    EXPECT_NEAR(scaled.transform().localPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(unscaled.transform().localPosition().x, 0.5f, 0.05f);

    // With the time scale at 0 the scaled object stays at 2 while the unscaled one gains another
    // 0.5 and reaches 1.
    Time::timeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(scaled.transform().localPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(unscaled.transform().localPosition().x, 1.0f, 0.05f);
    // The scaled clock must run again before the enabled checks, or the object would stand still
    // for the wrong reason.
    Time::timeScale(1.0f);

    a.enabled(false);
    StepSeconds(1.0);
    EXPECT_NEAR(scaled.transform().localPosition().x, 2.0f, 0.05f);
    // Enabling again starts over from the default state.
    a.enabled(true);
    Step();
    // One 0.02 s frame at 2 units per second gives 0.04; resuming from the old position would give
    // about 2.04.
    EXPECT_NEAR(scaled.transform().localPosition().x, 0.04f, 0.01f);
}

TEST_F(AnimatorPlaybackTest, PlayJumpsToAStateAndAnUnknownOneIsIgnored) {
    AnimatorController& c = MakeController();
    c.AddState("A");
    c.AddState("B");
    // A was added first, and the other tests start in the first state added, so this shows that an
    // explicit default wins.
    c.defaultState("B");
    Animator& a = MakeAnimator(CreateObject("g"), c);
    Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("B"));
    // The jump shows in the state info without a step, and the second argument is a normalised
    // start time.
    a.Play("A", 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a.Play("Nowhere");
    // The repeat checks that an unknown state name is reported once and not per call.
    a.Play("Nowhere");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace platform::testing
