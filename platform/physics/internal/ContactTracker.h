#pragma once
// Turns the touching collider pairs found by each step into enter / stay / exit callbacks.
//
// Each step the pairs touching now are compared with those touching after the previous step. Events
// queue up and are delivered in order by Drain(); both colliders are held as Refs and checked before
// every single callback, so a handler may disable or destroy anything. A collider that leaves the world
// queues the exits of its pairs at once; they go out with the next Drain.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace platform::detail {

struct ColliderRecord;

class ContactTracker {
public:
    ContactTracker();

    void BeginStep();
    // One contact point of a touching pair; `normal` points from b towards a.
    void AddPoint(ColliderRecord& a, ColliderRecord& b, const Vector3& point, const Vector3& normal, float separation);
    // Compares the pairs gathered since BeginStep with the previous step's and queues the events.
    void EndStep();
    // Queues one exit for every pair the collider is in and forgets those pairs.
    void ColliderLeaving(const ColliderRecord& record);
    // Delivers the queued events. Does nothing when called from inside a delivery (the outer call goes
    // on with whatever was queued meanwhile).
    void Drain();
    // Behaviours of objects in this scene get no more callbacks (the scene is being unloaded).
    void SuppressScene(int sceneHandle) { suppressedScene_ = sceneHandle; }
    void ClearSuppressedScene() { suppressedScene_ = 0; }

    std::size_t touchingCount() const { return touching_.size(); }

private:
    enum class EventType : std::uint8_t {
        TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit
    };
    struct StoredPoint {
        Vector3 point{0};
        Vector3 normal{0};  // towards a
        float separation = 0.0f;
    };
    struct RawPoint {
        std::uint64_t key;
        std::uint32_t seq;
        ColliderRecord* a;
        ColliderRecord* b;
        StoredPoint p;
    };
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        std::uint32_t pointStart = 0, pointCount = 0;
        Vector3 velocityA{0}, velocityB{0};
    };
    struct Event {
        EventType type;
        Ref<Collider> a, b;
        std::uint32_t pointStart = 0, pointCount = 0;
        Vector3 velocityA{0}, velocityB{0};
    };

    void Queue(EventType type, const Pair& pair, bool withPoints);
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, const Ref<Collider>& self, const Ref<Collider>& other, bool sideA);
    template <class Call>
    void ForEachReceiver(const Ref<Collider>& self, const Ref<Collider>& other, std::uint32_t phase, Call&& call);

    std::vector<RawPoint> raw_;
    std::vector<StoredPoint> points_;
    std::vector<Pair> current_;
    std::vector<Pair> touching_;
    std::vector<Event> events_;
    std::uint32_t seq_ = 0;
    bool draining_ = false;
    int suppressedScene_ = 0;
};

}  // namespace platform::detail
