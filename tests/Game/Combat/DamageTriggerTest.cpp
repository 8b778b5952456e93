/*
 * Runs physics steps over a trigger zone and checks who gets hurt and how much. CreateZone and
 * CreateUnit build the two sides, the fixture advances the physics, and the tests compare the
 * unit's remaining health with the damage times the number of steps it stayed inside.
 */
#include "Game/Combat/DamageTrigger.h"

#include <gtest/gtest.h>

#include "Game/Combat/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::DamageTrigger;
using Game::Combat::Health;
using platform::Vector3;

class DamageTriggerTest : public combat_test::CombatTest {
protected:
    DamageTrigger& CreateZone(float damage, Vector3 position = Vector3(0, 0, 0)) {
        platform::GameObject& g = CreateObject("zone");
        g.transform().position(position);
        auto& box = g.AddComponent<platform::BoxCollider>();
        box.size(Vector3(4, 4, 4));
        box.isTrigger(true);
        // The units have no rigidbody, so the zone brings the only one of the pair. A kinematic
        // body is not pushed about by forces, which keeps the zone where it was placed.
        auto& body = g.AddComponent<platform::Rigidbody>();
        body.isKinematic(true);
        body.useGravity(false);
        DamageTrigger& zone = g.AddComponent<DamageTrigger>();
        zone.damage = damage;
        return zone;
    }

    Health& CreateUnit(float maximum, Vector3 position, int layer) {
        // The object stays inactive until the maximum is set, because Health takes its starting
        // value from it on activation.
        platform::GameObject& g = CreateInactive("unit");
        g.layer(layer);
        g.transform().position(position);
        g.AddComponent<platform::SphereCollider>();
        Health& h = g.AddComponent<Health>();
        h.m_maxHealth = maximum;
        g.SetActive(true);
        return h;
    }
};

TEST_F(DamageTriggerTest, TakesItsDamageEveryPhysicsStepOnAnyLayer) {
    DamageTrigger& zone = CreateZone(2.0f);
    // The mask holds only layer 3 while both units are on layer 9, so a zone that filtered by it
    // would leave the inside unit unhurt.
    zone.damgeablLayers.value = 1 << 3;  // kept, but not consulted
    Health& inside = CreateUnit(1000.0f, Vector3(0, 0, 0), 9);
    Health& outside = CreateUnit(1000.0f, Vector3(20, 0, 0), 9);

    StepSeconds(1.0);  // 50 steps of 0.02 s
    // The first step reports the enter, every later one a stay.
    EXPECT_NEAR(inside.currentHealth(), 1000.0f - 2.0f * 49, 2.0f);
    // In the second window every step is a stay, so the loss is exactly 50 * 2 = 100 and needs no
    // tolerance for an enter step.
    const float afterOneSecond = inside.currentHealth();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(afterOneSecond - inside.currentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(outside.currentHealth(), 1000.0f);
}

TEST_F(DamageTriggerTest, LooksOnlyOnTheStayingCollidersOwnObject) {
    CreateZone(5.0f);
    // The Health sits on the parent; the collider inside the zone is on a child.
    platform::GameObject& unit = CreateInactive("unit");
    Health& h = unit.AddComponent<Health>();
    h.m_maxHealth = 100.0f;
    unit.SetActive(true);
    platform::GameObject& part = CreateObject("part", &unit.transform());
    part.AddComponent<platform::SphereCollider>();
    // And something without any IDamageable at all.
    CreateObject("crate").AddComponent<platform::SphereCollider>();

    Step(20);
    // A lookup that climbed to the parent would take 5 on each stay and use up nearly all of the
    // 100 within 20 steps.
    EXPECT_FLOAT_EQ(h.currentHealth(), 100.0f);
}

TEST_F(DamageTriggerTest, StopsWhenTheUnitLeaves) {
    CreateZone(1.0f);
    Health& h = CreateUnit(1000.0f, Vector3(0, 0, 0), 0);
    Step(10);
    const float hurt = h.currentHealth();
    // Shows that damage was arriving before the move. Without this, the last check would also pass
    // for a zone that never hurts.
    EXPECT_LT(hurt, 1000.0f);
    h.transform().position(Vector3(50, 0, 0));
    Step(10);
    EXPECT_NEAR(h.currentHealth(), hurt, 1.0f);  // at most the step that noticed the move
}

}  // namespace
