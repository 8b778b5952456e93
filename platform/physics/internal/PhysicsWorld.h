#pragma once
// The Bullet world behind PhysicsSystem, and the bookkeeping that ties it to the components.
//
// Representation: a rigid body is one btRigidBody whose shape is a compound of its solid colliders
// (trigger colliders and colliders without a body are separate Bullet objects). Every collider also has
// an entry in a query tree of our own, which answers rays, overlaps and sweeps with exact shape tests.
// The broadphase is a pooled tree with a fixed capacity, so adding, removing and teleporting objects
// (pooled objects coming and going, refiltering after a layer change) is cheap and allocates nothing.
//
// Pair filter: two objects are paired when their layers collide, they are not parts of the same body,
// at least one of them has a body, and the pair is a trigger pair or has a simulated body on one side.
// A compound body is filtered by its rigid body's object layer; queries use each collider's own layer.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/internal/BulletPools.h"
#include "platform/physics/internal/ContactTracker.h"
#include "platform/physics/internal/QueryTree.h"
#include "platform/physics/internal/Records.h"

namespace platform::detail {

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSystemOptions& options);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- components ----
    void EnableCollider(Collider& collider);
    void DisableCollider(Collider& collider);
    // From OnDestroy: the collider leaves, its pending exits are delivered while it still exists.
    void DestroyCollider(Collider& collider);
    // From the destructor: the collider leaves without callbacks.
    void ForgetCollider(Collider& collider);
    void ColliderChanged(Collider& collider);

    void EnableBody(Rigidbody& rigidbody);
    void DisableBody(Rigidbody& rigidbody);
    void DestroyBody(Rigidbody& rigidbody);
    void BodyChanged(Rigidbody& rigidbody);

    // Run-time access to an active body (the record must be active).
    Vector3 Velocity(const BodyRecord& b) const;
    void SetVelocity(BodyRecord& b, const Vector3& v);
    Vector3 AngularVelocity(const BodyRecord& b) const;
    void SetAngularVelocity(BodyRecord& b, const Vector3& v);
    Vector3 Position(const BodyRecord& b) const;
    Quaternion Rotation(const BodyRecord& b) const;
    void AddForce(BodyRecord& b, const Vector3& force, ForceMode mode);
    void AddTorque(BodyRecord& b, const Vector3& torque, ForceMode mode);

    // ---- the loop ----
    void Step(float dt);
    void SyncTransforms();
    void LayerChanged(GameObject& object);
    void SceneUnloading(Scene& scene) { contacts_.SuppressScene(scene.handle()); }
    void FrameStart() { contacts_.ClearSuppressedScene(); }

    // ---- settings ----
    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void queriesHitTriggers(bool v) { queriesHitTriggers_ = v; }
    bool autoSyncTransforms() const { return autoSync_; }
    void autoSyncTransforms(bool v) { autoSync_ = v; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void ResetLayerCollisionMatrix();
    bool LayersCollide(int a, int b) const { return (collisionMasks_[std::size_t(a & 31)] >> (b & 31)) & 1u; }
    // The broadphase filter group and mask of an object filtered by `layer`: its layer bit, and the
    // layers it collides with. The broadphase only prunes its search with them (the matrix is
    // symmetric); the pair filter decides. Objects are re-added when their layer or row changes.

    // ---- queries ----
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::int32_t mask, QueryTriggerInteraction q);
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, std::int32_t mask,
                        QueryTriggerInteraction q);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, std::int32_t mask,
                      QueryTriggerInteraction q);
    int OverlapCapsule(const Vector3& a, const Vector3& b, float radius, std::span<Collider*> results,
                       std::int32_t mask, QueryTriggerInteraction q);
    std::size_t activeColliderCount() const { return activeColliders_; }
    std::size_t activeBodyCount() const { return activeBodies_; }

    // Used by the broadphase filter.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    enum class Placement { None, Standalone, CompoundChild };
    struct PairFilter final : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    ColliderRecord& CreateColliderRecord(Collider& collider);
    void FreeColliderRecord(ColliderRecord& record);
    BodyRecord& CreateBodyRecord(Rigidbody& rigidbody);
    void FreeBodyRecord(BodyRecord& record);

    // Recomputes the world shape from the transform (when it changed or `force`); rebuilds the Bullet
    // shape when its dimensions changed, else moves the Bullet object and the query leaf.
    void UpdateGeometry(ColliderRecord& r, bool force);
    // The layers the collider's query tree entry answers to: its own (queries) and, while attached, its
    // body's (the sweeps filter body parts by the body's layer).
    static std::uint32_t TreeBits(const ColliderRecord& r);
    void RefreshTreeBits(ColliderRecord& r);
    std::unique_ptr<btCollisionShape> BuildShape(const ColliderRecord& r) const;
    Placement PlacementOf(const ColliderRecord& r) const;
    BodyRecord* FindBody(const Collider& collider) const;
    void Attach(ColliderRecord& r, BodyRecord* body);
    void Detach(ColliderRecord& r);
    void ReattachSubtree(GameObject& object);
    void AddStandalone(ColliderRecord& r);
    void RemoveStandalone(ColliderRecord& r);
    void ConfigureStandalone(ColliderRecord& r);
    void RebuildBody(BodyRecord& b);
    void AddBodyToWorld(BodyRecord& b);
    void RemoveBodyFromWorld(BodyRecord& b);
    void UpdateMassAndFlags(BodyRecord& b);
    void Teleport(BodyRecord& b, const Vector3& p, const Quaternion& q);
    // The rigid body's pose as the Bullet body holds it, and back.
    btTransform BodyPose(const BodyRecord& b) const;
    void SetBodyPose(BodyRecord& b, const btTransform& rigidbodyPose, bool keepVelocityDerivation);
    // Collider pose from its transform, now.
    btTransform ColliderPose(const ColliderRecord& c) const;
    // World pose of a solid collider's shape inside its body.
    btTransform PartPose(const BodyRecord& b, const ColliderRecord& c) const;
    void Refilter(int layer1, int layer2);

    void RetireDestroyed();
    void SyncBodiesFromTransforms();
    void ApplyMoves();
    void SweepContinuousBodies();
    void MaintainQueryTree();
    void WriteBack();
    void GatherContacts();
    ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex) const;
    bool Accepts(const ColliderRecord& c, std::int32_t mask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction q) const;
    bool ReserveProxy();
    void ReserveBackendBuffers();
    static int BroadphaseGroup(int layer) { return int(1u << (layer & 31)); }
    int BroadphaseMask(int layer) const { return int(collisionMasks_[std::size_t(layer & 31)]); }

    PhysicsSystemOptions options_;
    // Sphere against box is solved exactly: the general convex test misses some contacts of a small
    // sphere with a long box. Declared before the dispatcher, which uses them, so they outlive it.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<PooledDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<PooledSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::uint32_t nextId_ = 1;
    std::size_t activeColliders_ = 0;
    std::size_t activeBodies_ = 0;
    int proxyCount_ = 0;
    int backendReservedFor_ = 0;  // the record count Bullet's buffers have room for
    bool warnedFull_ = false;

    QueryTree tree_;
    std::vector<TreeSlot*> settling_;
    std::uint32_t stepCount_ = 0;
    ContactTracker contacts_;
    struct ScratchHit {
        float t;
        ColliderRecord* record;
        Vector3 normal;
        int triangle;
    };
    std::vector<ScratchHit> scratchHits_;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    bool autoSync_ = false;
    std::array<std::uint32_t, 32> collisionMasks_{};
};

}  // namespace platform::detail
