/*
 * Checks small value types: optionals, values that choose between a constant, a variable asset and
 * a random range, a float that approaches a target, a lazily resolved value and the choice of
 * frame time. Most are plain local objects, while the fixture's engine supplies the assets, scene
 * objects and clock. Reading can change state, since the first random read fixes the draw and a
 * lazy read may call its resolver. The number and order of reads in these tests therefore matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "Game/DeltaTime.h"
#include "Game/Lazy.h"
#include "Game/LerpableValue.h"
#include "Game/MultiOptionValues.h"
#include "Game/Optional.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {
namespace {

using Game::MultiOptionFloat;
using Game::MultiOptionInt;
using Game::RandomFloatBetweenTwoConstants;
using Game::RandomIntBetweenTwoConstants;
using platform::Ref;

class ValuesTest : public FoundationTest {};

// A single bool sets only the switch, while a single value of the wrapped type is stored and turns
// the switch on.
TEST_F(ValuesTest, OptionalConstructorsSetTheSwitchAndTheValue) {
    Game::OptionalFloat off(false);
    EXPECT_FALSE(off.enabled);
    EXPECT_EQ(off.value, 0.0f);

    Game::OptionalFloat on(2.5f);
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.value, 2.5f);

    Game::OptionalInt both(false, 7);
    EXPECT_FALSE(both.enabled);
    EXPECT_EQ(both.value, 7) << "the value is kept while switched off";

    // A text literal is a value, not a switch.
    Game::OptionalString label("Fire");
    // A character pointer converts to bool in preference to std::string, so without a constructor
    // that accepts text the literal would be taken as the switch.
    EXPECT_TRUE(label.enabled);
    EXPECT_EQ(label.value, "Fire");

    Game::OptionalGameObject none(true);
    // Being enabled does not mean that an object is present; callers have to check both.
    EXPECT_TRUE(none.enabled);
    EXPECT_FALSE(none.value.held());

    Game::OptionalVector2 range(platform::Vector2(-30, 60));
    // Writes through to the stored vector and leaves x alone: (-30, 60) becomes (-30, 45).
    range.y(45);
    EXPECT_EQ(range.x(), -30);
    EXPECT_EQ(range.value, platform::Vector2(-30, 45));
}

TEST_F(ValuesTest, RandomModeWinsOverVariableModeAndIsDrawnOncePerInstance) {
    auto& speed = engine().CreateAsset<Game::FloatVariableSO>();
    // Lies outside the range 1 to 2, so a read that used the variable would fail the bounds below.
    speed.SetValue(99);
    MultiOptionFloat value{RandomFloatBetweenTwoConstants(1, 2)};
    value.variable = Ref<Game::FloatVariableSO>(speed);
    value.useVariable = true;

    const float first = value.value();
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 2.0f);
    EXPECT_EQ(value.value(), first);
    EXPECT_EQ(value.value(), first) << "every later read returns the first draw";

    // Fresh instances from the same authored range draw independently.
    bool anotherDraw = false;
    // Two independent draws could be equal by chance, so up to 20 are tried and the first
    // different one ends the loop.
    for (int i = 0; i < 20 && !anotherDraw; ++i) {
        MultiOptionFloat fresh{RandomFloatBetweenTwoConstants(1, 2)};
        anotherDraw = fresh.value() != first;
    }
    EXPECT_TRUE(anotherDraw);
}

TEST_F(ValuesTest, IntegerRangesIncludeBothEnds) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    // The last row guards the upper end: turning the inclusive maximum into an exclusive one by
    // adding 1 would overflow at INT_MAX.
    const Case cases[] = {
        {3, 3, {3}},
        {1, 6, {1, 2, 3, 4, 5, 6}},
        {6, 1, {1, 2, 3, 4, 5, 6}},  // reversed bounds draw over the same integers
        {-2, 0, {-2, -1, 0}},
        {INT_MAX - 1, INT_MAX, {INT_MAX - 1, INT_MAX}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // A new object is needed for every draw, because an instance keeps its first one. With
        // even draws over six integers, 400 rounds make missing one of them practically
        // impossible.
        for (int i = 0; i < 400; ++i) seen.insert(MultiOptionInt{RandomIntBetweenTwoConstants(c.min, c.max)}.value());
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

TEST_F(ValuesTest, MultiOptionModesReadInOrderOfPrecedence) {
    auto& shots = engine().CreateAsset<Game::IntVariableSO>();
    shots.SetValue(30);
    MultiOptionInt constant(4);
    MultiOptionInt variable{Ref<Game::IntVariableSO>(shots)};
    // Equal bounds make the draw predictable, so the result can be compared with 8.
    MultiOptionInt random{RandomIntBetweenTwoConstants(8, 8)};
    EXPECT_EQ(constant.value(), 4);
    EXPECT_EQ(variable.value(), 30);
    EXPECT_EQ(variable.constant, 0);
    EXPECT_EQ(random.value(), 8);
    EXPECT_TRUE(random.useRandom);
    EXPECT_FALSE(random.useVariable);
}

TEST_F(ValuesTest, AWriteInRandomModeLeavesRandomModeAndIsKept) {
    auto& shots = engine().CreateAsset<Game::IntVariableSO>();
    MultiOptionInt toConstant{RandomIntBetweenTwoConstants(8, 8)};
    toConstant.value(2);
    EXPECT_FALSE(toConstant.useRandom);
    // Still reading 8 here would mean that the earlier mode hid the written value.
    EXPECT_EQ(toConstant.value(), 2);

    MultiOptionInt toVariable{RandomIntBetweenTwoConstants(8, 8)};
    toVariable.variable = Ref<Game::IntVariableSO>(shots);
    toVariable.useVariable = true;
    // Variable mode was already on beneath random mode, so the write leaves random mode and goes
    // to the asset, not to the constant.
    toVariable.value(5);
    EXPECT_EQ(shots.value(), 5);
    EXPECT_EQ(toVariable.value(), 5);
}

TEST_F(ValuesTest, LerpableFloatClosesTheGapWithoutOvershooting) {
    struct Case {
        float deltaTime, expected;
    };
    // The constructor argument is the speed and the value starts at 0. The fraction covered is
    // speed times delta time, held between 0 and 1: 2 * 0.1 = 0.2 of the way to 10 gives 2, 2 * 1
    // and 2 * 5 stop at 10, and a negative time stays at 0.
    for (const Case c : {Case{0.1f, 2.0f}, Case{1.0f, 10.0f}, Case{5.0f, 10.0f}, Case{-1.0f, 0.0f}}) {
        Game::LerpableFloat zoom(2.0f);
        EXPECT_FLOAT_EQ(zoom.Resolve(zoom.value(), 10.0f, c.deltaTime), c.expected) << "dt " << c.deltaTime;
        EXPECT_FLOAT_EQ(zoom.value(), c.expected);
    }
    Game::LerpableFloat tilt;
    EXPECT_EQ(tilt.m_speed, 1.0f);
    tilt.Resolve(tilt.value(), 10.0f, 0.5f);
    tilt.Resolve(tilt.value(), 10.0f, 0.5f);
    // With speed 1 and a time of 0.5 the value goes from 0 to 5, then from 5 to 7.5.
    EXPECT_FLOAT_EQ(tilt.value(), 7.5f) << "each call closes half of what is left";
}

TEST_F(ValuesTest, LazyAsksAgainOnlyWhileItHoldsNothing) {
    auto& camera = CreateObject("Main Camera");
    int calls = 0;
    Ref<platform::GameObject> answer;
    Game::Lazy<Ref<platform::GameObject>> lazy([&] {
        ++calls;
        return answer;
    });
    lazy.value();
    lazy.Resolve();
    EXPECT_EQ(calls, 2) << "a resolver that returns nothing is asked on every read";

    answer = Ref<platform::GameObject>(camera);
    EXPECT_EQ(lazy.value().get(), &camera);
    lazy.value();
    lazy.Resolve();
    // The third call returned the camera, and the two reads after it used the kept reference.
    EXPECT_EQ(calls, 3);

    // Only whether something is held counts, not whether it still exists.
    platform::DestroyImmediate(camera);
    EXPECT_TRUE(lazy.value().held());
    EXPECT_EQ(calls, 3);
    // Asks the resolver even though something is held, which the ordinary reads do not do.
    lazy.ForceResolve();
    EXPECT_EQ(calls, 4);
}

TEST_F(ValuesTest, DeltaTimeSelectsTheFrameTimeOfItsMode) {
    frameTime(0.05);
    // At a scale of 1 the normal and unscaled modes would both read 0.05 and could not be told
    // apart. Here normal time is 0.05 * 0.5 = 0.025.
    platform::Time::timeScale(0.5f);
    struct Case {
        Game::AnimatorUpdateMode mode;
        float expected;
    };
    const Case cases[] = {
        {Game::AnimatorUpdateMode::Normal, 0.025f},
        {Game::AnimatorUpdateMode::AnimatePhysics, 0.02f},
        {Game::AnimatorUpdateMode::UnscaledTime, 0.05f},
    };
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        for (const Case& c : cases) {
            Game::DeltaTime dt{c.mode};
            EXPECT_NEAR(dt.value(), c.expected, 1e-6) << "mode " << int(c.mode) << " frame " << frame;
        }
    }
}

}  // namespace
}  // namespace foundationtest
