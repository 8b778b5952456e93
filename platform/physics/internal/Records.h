#pragma once
// What the world keeps per collider and per rigid body. A record lives from the component's first
// enable to its destruction; disabling only takes it out of the simulation, so pooled objects that are
// switched on and off allocate nothing.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/MeshBvh.h"
#include "platform/physics/internal/QueryTree.h"
#include "platform/physics/internal/WorldShape.h"

namespace platform::detail {

struct BodyRecord;

// Which kind of record a Bullet object's user pointer leads to (its user index).
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

struct ColliderRecord {
    std::uint32_t id = 0;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::size_t slot = 0;  // index in the world's collider list

    bool active = false;  // in the world: simulated and seen by queries
    bool trigger = false;
    int layer = 0;

    BodyRecord* body = nullptr;  // the attached rigid body, while both are active
    int childIndex = -1;         // index in the body's compound shape, or -1

    WorldShape geom;
    Matrix4x4 lastMatrix{0.0f};  // the transform matrix `geom` was computed from
    Vector4 shapeDims{-1.0f};    // the dimensions the Bullet shape was built for

    std::unique_ptr<MeshBvh> mesh;
    std::unique_ptr<btCollisionShape> shape;      // the collider's shape in world units
    std::unique_ptr<btCollisionObject> object;    // its own Bullet object when static or a trigger
    bool objectInWorld = false;
    bool warnedMeshOnBody = false;
    TreeSlot treeSlot;                            // in the query tree

    bool solidPart() const;  // part of its body's simulated shape
};

struct BodyRecord {
    std::uint32_t id = 0;
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    std::size_t slot = 0;

    bool active = false;
    int layer = 0;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> emptyShape;
    bool inWorld = false;
    bool hasSolid = false;          // it has a solid collider
    // One solid collider is the body's shape itself, with the Bullet body's frame at the collider's
    // centre (Bullet's compound shapes allocate for every new pair). With several the shape is a
    // compound in the rigid body's own frame and `offset` is the identity.
    bool usesCompound = false;
    btTransform offset = btTransform::getIdentity();  // rigid body frame -> Bullet body frame
    bool kinematicInWorld = false;  // the flag the body was added with

    std::vector<ColliderRecord*> attached;  // every attached collider, solid or trigger
    std::vector<ColliderRecord*> solids;    // compound children, in child order

    // The transform pose the body last took from or gave to its transform.
    Vector3 lastPosition{0};
    Quaternion lastRotation{1, 0, 0, 0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
    bool movedThisStep = false;

    Vector3 preStepVelocity{0};
    btTransform preStepTransform;
    float sweepRadius = 0.0f;
    float dampingStep = -1.0f;  // the step the damping values were computed for

    bool dynamic() const { return !rigidbody->isKinematic(); }
};

inline bool ColliderRecord::solidPart() const {
    return body && !trigger && !(geom.type == ColliderShape::Mesh && body->dynamic());
}

}  // namespace platform::detail
