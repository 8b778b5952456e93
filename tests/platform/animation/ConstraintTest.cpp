// Transform constraints: weighted sources, the constraint weight, run-time sources, destroyed sources,
// and each kind's result.
#include "tests/platform/animation/AnimationTestSupport.h"

namespace platform::testing {
namespace {

class ConstraintTest : public AnimationTest {
protected:
    Transform& Point(std::string name, const Vector3& position) {
        GameObject& g = CreateObject(std::move(name));
        g.transform().position(position);
        return g.transform();
    }
};

TEST_F(ConstraintTest, SourcesAreAveragedByWeightAndTheConstraintWeightHoldsABlendThatStays) {
    Transform& a = Point("A", {10, 0, 0});
    Transform& b = Point("B", {0, 10, 0});
    GameObject& g = CreateObject("Follower");
    auto& c = g.AddComponent<PositionConstraint>();
    c.AddSource({&a, 3.0f});
    c.AddSource({&b, 1.0f});
    Step();
    ExpectNear(g.transform().position(), {7.5f, 2.5f, 0});

    // Half weight: halfway between the rest pose (the origin) and the target, frame after frame.
    c.weight(0.5f);
    Step(5);
    ExpectNear(g.transform().position(), {3.75f, 1.25f, 0});

    // Code moving the object gives a new rest pose.
    g.transform().position({0, 0, 10});
    Step();
    ExpectNear(g.transform().position(), {3.75f, 1.25f, 5});

    c.constraintActive(false);
    a.position({100, 0, 0});
    Step();
    ExpectNear(g.transform().position(), {3.75f, 1.25f, 5});
}

TEST_F(ConstraintTest, SourcesChangeAtRunTimeAndADestroyedSourceIsSkipped) {
    Transform& a = Point("A", {2, 0, 0});
    Transform& b = Point("B", {4, 0, 0});
    GameObject& g = CreateObject("Follower");
    auto& c = g.AddComponent<PositionConstraint>();
    c.translationAxis.y = false;
    g.transform().position({0, 5, 0});
    EXPECT_EQ(c.AddSource({&a, 1.0f}), 0);
    EXPECT_EQ(c.AddSource({&b, 1.0f}), 1);
    Step();
    ExpectNear(g.transform().position(), {3, 5, 0});  // y is not driven

    Destroy(b.gameObject());
    Step(2);
    ExpectNear(g.transform().position(), {2, 5, 0});

    c.RemoveSource(0);
    c.RemoveSource(7);  // outside the list: ignored
    EXPECT_EQ(c.sourceCount(), 1);
    a.position({-3, 0, 0});
    Step();
    ExpectNear(g.transform().position(), {2, 5, 0});  // the only source left is gone: left alone
    EXPECT_EQ(log().entries().size(), 0u);
}

TEST_F(ConstraintTest, AnAimConstraintPointsItsAimAxisAtTheTarget) {
    Transform& target = Point("Target", {0, 0, 10});
    GameObject& gun = CreateObject("Gun");
    gun.transform().position({10, 0, 0});
    auto& c = gun.AddComponent<AimConstraint>();
    c.aimVector = {1, 0, 0};  // the barrel is the local +X axis
    c.AddSource({&target, 1.0f});
    Step();
    const Vector3 want = math::Normalized(Vector3(-10, 0, 10));
    ExpectNear(gun.transform().rotation() * Vector3(1, 0, 0), want);
    EXPECT_GT((gun.transform().rotation() * Vector3(0, 1, 0)).y, 0.99f);  // up stays up
}

TEST_F(ConstraintTest, ALookAtConstraintTurnsForwardAtTheTargetWithRoll) {
    Transform& target = Point("Target", {0, 10, 0.0001f});
    GameObject& eye = CreateObject("Eye");
    auto& c = eye.AddComponent<LookAtConstraint>();
    c.AddSource({&target, 1.0f});
    c.roll = 90.0f;
    target.position({5, 0, 5});
    Step();
    ExpectNear(eye.transform().forward(), math::Normalized(Vector3(1, 0, 1)));
    EXPECT_NEAR(eye.transform().up().y, 0.0f, 1e-3f);  // rolled a quarter turn
}

TEST_F(ConstraintTest, RotationScaleAndParentConstraintsFollowTheirSources) {
    Transform& s = Point("Source", {1, 2, 3});
    s.rotation(math::Euler(0, 90, 0));
    s.localScale({2, 2, 2});

    GameObject& r = CreateObject("Rot");
    auto& rc = r.AddComponent<RotationConstraint>();
    rc.AddSource({&s, 1.0f});
    GameObject& k = CreateObject("Scale");
    auto& kc = k.AddComponent<ScaleConstraint>();
    kc.scaleOffset = {1, 0.5f, 1};
    kc.AddSource({&s, 1.0f});
    GameObject& p = CreateObject("Child-like");
    auto& pc = p.AddComponent<ParentConstraint>();
    pc.AddSource({&s, 1.0f});
    pc.SetTranslationOffset(0, {0, 0, 1});  // one unit ahead of the source, in its space
    Step();

    EXPECT_LT(math::Angle(r.transform().rotation(), s.rotation()), 0.1f);
    ExpectNear(k.transform().localScale(), {2, 1, 2});
    ExpectNear(p.transform().position(), {3, 2, 3});  // +Z of the source is world +X, scaled by 2
    EXPECT_LT(math::Angle(p.transform().rotation(), s.rotation()), 0.1f);

    // KeepCurrentOffsets holds the object where it is as the source moves on.
    pc.KeepCurrentOffsets();
    s.position({1, 12, 3});
    Step();
    ExpectNear(p.transform().position(), {3, 12, 3});
}

TEST_F(ConstraintTest, ConstraintsApplyAfterLateUpdate) {
    struct Mover : Behaviour {
        Transform* target = nullptr;
        void LateUpdate() override { target->position(target->position() + Vector3(1, 0, 0)); }
    };
    Transform& a = Point("A", {0, 0, 0});
    a.gameObject().AddComponent<Mover>().target = &a;
    GameObject& g = CreateObject("Follower");
    g.AddComponent<PositionConstraint>().AddSource({&a, 1.0f});
    Step();
    ExpectNear(g.transform().position(), a.position());  // the same frame's LateUpdate move is seen
}

}  // namespace
}  // namespace platform::testing
