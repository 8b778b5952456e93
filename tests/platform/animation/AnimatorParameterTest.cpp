// Animator parameters by id and by name, triggers, and what an unknown name does.
#include "tests/platform/animation/AnimationTestSupport.h"

namespace platform::testing {
namespace {

// The fixture builds a controller with one parameter of each type and two states, Idle and Shoot,
// joined by a trigger one way and an exit time the other. Tests write parameters through the
// animator, step the engine, and read back values, the current state or the log. Condition modes
// are checked separately by a table-driven test that builds a small controller for each row.
// Values can be read back at once, but a transition needs a step.
class AnimatorParameterTest : public AnimationTest {
protected:
    AnimatorParameterTest() {
        controller.AddParameter("Speed", AnimatorControllerParameterType::Float);
        controller.AddParameter("Ammo", AnimatorControllerParameterType::Int);
        controller.AddParameter("Dead", AnimatorControllerParameterType::Bool);
        controller.AddParameter("Fire", AnimatorControllerParameterType::Trigger);
        // parameterAt takes the position in order of adding, so 0 is Speed and 1 is Ammo;
        // reordering the calls above would put these defaults on the wrong parameters.
        controller.parameterAt(0).defaultFloat = 1.5f;
        controller.parameterAt(1).defaultInt = 30;
        controller.AddState("Idle");
        controller.AddState("Shoot");
        auto& t = controller.AddTransition("Idle", "Shoot");
        AnimatorController::AddCondition(t, AnimatorConditionMode::If, "Fire");
        auto& back = controller.AddTransition("Shoot", "Idle");
        // This transition has no condition, so Shoot falls back to Idle by time alone.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    // These initialisers run in declaration order and before the constructor body. The animator
    // therefore needs controller and object declared above it, and it is given the controller
    // while that still has no parameters or states.
    AnimatorController& controller = MakeController();
    GameObject& object = CreateObject("Soldier");
    Animator& animator = MakeAnimator(object, controller);
};

TEST_F(AnimatorParameterTest, IdsAreStableHashesOfTheNames) {
    // The second string is joined at run time, so equal ids must come from the characters and not
    // from the address of a literal.
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash(std::string("Sp") + "eed"));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
    // FNV-1a: the same value in every run and on every machine.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    // One round by hand: 2166136261 is 0x811c9dc5, xor 'a' (0x61) gives 0x811c9da4, and
    // multiplying by 16777619 modulo 2^32 leaves 0xe40c292c. The empty string runs no round and
    // keeps the starting value.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
}

// No frame is stepped here, so defaults must be readable before the first update and writes must
// show at once. Writes by id are read by name and the reverse, which proves that both reach the
// same slot.
TEST_F(AnimatorParameterTest, ValuesStartAtTheDefaultsAndAreReachedByIdAndByName) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Ammo"), 30);
    EXPECT_FALSE(animator.GetBool("Dead"));

    const int speed = Animator::StringToHash("Speed");
    animator.SetFloat(speed, 4.0f);
    animator.SetInteger("Ammo", 7);
    animator.SetBool(Animator::StringToHash("Dead"), true);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 4.0f);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Ammo")), 7);
    EXPECT_TRUE(animator.GetBool("Dead"));
    EXPECT_TRUE(animator.HasParameter(speed));
    EXPECT_EQ(animator.parameterCount(), 4);
}

TEST_F(AnimatorParameterTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator.SetTrigger("Fire");
    // A trigger reads as a bool while it is pending; the step below takes the transition and
    // clears it.
    EXPECT_TRUE(animator.GetBool("Fire"));
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Shoot"));
    EXPECT_FALSE(animator.GetBool("Fire"));

    // Reset before the animator sees it: nothing happens.
    StepSeconds(1.1);
    // The rest needs Idle as its start, since Fire has no transition out of Shoot and the final
    // check would prove nothing.
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator.SetTrigger("Fire");
    animator.ResetTrigger("Fire");
    Step(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Fifty rounds repeat the same three mistakes, and one warning for each is expected in total. The
// set and the get of 'Sped' share a single warning, and the failed get returns 0.
TEST_F(AnimatorParameterTest, AnUnknownOrMistypedParameterChangesNothingAndIsReportedOnce) {
    for (int i = 0; i < 50; ++i) {
        animator.SetFloat("Sped", 2.0f);
        animator.SetTrigger("Speed");  // a float, not a trigger
        // A raw id has no name to show, so its warning quotes the number.
        animator.SetBool(12345, true);
        EXPECT_EQ(animator.GetFloat("Sped"), 0.0f);
        Step();
    }
    // Still the default 1.5: SetTrigger on a float must not write into its value.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "'Sped' does not exist"), 1u);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "'Speed' of controller 'Controller' is not a trigger"),
              1u);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "id 12345 does not exist"), 1u);

    // Without a controller every call is ignored silently.
    log().Clear();
    Animator& bare = CreateObject("Bare").AddComponent<Animator>();
    bare.SetFloat("Speed", 1.0f);
    bare.SetTrigger("Fire");
    EXPECT_FALSE(bare.GetBool("Fire"));
    Step();
    EXPECT_EQ(log().entries().size(), 0u);
}

// One row of the table: the condition to build, the value to write, and whether state B is
// expected after one step. The Bool and Trigger rows leave the threshold at 0.
struct ConditionCase {
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;  // set as float, int or bool (non-zero) by type
    bool taken;
};

class AnimatorConditionTest : public AnimationTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, EachConditionModeTestsItsParameter) {
    const ConditionCase& c = GetParam();
    AnimatorController& controller = MakeController();
    controller.AddParameter("p", c.type);
    controller.AddState("A");
    controller.AddState("B");
    // No duration is set, so a transition that is taken has B as the current state by the end of
    // the single step below.
    AnimatorController::AddCondition(controller.AddTransition("A", "B"), c.mode, "p", c.threshold);
    Animator& a = MakeAnimator(CreateObject("g"), controller);
    switch (c.type) {
        case AnimatorControllerParameterType::Float:
            a.SetFloat("p", c.value);
            break;
        case AnimatorControllerParameterType::Int:
            a.SetInteger("p", static_cast<int>(c.value));
            break;
        case AnimatorControllerParameterType::Bool:
            a.SetBool("p", c.value != 0.0f);
            break;
        case AnimatorControllerParameterType::Trigger:
            // A zero value leaves the trigger unset, which is the row where the condition must
            // fail.
            if (c.value != 0.0f) a.SetTrigger("p");
            break;
    }
    Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().IsName("B"), c.taken);
}

using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;
// The rows at the threshold fix the comparisons as strict: 0.5 is neither greater nor less than
// 0.5, and the integer 2 is not less than 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{T::Float, M::Greater, 0.5f, 0.6f, true},
        ConditionCase{T::Float, M::Greater, 0.5f, 0.5f, false},
        ConditionCase{T::Float, M::Less, 0.5f, 0.4f, true},
        ConditionCase{T::Float, M::Less, 0.5f, 0.5f, false}, ConditionCase{T::Int, M::Greater, 2, 3, true},
        ConditionCase{T::Int, M::Less, 2, 2, false}, ConditionCase{T::Int, M::Equals, 2, 2, true},
        ConditionCase{T::Int, M::Equals, 2, 3, false}, ConditionCase{T::Int, M::NotEqual, 2, 3, true},
        ConditionCase{T::Int, M::NotEqual, 2, 2, false}, ConditionCase{T::Bool, M::If, 0, 1, true},
        ConditionCase{T::Bool, M::If, 0, 0, false}, ConditionCase{T::Bool, M::IfNot, 0, 0, true},
        ConditionCase{T::Bool, M::IfNot, 0, 1, false}, ConditionCase{T::Trigger, M::If, 0, 1, true},
        ConditionCase{T::Trigger, M::If, 0, 0, false}));

}  // namespace
}  // namespace platform::testing
