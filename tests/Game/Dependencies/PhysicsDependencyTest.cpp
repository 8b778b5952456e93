// The physics component dependencies find colliders and bodies like any other component, subclasses
// included. Built only with the physics module.
#include <gtest/gtest.h>

#include "Game/ComponentDependencies.h"
#include "tests/support/TestEngine.h"

#if defined(GAME_HAS_PHYSICS_DEPENDENCIES)
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

using Game::ComponentDependencySource;

class Owner : public platform::Behaviour {};

class PhysicsDependencyTest : public platform::testing::EngineTest {
protected:
    // The system is in place before any test body adds a body or a collider.
    PhysicsDependencyTest() { engine().AddSystem<platform::PhysicsSystem>(); }
};

TEST_F(PhysicsDependencyTest, FindsCollidersAndBodiesByTheirBaseOrOwnType) {
    platform::GameObject& body = CreateObject("body");
    auto& rigidbody = body.AddComponent<platform::Rigidbody>();
    platform::GameObject& self = CreateObject("self", &body.transform());
    auto& box = self.AddComponent<platform::BoxCollider>();
    platform::GameObject& limb = CreateObject("limb", &self.transform());
    auto& capsule = limb.AddComponent<platform::CapsuleCollider>();
    auto& owner = self.AddComponent<Owner>();

    // Two colliders are in reach: the box on the owner's own object and the capsule on its child.
    // The default source must give the box, and Child must give the capsule rather than settle for
    // the box beside the owner.
    Game::ColliderDependency own;
    EXPECT_EQ(own.Resolve(&owner).get(), &box);
    Game::ColliderDependency below(ComponentDependencySource::Child);
    EXPECT_EQ(below.Resolve(&owner).get(), &capsule);
    // The narrower type does not accept the box, and the only capsule is one level down, so
    // nothing is held.
    Game::CapsuleColliderDependency capsuleHere;
    EXPECT_FALSE(capsuleHere.Resolve(&owner).held());
    Game::RigidBodyDependency above(ComponentDependencySource::Parent);
    EXPECT_EQ(above.Resolve(&owner).get(), &rigidbody);
}

}  // namespace
#endif
