#pragma once
namespace platform {

class TypeRegistry;

// Registers Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody and
// PhysicsSettings (with the core types they derive from).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
