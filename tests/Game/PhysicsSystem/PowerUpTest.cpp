/*
 * Checks a trigger pickup that, when a collider tagged "Player" enters, leaves one copy of its
 * effect at its own position and rotation and then destroys itself. The tests move kinematic
 * probes into the volume, step the engine and search the loaded objects for the effect's clone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/PhysicsSystem/PowerUp.h"
#include "platform/core/Math.h"
#include "tests/Game/PhysicsSystem/PhysicsSceneFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class PowerUpTest : public physics_test::PhysicsScene {
protected:
    PowerUpTest() {
        effect = GameObject::CreateDetached("Sparkle");
        GameObject& g = CreateTriggerVolume({3, 1, 2}, 2.0f);
        // Turned and placed off the origin, so an effect created at a default pose would fail the
        // checks.
        g.transform().rotation(platform::math::Euler(0, 90, 0));
        pickup = &g.AddComponent<PowerUp>();
        pickup->pickupEffect = effect.get();
        g.SetActive(true);
        pickupObject = &g;
    }

    std::vector<GameObject*> Effects() {
        std::vector<GameObject*> found;
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            // The suffix belongs to instantiated copies, so the template itself is never counted.
            if (g.name() == "Sparkle(Clone)") found.push_back(&g);
            return true;
        });
        return found;
    }

    // Owns the template; the pickup is only given its address.
    std::unique_ptr<GameObject> effect;
    PowerUp* pickup = nullptr;
    GameObject* pickupObject = nullptr;
};

TEST_F(PowerUpTest, APlayerPicksItUpOnceAndTheEffectAppearsWhereItWas) {
    // Reads as null once the object is destroyed, when the raw pointer could no longer be used.
    platform::Ref<GameObject> pickupRef(pickupObject);
    // Two player colliders arriving in the same step still give one pickup.
    GameObject& player = CreateProbe("player", {20, 0, 0}, 0, "Player");
    GameObject& wingman = CreateProbe("wingman", {-20, 0, 0}, 0, "Player");
    MoveTo(player, {3, 1, 2});
    MoveTo(wingman, {3, 1.2f, 2});
    Step(3);

    const std::vector<GameObject*> effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(platform::math::Distance(effects[0]->transform().position(), Vector3(3, 1, 2)), 0.0f, 1e-4f);
    EXPECT_NEAR(platform::math::Angle(effects[0]->transform().rotation(), platform::math::Euler(0, 90, 0)),
                0.0f, 1e-2f);
    EXPECT_EQ(pickupRef.get(), nullptr);
}

TEST_F(PowerUpTest, AnyOtherTagIsIgnored) {
    GameObject& enemy = CreateProbe("enemy", {20, 0, 0}, 0, "Enemy");
    MoveTo(enemy, {3, 1, 2});
    Step(3);
    EXPECT_TRUE(Effects().empty());
    EXPECT_FALSE(pickupObject->destroyRequested());
}

}  // namespace
