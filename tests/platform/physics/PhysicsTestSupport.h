/*
 * Scene helpers go through Object, which creates and places a game object, and then add one
 * collider and set its shape. Body and Recorder take any component and attach to the object that
 * owns it, so they can follow any shape helper. During a step the contact callbacks of ContactLog
 * funnel into Record, and tests compare or count the resulting strings.
 */
#pragma once
// A test engine with a physics system, helpers that build small scenes, and a behaviour that records
// every contact callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

// Records callbacks as "Kind:OtherObjectName"; `onEvent` runs after each record.
class ContactLog : public Behaviour {
public:
    // Holds trigger and collision entries in order of arrival. `collisions` and `points` grow for
    // collisions only, so they share indices with each other but not with this list.
    std::vector<std::string> events;
    std::vector<Collision> collisions;             // as received (pointers valid during the call only)
    std::vector<std::vector<ContactPoint>> points;  // copies of each collision's contacts
    std::function<void(const std::string& kind, Collider& other)> onEvent;

    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { RecordCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { RecordCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { RecordCollision("CollisionExit", c); }

    int Count(const std::string& kind) const {
        int n = 0;
        // A prefix test: the colon makes the kind match whole, so "Trigger" does not count
        // "TriggerEnter:visitor".
        for (const auto& e : events)
            if (e.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    // Drops the records but leaves `onEvent` installed.
    void Clear() {
        events.clear();
        collisions.clear();
        points.clear();
    }

private:
    void Record(const std::string& kind, Collider& other) {
        events.push_back(kind + ":" + other.gameObject().name());
        if (onEvent) onEvent(kind, other);
    }
    void RecordCollision(const std::string& kind, const Collision& c) {
        // Stored before Record runs, so `onEvent` already finds this collision and its contacts at
        // the back of both lists. The contacts are copied here because they may not be read after
        // the callback.
        collisions.push_back(c);
        points.emplace_back(c.contacts.begin(), c.contacts.end());
        Record(kind, *c.collider);
    }
};

class PhysicsTest : public EngineTest {
public:
    PhysicsTest() : physics_(engine().AddSystem<PhysicsSystem>()) {}

    PhysicsSystem& physics() { return physics_; }

    GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& g = CreateObject(name, parent);
        g.transform().position(position);
        return g;
    }
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1)) {
        auto& c = Object(name, position).AddComponent<BoxCollider>();
        c.size(size);
        return c;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius = 0.5f) {
        auto& c = Object(name, position).AddComponent<SphereCollider>();
        c.radius(radius);
        return c;
    }
    // `height` includes both caps: radius 0.5 and height 4 leave a core segment of length 3.
    // `direction` picks the axis, 0 to 2 for x, y and z.
    CapsuleCollider& Capsule(const std::string& name, const Vector3& position, float radius, float height,
                             int direction = 1) {
        auto& c = Object(name, position).AddComponent<CapsuleCollider>();
        c.radius(radius);
        c.height(height);
        c.direction(direction);
        return c;
    }
    // A square of side 2 * half in the plane x = 0 of its object, as two triangles.
    MeshCollider& Quad(const std::string& name, const Vector3& position, float half = 1.0f) {
        auto& c = Object(name, position).AddComponent<MeshCollider>();
        // The triangles share the diagonal from corner 0 to corner 2 and wind the same way, so
        // both face +x.
        c.SetMesh({{0, -half, -half}, {0, half, -half}, {0, half, half}, {0, -half, half}}, {0, 1, 2, 0, 2, 3});
        return c;
    }
    // By default the body is dynamic but without gravity, so it stays put until a test gives it a
    // velocity or asks for gravity.
    Rigidbody& Body(Component& on, bool kinematic = false, bool gravity = false) {
        auto& rb = on.gameObject().AddComponent<Rigidbody>();
        rb.isKinematic(kinematic);
        rb.useGravity(gravity);
        return rb;
    }
    ContactLog& Recorder(Component& on) { return on.gameObject().AddComponent<ContactLog>(); }

private:
    PhysicsSystem& physics_;
};

// The tolerance applies to each axis by itself, not to the distance between the points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform::testing
