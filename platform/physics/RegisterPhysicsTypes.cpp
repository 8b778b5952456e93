/*
 * Makes the physics components and the settings asset known to the type registry. Order matters:
 * the core types come first, then Collider, then the shapes that name it as their base.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The bases first, so each type links to them (registering twice keeps the first registration).
    RegisterCoreTypes(registry);
    // Registered with a name only, and ahead of the four shapes below, which link to it.
    registry.Register<Collider, Behaviour>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider", "Physics/Box Collider");
    registry.Register<SphereCollider, Collider>("SphereCollider", "Physics/Sphere Collider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider", "Physics/Capsule Collider");
    registry.Register<MeshCollider, Collider>("MeshCollider", "Physics/Mesh Collider");
    registry.Register<Rigidbody, Behaviour>("Rigidbody", "Physics/Rigidbody");
    // The settings are a DataAsset, so unlike the types above they do not derive from Behaviour.
    registry.Register<PhysicsSettings, DataAsset>("PhysicsSettings", "Physics/Physics Settings");
}

}  // namespace platform
