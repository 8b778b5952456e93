/*
 * Checks variable assets, which notify their subscribers on assignment, and references, which use
 * either their own constant or such an asset. With useVariable off, an int reference reads and
 * writes its constant; with it on, both go to the asset, so references bound to the same asset see
 * one value. Transform variables also pass position and rotation on to the transform they hold,
 * without raising the change event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/References.h"
#include "Game/Variables.h"
#include "platform/core/Errors.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {
namespace {

using Game::ColorReference;
using Game::ColorVariableSO;
using Game::IntReference;
using Game::IntVariableSO;
using Game::TransformReference;
using Game::TransformVariableSO;
using platform::Ref;

class VariablesTest : public FoundationTest {
protected:
    // SetValue notifies, but a new asset has no subscribers yet, so the starting value does not
    // show up in what a test records later.
    IntVariableSO& MakeInt(int value) {
        auto& v = engine().CreateAsset<IntVariableSO>();
        v.SetValue(value);
        return v;
    }
};

TEST_F(VariablesTest, EveryAssignmentNotifiesEverySubscriberInOrderEvenWhenTheValueIsUnchanged) {
    auto& score = MakeInt(5);
    std::vector<std::string> calls;
    score.onValueChanged.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    score.onValueChanged.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });

    // The asset already holds 5, so skipping equal values would leave the list empty.
    score.value(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5"}));
    EXPECT_EQ(score.value(), 5);
}

TEST_F(VariablesTest, ASubscriberThatAssignsAgainReentersAndLaterSubscribersGetEachAssignedValue) {
    auto& score = MakeInt(0);
    std::vector<int> second;
    score.onValueChanged.Subscribe([&](int v) {
        // The nested raise passes 7 to both subscribers; the condition is false for 7, which ends
        // the recursion. The outer raise then continues with its own 5, so a later subscriber's
        // last argument can differ from the value the asset holds.
        if (v == 5) score.SetValue(7);
    });
    score.onValueChanged.Subscribe([&](int v) { second.push_back(v); });

    score.SetValue(5);
    EXPECT_EQ(second, (std::vector<int>{7, 5})) << "the nested assignment finishes first; the outer one still passes 5";
    EXPECT_EQ(score.value(), 7);
}

TEST_F(VariablesTest, ConstantModeIgnoresAnAssignedVariable) {
    auto& asset = MakeInt(40);
    int notified = 0;
    asset.onValueChanged.Subscribe([&](int) { ++notified; });
    IntReference ref(3);
    // Assigning the asset does not switch modes; useVariable stays off, so the write of 9 below
    // lands in the constant.
    ref.variable = Ref<IntVariableSO>(asset);

    EXPECT_EQ(ref.value(), 3);
    ref.value(9);
    EXPECT_EQ(ref.value(), 9);
    EXPECT_EQ(ref.constant, 9);
    EXPECT_EQ(asset.value(), 40);
    EXPECT_EQ(notified, 0);
}

TEST_F(VariablesTest, ReferencesBoundToOneAssetShareItsValueAndNotifyOnce) {
    auto& asset = MakeInt(1);
    std::vector<int> heard;
    asset.onValueChanged.Subscribe([&](int v) { heard.push_back(v); });
    // Building a reference from an asset turns variable mode on, so neither of these needs
    // useVariable set by hand.
    IntReference writer{Ref<IntVariableSO>(asset)};
    IntReference reader{Ref<IntVariableSO>(asset)};
    // A recognizable value that would be overwritten if the write below also touched the constant.
    writer.constant = 100;

    writer.value(12);
    EXPECT_EQ(reader.value(), 12);
    EXPECT_EQ(heard, (std::vector<int>{12}));
    EXPECT_EQ(writer.constant, 100) << "a variable-mode write leaves the constant alone";
}

TEST_F(VariablesTest, AReferenceMadeFromAnAssetReadsItAndKeepsTheDefaultConstant) {
    auto& count = MakeInt(8);
    IntReference fromInt{Ref<IntVariableSO>(count)};
    EXPECT_TRUE(fromInt.useVariable);
    EXPECT_EQ(fromInt.value(), 8);
    EXPECT_EQ(fromInt.constant, 0);

    auto& tint = engine().CreateAsset<ColorVariableSO>();
    tint.SetValue(platform::Color{0.5f, 0.25f, 1, 1});
    ColorReference fromColor{Ref<ColorVariableSO>(tint)};
    EXPECT_EQ(fromColor.value(), (platform::Color{0.5f, 0.25f, 1, 1}));
    // The default color is zero in all four channels, alpha included.
    EXPECT_EQ(fromColor.constant, (platform::Color{0, 0, 0, 0}));
}

TEST_F(VariablesTest, TransformPositionAndRotationActOnTheHeldTransformWithoutNotifying) {
    auto& parent = CreateObject("parent");
    // The offset parent makes world and local positions differ: world x 1 under a parent at 10 is
    // local x -9.
    parent.transform().position({10, 0, 0});
    auto& drone = CreateObject("drone", &parent.transform());
    auto& held = engine().CreateAsset<TransformVariableSO>();
    held.SetValue(Ref<platform::Transform>(drone.transform()));
    int notified = 0;
    held.onValueChanged.Subscribe([&](const Ref<platform::Transform>&) { ++notified; });

    held.position({1, 2, 3});
    held.rotation(platform::math::Euler(0, 90, 0));
    EXPECT_NEAR(drone.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(drone.transform().localPosition().x, -9, 1e-5) << "position is world space";
    // Compares the angle between the rotations rather than their components, because a quaternion
    // and its negation describe the same rotation.
    EXPECT_NEAR(platform::math::Angle(drone.transform().rotation(), platform::math::Euler(0, 90, 0)), 0, 1e-3);
    EXPECT_EQ(notified, 0);

    // A reference in variable mode moves whatever the variable holds now.
    TransformReference aim{Ref<TransformVariableSO>(held)};
    aim.position({4, 5, 6});
    EXPECT_NEAR(drone.transform().position().z, 6, 1e-5);
    auto& other = CreateObject("other");
    // Replacing what the variable holds redirects the reference without touching it, so the next
    // write moves `other`.
    held.SetValue(Ref<platform::Transform>(other.transform()));
    aim.position({7, 0, 0});
    EXPECT_NEAR(other.transform().position().x, 7, 1e-5);
    EXPECT_NEAR(aim.position().x, 7, 1e-5);
}

TEST_F(VariablesTest, AVariableModeReferenceWithoutAnAssetFailsLoudly) {
    IntReference broken;
    broken.useVariable = true;
    // Reading and writing both throw; neither falls back to the constant.
    EXPECT_THROW(broken.value(), platform::NullReferenceError);
    EXPECT_THROW(broken.value(1), platform::NullReferenceError);

    TransformReference noTransform;
    // Left at its defaults, this reference has no transform to read from and fails with the same
    // error.
    EXPECT_THROW(noTransform.position(), platform::NullReferenceError);
}

}  // namespace
}  // namespace foundationtest
