/*
 * Keeps a Bullet dynamics world in step with colliders and rigidbodies, through heap-allocated
 * records that tie a component to its Bullet objects. Enabling a collider computes its world
 * geometry, enters its box in a separate tree, and attaches it to the nearest active body at or
 * above its object. From there it becomes a standalone collision object or a part of that body's
 * shape. Changes to size, body, layer or the kinematic flag take the object out of the Bullet
 * world, alter it and put it back, because Bullet holds pairs and raw shape pointers meanwhile.
 * The records own the shapes, so a shape may be freed only once no body or object in the world
 * uses it.
 */
#include "platform/physics/internal/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/internal/BackendAllocations.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/TreeBroadphase.h"

namespace platform::detail {

namespace {

// Smallest half extent, radius or mesh scale handed to Bullet, so a collider flattened to zero
// still gets a shape with some thickness.
constexpr float kMinExtent = 1e-4f;
constexpr float kFriction = 0.6f;
// Floor for the mass of non-kinematic bodies, because Bullet reads a mass of zero as immovable.
constexpr float kMinMass = 1e-7f;

// Packs the numbers that fix a shape's size into one vector, so UpdateGeometry can tell by a plain
// compare whether a new Bullet shape is needed. The last component tags the type: a sphere of
// radius 2 gives (2, 0, 0, 1), which cannot equal a box, whose tag is 0. Position and rotation are
// left out, so moving a collider does not rebuild its shape.
Vector4 ShapeDims(const WorldShape& s) {
    switch (s.type) {
        case ColliderShape::Box:
            return Vector4(s.box.halfExtents, 0.0f);
        case ColliderShape::Sphere:
            return Vector4(s.radius, 0.0f, 0.0f, 1.0f);
        case ColliderShape::Capsule:
            return Vector4(s.radius, math::Magnitude(s.p1 - s.p0), float(s.capsuleAxis), 2.0f);
        case ColliderShape::Mesh:
            return Vector4(s.scale, 3.0f);
    }
    return Vector4(0.0f);
}

}  // namespace

// ---- construction ----

PhysicsWorld::PhysicsWorld(const PhysicsSystemOptions& options) : options_(options) {
    InstallBackendAllocationCounter();
    // Zero and negative limits become 16 too.
    options_.maxObjects = std::max(options_.maxObjects, 16);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<PooledDispatcher>(config_.get());
    // Bullet looks up a collision algorithm by the ordered pair of shape types, so both orders are
    // registered. The swapped flag tells the second one that the box comes first.
    boxSphere_.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    broadphase_ = std::make_unique<TreeBroadphase>(options_.maxObjects);
    solver_ = std::make_unique<PooledSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // Bullet hands the filter nothing but two proxies; this pointer is how it reaches the layer
    // masks.
    filter_.world = this;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(ToBt(gravity_));
    // With this off, a step refreshes the boxes of active objects only, so code here that moves an
    // object calls updateSingleAabb itself.
    world_->setForceUpdateAllAabbs(false);
    ResetLayerCollisionMatrix();
    colliders_.reserve(256);
    bodies_.reserve(64);
    scratchHits_.reserve(256);
}

// Takes the objects out while the Bullet world still exists, and clears the back pointers so
// components that outlive this world find no record. The Bullet parts then go in reverse order of
// creation, since the world holds raw pointers to the solver, broadphase and dispatcher.
PhysicsWorld::~PhysicsWorld() {
    for (auto& r : colliders_) {
        if (r->objectInWorld) world_->removeCollisionObject(r->object.get());
        r->objectInWorld = false;
        if (r->collider) {
            r->collider->record_ = nullptr;
            r->collider->world_ = nullptr;
        }
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        if (b->rigidbody) {
            b->rigidbody->record_ = nullptr;
            b->rigidbody->world_ = nullptr;
        }
    }
    // The slots live inside the records, so they leave the tree before the records are freed.
    for (auto& r : colliders_)
        tree_.Remove(r->treeSlot);
    colliders_.clear();
    bodies_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

// Counts one object against maxObjects and has to succeed before an add to the Bullet world;
// RemoveStandalone and RemoveBodyFromWorld give the place back. At the limit it returns false and
// the caller leaves the object out. warnedFull_ keeps the error from being logged again at each
// refusal.
bool PhysicsWorld::ReserveProxy() {
    if (proxyCount_ < options_.maxObjects) {
        ++proxyCount_;
        return true;
    }
    if (!warnedFull_) {
        Log::Error(fmt::format("The physics world is full ({} objects); more colliders are left out. Raise "
                               "PhysicsSystemOptions::maxObjects.",
                               options_.maxObjects));
        warnedFull_ = true;
    }
    return false;
}

void PhysicsWorld::ReserveBackendBuffers() {
    // Every record puts at most one object into the world, so the record count bounds what a step sees.
    // Records are made when objects are first enabled (pools fill early) and the room doubles, so this
    // runs a few times per world instead of whenever a step reaches a new peak.
    const int records = int(bodies_.size() + colliders_.size());
    if (records <= backendReservedFor_) return;
    // The first record reserves room for 64; the 65th raises it to 130.
    const int n = std::max({2 * records, 2 * backendReservedFor_, 64});
    backendReservedFor_ = n;
    world_->getCollisionObjectArray().reserve(n);
    world_->getNonStaticRigidBodies().reserve(n);
    // The union-find is sized to the object count at every step; grow its storage, keep its size.
    btUnionFind& islands = world_->getSimulationIslandManager()->getUnionFind();
    const int islandsSize = islands.getNumElements();
    islands.allocate(n);
    // Shrinking a Bullet array does not free its storage, so the room gained by the call above
    // stays.
    islands.allocate(islandsSize);
    solver_->Reserve(n, 2 * n);
    dispatcher_->ReserveManifolds(n);
}

// ---- records ----

ColliderRecord& PhysicsWorld::CreateColliderRecord(Collider& collider) {
    // The record lives on the heap, so pointers to it stay valid when colliders_ grows or is
    // reordered.
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *owned;
    r.id = nextId_++;
    r.collider = &collider;
    r.ref = Ref<Collider>(&collider);
    // The record's index in colliders_, which lets FreeColliderRecord remove it without a search.
    r.slot = colliders_.size();
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider))
        r.mesh = std::make_unique<MeshBvh>(mesh->vertices(), mesh->indices());
    colliders_.push_back(std::move(owned));
    collider.record_ = &r;
    collider.world_ = this;
    // Every collider can contribute one hit to a ray; keep room so rays never allocate.
    if (scratchHits_.capacity() < colliders_.size()) scratchHits_.reserve(colliders_.size() * 2);
    if (settling_.capacity() < colliders_.size()) settling_.reserve(colliders_.size() * 2);
    ReserveBackendBuffers();
    return r;
}

// Expects a collider that is already detached, because the body's attached list is not touched
// here; DestroyCollider and ForgetCollider call DisableCollider first. Removal swaps the last
// record into the gap and corrects its slot: with slots 0 to 4, freeing slot 1 moves the record
// from slot 4 to slot 1. The reference r dangles after pop_back.
void PhysicsWorld::FreeColliderRecord(ColliderRecord& r) {
    if (r.objectInWorld) RemoveStandalone(r);
    tree_.Remove(r.treeSlot);
    if (r.collider) {
        r.collider->record_ = nullptr;
        r.collider->world_ = nullptr;
    }
    const std::size_t slot = r.slot;
    if (slot + 1 != colliders_.size()) {
        std::swap(colliders_[slot], colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
}

BodyRecord& PhysicsWorld::CreateBodyRecord(Rigidbody& rigidbody) {
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.id = nextId_++;
    b.rigidbody = &rigidbody;
    b.ref = Ref<Rigidbody>(&rigidbody);
    b.slot = bodies_.size();
    // Passing false builds the compound without a tree over its children, so Bullet goes through
    // them one by one.
    b.compound = std::make_unique<btCompoundShape>(false);
    b.emptyShape = std::make_unique<btEmptyShape>();
    // Mass 1 and unit inertia are placeholders that make the body start out movable. RebuildBody
    // has UpdateMassAndFlags set the real values before the body enters the world. There is no
    // motion state, so poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.emptyShape.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    // ShouldPair gets back to the record through this pointer; the user index tells it which
    // record type to cast to.
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyProxy);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.attached.reserve(4);
    b.solids.reserve(4);
    bodies_.push_back(std::move(owned));
    rigidbody.record_ = &b;
    rigidbody.world_ = this;
    ReserveBackendBuffers();
    return b;
}

// Expects the attached list to be empty, because colliders keep a raw pointer to this record;
// DisableBody, which DestroyBody calls first, hands them on. Removal is the same swap with the
// last record as for colliders.
void PhysicsWorld::FreeBodyRecord(BodyRecord& b) {
    if (b.inWorld) RemoveBodyFromWorld(b);
    if (b.rigidbody) {
        b.rigidbody->record_ = nullptr;
        b.rigidbody->world_ = nullptr;
    }
    const std::size_t slot = b.slot;
    if (slot + 1 != bodies_.size()) {
        std::swap(bodies_[slot], bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
}

// ---- colliders ----

void PhysicsWorld::EnableCollider(Collider& collider) {
    // The record is made on the first enable and kept through a disable, so toggling a collider
    // reuses its Bullet objects.
    ColliderRecord& r = collider.record_ ? *collider.record_ : CreateColliderRecord(collider);
    if (r.active) return;
    // Has to be set before Attach, since PlacementOf places nothing for an inactive record.
    r.active = true;
    r.trigger = collider.isTrigger();
    r.layer = collider.gameObject().layer();
    // Runs before Attach, which needs a shape to place. It is forced because an unchanged matrix
    // would otherwise end the update early.
    UpdateGeometry(r, true);
    Attach(r, FindBody(collider));
    ++activeColliders_;
}

void PhysicsWorld::DisableCollider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r || !r->active) return;
    // Contacts are told while the record still knows its body and counts as active; the next two
    // lines undo both.
    contacts_.ColliderLeaving(*r);
    Detach(*r);
    r->active = false;
    --activeColliders_;
}

// Disables the collider, drains contact events and then frees the record. ForgetCollider does the
// same without the drain.
void PhysicsWorld::DestroyCollider(Collider& collider) {
    if (!collider.record_) return;
    DisableCollider(collider);
    // Handlers can run during the drain, so the collider is followed through a Ref that can be
    // tested afterwards instead of being trusted to exist.
    const Ref<Collider> self(&collider);
    contacts_.Drain();
    // A handler may have destroyed the collider outright, taking its record with it.
    if (!self.get() || !collider.record_) return;
    FreeColliderRecord(*collider.record_);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    if (!collider.record_) return;
    DisableCollider(collider);
    FreeColliderRecord(*collider.record_);
}

// Takes over edited collider settings. An active collider is detached and attached again around
// the update, because the trigger flag decides its placement: turning a solid part of a body into
// a trigger moves it out of the body's shape into an object of its own.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r) return;
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
        const bool wasActive = r->active;
        if (wasActive) Detach(*r);
        // The old shape points into the old MeshBvh, so it goes before the tree is replaced, and
        // after Detach has taken it out of the world and the body. The null shape also makes
        // UpdateGeometry build a new one when the scale is unchanged.
        r->shape.reset();
        r->mesh = std::make_unique<MeshBvh>(mesh->vertices(), mesh->indices());
        r->trigger = collider.isTrigger();
        UpdateGeometry(*r, true);
        if (wasActive) Attach(*r, FindBody(collider));
        return;
    }
    if (!r->active) {
        r->trigger = collider.isTrigger();
        UpdateGeometry(*r, true);
        return;
    }
    Detach(*r);
    r->trigger = collider.isTrigger();
    UpdateGeometry(*r, true);
    Attach(*r, FindBody(collider));
}

// Derives the placement from the record's current state. Bullet's no-contact-response flag belongs
// to a whole collision object, so a trigger on a body cannot be a part of the solid shape and
// stands alone. A collider that is inactive, empty or without a shape gets None, as does a solid
// one on a body when solidPart() is false.
PhysicsWorld::Placement PhysicsWorld::PlacementOf(const ColliderRecord& r) const {
    if (!r.active || r.geom.empty() || !r.shape) return Placement::None;
    if (r.body && !r.trigger) return r.solidPart() ? Placement::CompoundChild : Placement::None;
    return Placement::Standalone;
}

// Starts at the collider's own object and climbs through the parents; the first active body wins,
// and null means none was found. Passing over inactive bodies is what lets DisableBody hand its
// colliders upwards.
BodyRecord* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const GameObject* g = &collider.gameObject(); g; g = g->parentObject()) {
        for (std::size_t i = 0; i < g->componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&g->componentAt(i)); rb && rb->record_ && rb->record_->active)
                return rb->record_;
    }
    return nullptr;
}

// Expects a detached record: it overwrites the body pointer and appends to the attached list
// without looking for a duplicate. A collider placed as None still joins the list, so a later
// rebuild can take it in, for example when the body becomes kinematic.
void PhysicsWorld::Attach(ColliderRecord& r, BodyRecord* body) {
    r.body = body;
    r.childIndex = -1;
    RefreshTreeBits(r);
    if (body) body->attached.push_back(&r);
    switch (PlacementOf(r)) {
        case Placement::Standalone:
            ConfigureStandalone(r);
            AddStandalone(r);
            break;
        case Placement::CompoundChild:
            RebuildBody(*body);
            break;
        case Placement::None:
            break;
    }
}

void PhysicsWorld::Detach(ColliderRecord& r) {
    if (r.objectInWorld) RemoveStandalone(r);
    BodyRecord* body = r.body;
    if (!body) return;
    body->attached.erase(std::remove(body->attached.begin(), body->attached.end(), &r), body->attached.end());
    // Read before childIndex is cleared. The rebuild comes last, when the collider is off the
    // list, so the body's new shape leaves it out and the other parts are numbered afresh.
    const bool wasChild = r.childIndex >= 0;
    r.body = nullptr;
    r.childIndex = -1;
    RefreshTreeBits(r);
    if (wasChild) RebuildBody(*body);
}

void PhysicsWorld::ReattachSubtree(GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* c = dynamic_cast<Collider*>(&object.componentAt(i));
        if (!c || !c->record_ || !c->record_->active) continue;
        ColliderRecord& r = *c->record_;
        BodyRecord* body = FindBody(*c);
        // Colliders whose nearest body is unchanged are left alone, which spares a rebuild.
        if (body == r.body) continue;
        Detach(r);
        Attach(r, body);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) ReattachSubtree(object.childAt(i));
}

// Callers run this while the object is out of the world; AddStandalone then lets Bullet compute
// its box from the new shape and pose.
void PhysicsWorld::ConfigureStandalone(ColliderRecord& r) {
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kColliderProxy);
        r.object->setFriction(kFriction);
    }
    int flags = 0;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves with it; everything else standing alone is static.
    flags |= r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, and a
    // trigger that loses its body has to go back to ACTIVE_TAG.
    r.object->forceActivationState(r.body ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    r.object->setCollisionShape(r.shape.get());
    r.object->setWorldTransform(ToBt(r.geom.center(), r.geom.box.rotation));
    // Both poses are set alike, so placing the object does not count as motion.
    r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
}

void PhysicsWorld::AddStandalone(ColliderRecord& r) {
    // ReserveProxy is tested last, so a place is counted only when the object really goes in. If
    // the world is full, objectInWorld stays false and a later RemoveStandalone does nothing.
    if (r.objectInWorld || !r.object || !ReserveProxy()) return;
    world_->addCollisionObject(r.object.get(), BroadphaseGroup(r.layer), BroadphaseMask(r.layer));
    r.objectInWorld = true;
}

void PhysicsWorld::RemoveStandalone(ColliderRecord& r) {
    if (!r.objectInWorld) return;
    world_->removeCollisionObject(r.object.get());
    r.objectInWorld = false;
    --proxyCount_;
}

// Builds the shape around its own centre; the pose is set on the object or body instead. A mesh
// without triangles gives null, which PlacementOf turns into None.
std::unique_ptr<btCollisionShape> PhysicsWorld::BuildShape(const ColliderRecord& r) const {
    const WorldShape& s = r.geom;
    switch (s.type) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(s.box.halfExtents, Vector3(kMinExtent))));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Capsule: {
            const btScalar radius = std::max(s.radius, kMinExtent);
            // Bullet measures a capsule's height between the centres of its two caps: a segment of
            // length 2 with radius 0.5 makes a capsule 3 long overall.
            const btScalar height = math::Magnitude(s.p1 - s.p0);
            if (s.capsuleAxis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
            if (s.capsuleAxis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
            return std::make_unique<btCapsuleShape>(radius, height);
        }
        case ColliderShape::Mesh:
            if (!r.mesh || r.mesh->empty()) return nullptr;
            // The wrapper shares the record's unscaled tree, so a new scale costs a new wrapper
            // but no new tree. The MeshBvh has to outlive it.
            return std::make_unique<btScaledBvhTriangleMeshShape>(r.mesh->shape.get(),
                                                                  ToBt(glm::max(s.scale, Vector3(kMinExtent))));
    }
    return nullptr;
}

// Sets one bit for the collider's layer and one for its body's: a collider on layer 3 under a body
// on layer 5 gives 0x08 | 0x20 = 0x28. The result depends on r.body, so Attach and Detach refresh
// it.
std::uint32_t PhysicsWorld::TreeBits(const ColliderRecord& r) {
    std::uint32_t bits = 1u << (r.layer & 31);
    if (r.body) bits |= 1u << (r.body->layer & 31);
    return bits;
}

void PhysicsWorld::RefreshTreeBits(ColliderRecord& r) {
    tree_.SetBits(r.treeSlot, TreeBits(r));
}

// Recomputes the world shape from the transform and passes it on to the tree and to Bullet. An
// unchanged matrix ends it early unless force is set. A change of size replaces the Bullet shape,
// while a mere move shifts the existing object or body part.
void PhysicsWorld::UpdateGeometry(ColliderRecord& r, bool force) {
    const Transform& t = r.collider->transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    if (!force && m == r.lastMatrix) return;
    r.lastMatrix = m;
    ComputeWorldShape(*r.collider, r.mesh.get(), m, t.rotation(), t.lossyScale(), r.geom);

    r.treeSlot.lastChange = stepCount_;
    if (r.geom.empty())
        tree_.Remove(r.treeSlot);
    else
        tree_.Update(r.treeSlot, r.geom.aabbMin, r.geom.aabbMax, &r, TreeBits(r));

    const Vector4 dims = ShapeDims(r.geom);
    if (!r.shape || dims != r.shapeDims) {
        // New dimensions need a new shape: take the object out, swap the shape, put it back.
        const bool wasStandalone = r.objectInWorld;
        const bool wasChild = r.childIndex >= 0;
        if (wasStandalone) RemoveStandalone(r);
        // The body's shape may still point at the old one until it is rebuilt.
        const std::unique_ptr<btCollisionShape> old = std::move(r.shape);
        r.shape = BuildShape(r);
        r.shapeDims = dims;
        // Without a shape, as for a mesh with no triangles, the object stays out of the world.
        if (wasStandalone && r.shape) {
            ConfigureStandalone(r);
            AddStandalone(r);
        }
        if (wasChild && r.body) RebuildBody(*r.body);
        // ConfigureStandalone and RebuildBody have already used the current pose, so the move
        // handling below is not needed.
        return;
    }
    if (r.objectInWorld) {
        r.object->setWorldTransform(ToBt(r.geom.center(), r.geom.box.rotation));
        world_->updateSingleAabb(r.object.get());
    } else if (r.childIndex >= 0 && r.body && &r.collider->gameObject() != &r.body->rigidbody->gameObject()) {
        // A collider on a child object may have moved relative to its body.
        BodyRecord& b = *r.body;
        // Taken before the offset can change below, since BodyPose is worked out from it. With the
        // body at x = 10 and the collider at x = 12, both unrotated, local comes out at x = 2.
        const btTransform pose = BodyPose(b);
        const btTransform local = pose.inverse() * ColliderPose(r);
        const btTransform current = b.usesCompound ? b.compound->getChildTransform(r.childIndex) : b.offset;
        // Rounding from writing the body's pose back through the hierarchy is not a move.
        const btQuaternion dq = local.getRotation() - current.getRotation();
        // The lengths are squared, so 1e-10 stands for a shift of 1e-5.
        if ((local.getOrigin() - current.getOrigin()).length2() > btScalar(1e-10) || dq.length2() > btScalar(1e-10)) {
            if (b.usesCompound) {
                b.compound->updateChildTransform(r.childIndex, local, true);
            } else {
                // A lone part has no child transform; Bullet's body itself sits at the collider.
                // The offset takes the move and the body is placed again, which leaves the
                // rigidbody's own pose as it was.
                b.offset = local;
                SetBodyPose(b, pose, false);
            }
        }
    }
}

// ---- bodies ----

void PhysicsWorld::EnableBody(Rigidbody& rigidbody) {
    BodyRecord& b = rigidbody.record_ ? *rigidbody.record_ : CreateBodyRecord(rigidbody);
    if (b.active) return;
    // Set before RebuildBody, which adds only active bodies to the world, and before
    // ReattachSubtree, whose FindBody passes over inactive ones.
    b.active = true;
    b.layer = rigidbody.gameObject().layer();
    const Transform& t = rigidbody.transform();
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    b.offset = btTransform::getIdentity();
    SetBodyPose(b, ToBt(b.lastPosition, b.lastRotation), false);
    b.hasMovePosition = b.hasMoveRotation = false;
    b.dampingStep = -1.0f;
    b.body->clearForces();
    if (!rigidbody.isKinematic()) {
        // Brings back the velocities DisableBody saved, so a body switched off and on again
        // carries on at its old speed.
        b.body->setLinearVelocity(ToBt(rigidbody.velocity_));
        b.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    } else {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    ++activeBodies_;
    RebuildBody(b);
    // Colliders here and below whose nearest body is now this one move over to it.
    ReattachSubtree(rigidbody.gameObject());
}

void PhysicsWorld::DisableBody(Rigidbody& rigidbody) {
    BodyRecord* b = rigidbody.record_;
    if (!b || !b->active) return;
    rigidbody.velocity_ = FromBt(b->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    // Cleared before the colliders are handed on. FindBody then cannot return this body again, so
    // the loop below shortens the list at each pass and ends, and the rebuilds run by Detach do
    // not put the body back into the world.
    b->active = false;
    --activeBodies_;
    RemoveBodyFromWorld(*b);
    // Its colliders fall back to the next body up the hierarchy, or become static.
    while (!b->attached.empty()) {
        ColliderRecord& c = *b->attached.back();
        Detach(c);
        Attach(c, FindBody(*c.collider));
    }
}

void PhysicsWorld::DestroyBody(Rigidbody& rigidbody) {
    if (!rigidbody.record_) return;
    DisableBody(rigidbody);
    FreeBodyRecord(*rigidbody.record_);
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
    BodyRecord* b = rigidbody.record_;
    if (!b) return;
    b->dampingStep = -1.0f;
    if (!b->active) return;
    // kinematicInWorld is the flag as it was when the body was last added. If it still matches,
    // new mass or gravity settings can be applied in place.
    if (b->kinematicInWorld != rigidbody.isKinematic()) {
        // Which colliders take part depends on the flag (meshes only on kinematic bodies), and so does
        // the pair filter: rebuild and re-add.
        for (ColliderRecord* c : b->attached) {
            if (c->objectInWorld && PlacementOf(*c) != Placement::Standalone) RemoveStandalone(*c);
            if (PlacementOf(*c) == Placement::Standalone && !c->objectInWorld) {
                ConfigureStandalone(*c);
                AddStandalone(*c);
            }
        }
        if (rigidbody.isKinematic()) {
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        RebuildBody(*b);
        return;
    }
    UpdateMassAndFlags(*b);
}

// Bullet's body sits at the rigidbody's pose times the offset, so undoing the offset gives the
// rigidbody's pose: with an offset of x = 2 and Bullet's body at x = 12, unrotated, the rigidbody
// is at x = 10.
btTransform PhysicsWorld::BodyPose(const BodyRecord& b) const {
    return b.body->getWorldTransform() * b.offset.inverse();
}

// The reverse of BodyPose. keepVelocityDerivation has an effect on non-dynamic bodies only.
void PhysicsWorld::SetBodyPose(BodyRecord& b, const btTransform& rigidbodyPose, bool keepVelocityDerivation) {
    const btTransform t = rigidbodyPose * b.offset;
    if (b.dynamic()) {
        b.body->setCenterOfMassTransform(t);
    } else {
        // A kinematic body gets its velocity from the difference between these two; a jump gets none.
        b.body->setWorldTransform(t);
        if (!keepVelocityDerivation) b.body->setInterpolationWorldTransform(t);
    }
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// The centre goes through the full transform, so scale applies to it, while the pose itself
// carries rotation only; size is already in the shape.
btTransform PhysicsWorld::ColliderPose(const ColliderRecord& c) const {
    const Transform& t = c.collider->transform();
    return ToBt(t.TransformPoint(c.collider->center()), t.rotation());
}

// Without a compound the body's transform is already the part's pose. With one, c must be a
// current part of b, or its childIndex does not fit.
btTransform PhysicsWorld::PartPose(const BodyRecord& b, const ColliderRecord& c) const {
    const btTransform& t = b.body->getWorldTransform();
    return b.usesCompound ? t * b.compound->getChildTransform(c.childIndex) : t;
}

// Chooses the body's shape by its number of solid parts: the empty shape for none, the collider's
// own shape for one, a compound for more. The body is out of the world meanwhile and returns only
// if it is active.
void PhysicsWorld::RebuildBody(BodyRecord& b) {
    const bool wasInWorld = b.inWorld;
    if (wasInWorld) RemoveBodyFromWorld(b);
    // Rebuild from the transforms as they are now, so the parts sit where their objects are.
    const Transform& t = b.rigidbody->transform();
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    const btTransform pose = ToBt(b.lastPosition, b.lastRotation);
    const btTransform toLocal = pose.inverse();
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.solids.clear();
    float sweep = 0.0f;
    for (ColliderRecord* c : b.attached) {
        c->childIndex = -1;
        if (PlacementOf(*c) != Placement::CompoundChild) continue;
        // Compound children are added below in the order of solids, so this index serves both.
        c->childIndex = int(b.solids.size());
        b.solids.push_back(c);
        const float r = InscribedRadius(c->geom);
        // Keeps the smallest positive radius, with 0 meaning none so far: radii 0, 0.5 and 0.3
        // give 0.3, and a sweepRadius of 0.27.
        if (r > 0.0f) sweep = sweep > 0.0f ? std::min(sweep, r) : r;
    }
    b.hasSolid = !b.solids.empty();
    b.usesCompound = b.solids.size() > 1;
    btCollisionShape* shape = b.emptyShape.get();
    b.offset = btTransform::getIdentity();
    if (b.solids.size() == 1) {
        // Bullet takes a body's origin as its centre of mass. A lone part therefore puts that
        // centre at the collider's centre, while a compound leaves it at the rigidbody's origin.
        b.offset = toLocal * ColliderPose(*b.solids[0]);
        shape = b.solids[0]->shape.get();
    } else if (b.usesCompound) {
        for (ColliderRecord* c : b.solids) b.compound->addChildShape(toLocal * ColliderPose(*c), c->shape.get());
        shape = b.compound.get();
    }
    b.sweepRadius = 0.9f * sweep;
    // Comes before UpdateMassAndFlags, which asks the body's shape for its inertia.
    b.body->setCollisionShape(shape);
    SetBodyPose(b, pose, false);
    UpdateMassAndFlags(b);
    if (b.active) AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyRecord& b) {
    if (b.inWorld || !ReserveProxy()) return;
    world_->addRigidBody(b.body.get(), BroadphaseGroup(b.layer), BroadphaseMask(b.layer));
    b.inWorld = true;
    // Remembered so that BodyChanged can notice when the flag flips.
    b.kinematicInWorld = b.rigidbody->isKinematic();
    // Adding a body resets its gravity to the world's; undo that where gravity is off.
    UpdateMassAndFlags(b);
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    --proxyCount_;
}

void PhysicsWorld::UpdateMassAndFlags(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // Both flags are cleared first, so a body that was kinematic becomes dynamic again unless the
    // branch below sets the flag.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const btScalar mass = std::max(rb.mass(), kMinMass);
        btVector3 inertia(1, 1, 1);
        if (b.hasSolid) {
            b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            // The empty shape has no inertia to offer, so this stands in: mass 2 gives 0.2 on each
            // axis.
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a solid sphere of radius 0.5
        }
        // Bullet takes a zero inertia component as an axis that cannot turn; the floor, scaled by
        // mass, keeps very thin or small shapes able to rotate.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
        body.setMassProps(mass, inertia);
    }
    // setMassProps marks a massless body static; a kinematic body must not be.
    body.setCollisionFlags(flags);
    // Refreshes the cached world-space inverse inertia, which still reflects the old mass
    // properties.
    body.updateInertiaTensor();
    if (rb.useGravity() && !rb.isKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        // The flag also keeps a later setGravity on the Bullet world from giving this body the
        // world's gravity.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.forceActivationState(DISABLE_DEACTIVATION);
}

// A jump: a kinematic body gets no velocity from it, and a dynamic one keeps the velocity it had.
void PhysicsWorld::Teleport(BodyRecord& b, const Vector3& p, const Quaternion& q) {
    SetBodyPose(b, ToBt(p, q), false);
}

Vector3 PhysicsWorld::Velocity(const BodyRecord& b) const { return FromBt(b.body->getLinearVelocity()); }
// Ignored unless the body is dynamic, since a kinematic body's velocity follows from how it is
// moved.
void PhysicsWorld::SetVelocity(BodyRecord& b, const Vector3& v) {
    if (b.dynamic()) b.body->setLinearVelocity(ToBt(v));
}
Vector3 PhysicsWorld::AngularVelocity(const BodyRecord& b) const { return FromBt(b.body->getAngularVelocity()); }
void PhysicsWorld::SetAngularVelocity(BodyRecord& b, const Vector3& v) {
    if (b.dynamic()) b.body->setAngularVelocity(ToBt(v));
}
Vector3 PhysicsWorld::Position(const BodyRecord& b) const { return FromBt(BodyPose(b).getOrigin()); }
Quaternion PhysicsWorld::Rotation(const BodyRecord& b) const { return FromBt(BodyPose(b).getRotation()); }

// Force and Acceleration add to the force Bullet applies in its next step, while Impulse and
// VelocityChange alter the velocity at once. For a mass of 2 and a vector of (4, 0, 0),
// Acceleration applies a force of 8, Impulse adds a velocity of 2 and VelocityChange adds 4.
void PhysicsWorld::AddForce(BodyRecord& b, const Vector3& force, ForceMode mode) {
    if (!b.dynamic()) return;
    btRigidBody& body = *b.body;
    const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(ToBt(force) * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
            break;
    }
}

// Follows the modes of AddForce, with inertia in the place of mass: Impulse is turned into spin
// through the inverse inertia, while VelocityChange adds to the angular velocity directly.
void PhysicsWorld::AddTorque(BodyRecord& b, const Vector3& torque, ForceMode mode) {
    if (!b.dynamic()) return;
    btRigidBody& body = *b.body;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
            if (std::fabs(inv.determinant()) > 1e-12f) body.applyTorque(inv.inverse() * ToBt(torque));
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
            break;
    }
}

// ---- layers ----

void PhysicsWorld::LayerChanged(GameObject& object) {
    // Applies to the components on this object alone; children are not visited.
    const int layer = object.layer();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        if (auto* c = dynamic_cast<Collider*>(&component); c && c->record_) {
            ColliderRecord& r = *c->record_;
            r.layer = layer;
            RefreshTreeBits(r);
            if (r.objectInWorld) {
                // Re-adding drops the old pairs and finds the new ones under the new layer.
                RemoveStandalone(r);
                AddStandalone(r);
            }
        } else if (auto* rb = dynamic_cast<Rigidbody*>(&component); rb && rb->record_) {
            BodyRecord& b = *rb->record_;
            b.layer = layer;
            // The tree bits of a collider include its body's layer, so attached colliders on other
            // objects need a refresh too.
            for (ColliderRecord* attached : b.attached) RefreshTreeBits(*attached);
            if (b.inWorld) {
                RemoveBodyFromWorld(b);
                AddBodyToWorld(b);
            }
        }
    }
}

// Keeps the masks symmetric, so the order of the layers does not matter: ignoring 3 and 5 clears
// bit 5 in the mask of layer 3 and bit 3 in the mask of layer 5. Layers out of range are logged
// and change nothing. Objects are refiltered only when a mask really changed, as that re-adds
// them.
void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error(fmt::format("IgnoreLayerCollision: layers must be between 0 and 31 (got {} and {})", layer1, layer2));
        return;
    }
    const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    auto& m1 = collisionMasks_[std::size_t(layer1)];
    auto& m2 = collisionMasks_[std::size_t(layer2)];
    const std::uint32_t old1 = m1, old2 = m2;
    if (ignore) {
        m1 &= ~bit2;
        m2 &= ~bit1;
    } else {
        m1 |= bit2;
        m2 |= bit1;
    }
    if (m1 != old1 || m2 != old2) Refilter(layer1, layer2);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers out of range count as not ignored.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

void PhysicsWorld::ResetLayerCollisionMatrix() {
    collisionMasks_.fill(0xffffffffu);
    // A negative first layer makes Refilter take in the objects of every layer.
    Refilter(-1, -1);
}

// Takes affected objects out and adds them again, so that pairs formed under the old masks are
// dropped and the new masks are handed to Bullet. A removal frees the place its add needs, so this
// works in a full world too.
void PhysicsWorld::Refilter(int layer1, int layer2) {
    auto affected = [&](int layer) { return layer1 < 0 || layer == layer1 || layer == layer2; };
    for (auto& r : colliders_) {
        if (!r->objectInWorld || !affected(r->layer)) continue;
        RemoveStandalone(*r);
        AddStandalone(*r);
    }
    for (auto& b : bodies_) {
        if (!b->inWorld || !affected(b->layer)) continue;
        RemoveBodyFromWorld(*b);
        AddBodyToWorld(*b);
    }
}

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a && b && world->ShouldPair(*a, *b);
}

// Decides whether two objects may touch at all. Parts of one body do not pair, nor do two objects
// without a body, nor two solids of which neither is dynamic. A static trigger therefore pairs
// with a kinematic body, but a static wall does not. The layer masks have the last word.
bool PhysicsWorld::ShouldPair(const btCollisionObject& oa, const btCollisionObject& ob) const {
    struct Side {
        int layer = 0;
        const BodyRecord* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        // Stays false for an object with neither user index, so such an object pairs with nothing.
        bool usable = false;
    };
    auto describe = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kColliderProxy) {
            const auto* c = static_cast<const ColliderRecord*>(o.getUserPointer());
            s = {c->layer, c->body, c->trigger, c->body && c->body->dynamic(), c->active};
        } else if (o.getUserIndex() == kBodyProxy) {
            const auto* b = static_cast<const BodyRecord*>(o.getUserPointer());
            // A body without solid parts has just the empty shape, so it is left out of pairing;
            // its triggers are objects of their own.
            s = {b->layer, b, false, b->dynamic(), b->active && b->hasSolid};
        }
        return s;
    };
    const Side a = describe(oa), b = describe(ob);
    if (!a.usable || !b.usable) return false;
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return LayersCollide(a.layer, b.layer);
}

// ---- settings ----

void PhysicsWorld::gravity(const Vector3& g) {
    // Bodies carry their own copy of gravity, so active ones are refreshed here. Inactive ones
    // pick up the new value when EnableBody rebuilds them.
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b->active) UpdateMassAndFlags(*b);
}

}  // namespace platform::detail
