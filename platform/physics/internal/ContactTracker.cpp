/*
 * Collects raw contact points during a step, folds them into one entry per collider pair, and
 * queues the differences from the previous step as events for behaviours on both sides. The order
 * is BeginStep, AddPoint for each point, EndStep, then Drain. Queued enter and stay events refer
 * to their points by index into points_, which EndStep refills, so they must be drained before the
 * next EndStep. touching_ stays sorted by key between steps, because EndStep walks it in parallel
 * with the new list.
 */
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Records.h"

namespace platform::detail {

namespace {

// More points than this per pair add nothing a handler uses; they are dropped.
constexpr std::uint32_t kMaxPointsPerPair = 16;

// Puts the lower id in the upper 32 bits, so ids 3 and 7 give 0x0000000300000007. The caller must
// have ordered the ids, or one pair could end up under two keys.
std::uint64_t PairKey(std::uint32_t lo, std::uint32_t hi) { return (std::uint64_t(lo) << 32) | hi; }
bool KeyHas(std::uint64_t key, std::uint32_t id) {
    return std::uint32_t(key >> 32) == id || std::uint32_t(key & 0xffffffffu) == id;
}
Vector3 VelocityOf(const ColliderRecord& c) { return c.body ? c.body->preStepVelocity : Vector3(0.0f); }

}  // namespace

ContactTracker::ContactTracker() {
    raw_.reserve(256);
    points_.reserve(256);
    current_.reserve(128);
    touching_.reserve(128);
    events_.reserve(256);
}

void ContactTracker::BeginStep() {
    raw_.clear();
    seq_ = 0;
}

// Orders the pair by id so that both reporting orders land under the same key; the normal is
// negated along with the swap to keep pointing from the stored b towards the stored a.
void ContactTracker::AddPoint(ColliderRecord& a, ColliderRecord& b, const Vector3& point, const Vector3& normal,
                              float separation) {
    ColliderRecord* pa = &a;
    ColliderRecord* pb = &b;
    Vector3 n = normal;
    if (pa->id > pb->id) {
        std::swap(pa, pb);
        n = -n;
    }
    raw_.push_back({PairKey(pa->id, pb->id), seq_++, pa, pb, {point, n, separation}});
}

void ContactTracker::EndStep() {
    // std::sort is not stable, so the sequence number breaks ties: points of one pair stay in the
    // order they were added, which also decides which ones survive the cap.
    std::sort(raw_.begin(), raw_.end(),
              [](const RawPoint& l, const RawPoint& r) { return l.key != r.key ? l.key < r.key : l.seq < r.seq; });
    current_.clear();
    points_.clear();
    for (std::size_t i = 0; i < raw_.size();) {
        std::size_t j = i;
        while (j < raw_.size() && raw_[j].key == raw_[i].key) ++j;
        ColliderRecord& a = *raw_[i].a;
        ColliderRecord& b = *raw_[i].b;
        const bool trigger = a.trigger || b.trigger;
        // Triggers report when either side has a body; solid contacts when either side is simulated.
        const bool eligible = trigger ? (a.body || b.body)
                                      : ((a.body && a.body->dynamic()) || (b.body && b.body->dynamic()));
        // A pair rejected here is missing from current_, so if it was touching before, the
        // comparison below ends it with an exit.
        if (eligible && a.active && b.active) {
            Pair p;
            p.key = raw_[i].key;
            p.a = a.ref;
            p.b = b.ref;
            p.trigger = trigger;
            p.pointStart = std::uint32_t(points_.size());
            for (std::size_t k = i; k < j && k - i < kMaxPointsPerPair; ++k) points_.push_back(raw_[k].p);
            p.pointCount = std::uint32_t(points_.size()) - p.pointStart;
            p.velocityA = VelocityOf(a);
            p.velocityB = VelocityOf(b);
            current_.push_back(p);
        }
        i = j;
    }

    auto enter = [](bool trigger) { return trigger ? EventType::TriggerEnter : EventType::CollisionEnter; };
    auto stay = [](bool trigger) { return trigger ? EventType::TriggerStay : EventType::CollisionStay; };
    auto exit = [](bool trigger) { return trigger ? EventType::TriggerExit : EventType::CollisionExit; };
    // Merges two lists sorted by key, each key at most once per list. With touching pairs {1-2,
    // 1-5} and current pairs {1-5, 2-3} it queues an exit for 1-2, a stay for 1-5 and an enter for
    // 2-3.
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < current_.size()) {
        if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
            Queue(exit(touching_[i].trigger), touching_[i], false);
            ++i;
        } else if (i == touching_.size() || current_[j].key < touching_[i].key) {
            Queue(enter(current_[j].trigger), current_[j], true);
            ++j;
        } else {
            if (touching_[i].trigger != current_[j].trigger) {
                // A trigger flag changed while touching: the old kind of contact ends, the new one begins.
                Queue(exit(touching_[i].trigger), touching_[i], false);
                Queue(enter(current_[j].trigger), current_[j], true);
            } else {
                Queue(stay(current_[j].trigger), current_[j], true);
            }
            ++i;
            ++j;
        }
    }
    touching_.swap(current_);
}

// Forgetting the pairs right away stops the next EndStep from queuing a second exit for them. The
// erase keeps the remaining order, which the merge needs.
void ContactTracker::ColliderLeaving(const ColliderRecord& record) {
    bool any = false;
    for (const Pair& p : touching_) {
        if (!KeyHas(p.key, record.id)) continue;
        Queue(p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p, false);
        any = true;
    }
    if (!any) return;
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [&](const Pair& p) { return KeyHas(p.key, record.id); }),
                    touching_.end());
}

void ContactTracker::Queue(EventType type, const Pair& pair, bool withPoints) {
    Event e{type, pair.a, pair.b, 0, 0, pair.velocityA, pair.velocityB};
    // Exits leave the range empty: the offsets in a touching_ entry may belong to a points_ that
    // EndStep has already refilled.
    if (withPoints) {
        e.pointStart = pair.pointStart;
        e.pointCount = pair.pointCount;
    }
    events_.push_back(e);
}

void ContactTracker::Drain() {
    if (draining_) return;
    draining_ = true;
    // Handlers may queue more events (by disabling colliders); those are delivered in this pass too.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Works on a copy, and by index, because a handler that queues events can make events_
        // reallocate.
        const Event e = events_[i];
        Deliver(e);
    }
    events_.clear();
    draining_ = false;
}

void ContactTracker::Deliver(const Event& e) {
    DeliverSide(e, e.a, e.b, true);
    DeliverSide(e, e.b, e.a, false);
}

// Resolves its references again before each call, as an earlier handler may have destroyed an
// object, removed components or disabled a behaviour. phase must be a single bit, and the six bits
// must be consecutive in the order of EventType; the name found from it is only passed on to
// SafeCall.
template <class Call>
void ContactTracker::ForEachReceiver(const Ref<Collider>& self, const Ref<Collider>& other, std::uint32_t phase,
                                     Call&& call) {
    static constexpr const char* kNames[] = {"OnTriggerEnter",   "OnTriggerStay",   "OnTriggerExit",
                                             "OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const char* name = kNames[0];
    for (int bit = 0; bit < 6; ++bit)
        if (phase == std::uint32_t(Phase::TriggerEnter) << bit) name = kNames[bit];

    Collider* s = self.get();
    if (!s || !other.get()) return;
    // The collider's own object, then its rigid body's object when that is another one.
    std::array<Ref<GameObject>, 2> targets;
    targets[0] = Ref<GameObject>(&s->gameObject());
    if (Rigidbody* rb = s->attachedRigidbody(); rb && &rb->gameObject() != &s->gameObject())
        targets[1] = Ref<GameObject>(&rb->gameObject());
    Engine* engine = Engine::Current();
    for (const Ref<GameObject>& target : targets) {
        if (!target.held()) continue;
        for (std::size_t i = 0;; ++i) {
            GameObject* g = target.get();
            if (!g || i >= g->componentCount()) break;
            // Checked for each component so that a scene suppressed by a handler goes quiet at
            // once; handle 0 means no suppression.
            if (suppressedScene_ != 0 && g->scene() && g->scene()->handle() == suppressedScene_) break;
            auto* behaviour = dynamic_cast<Behaviour*>(&g->componentAt(i));
            if (!behaviour || !behaviour->HasPhase(Phase(phase)) || !behaviour->isActiveAndEnabled() ||
                behaviour->destroyRequested())
                continue;
            Collider* sc = self.get();
            Collider* oc = other.get();
            if (!sc || !oc) return;
            if (engine) {
                engine->SafeCall(*behaviour, name, [&] { call(*behaviour, *sc, *oc); });
            } else {
                // Without an engine the exception is swallowed here; if it escaped, draining_
                // would stay true and each later Drain would return at once.
                try {
                    call(*behaviour, *sc, *oc);
                } catch (...) {
                }
            }
        }
    }
}

void ContactTracker::DeliverSide(const Event& e, const Ref<Collider>& self, const Ref<Collider>& other, bool sideA) {
    const std::uint32_t phase = std::uint32_t(Phase::TriggerEnter) << int(e.type);
    switch (e.type) {
        case EventType::TriggerEnter:
            ForEachReceiver(self, other, phase, [](Behaviour& b, Collider&, Collider& o) { b.OnTriggerEnter(o); });
            return;
        case EventType::TriggerStay:
            ForEachReceiver(self, other, phase, [](Behaviour& b, Collider&, Collider& o) { b.OnTriggerStay(o); });
            return;
        case EventType::TriggerExit:
            ForEachReceiver(self, other, phase, [](Behaviour& b, Collider&, Collider& o) { b.OnTriggerExit(o); });
            return;
        default:
            break;
    }
    // Lives on the stack and is shared by the receivers on this side, so the span in Collision is
    // valid only during the callback.
    std::array<ContactPoint, kMaxPointsPerPair> contacts;
    const std::uint32_t count = std::min(e.pointCount, kMaxPointsPerPair);
    for (std::uint32_t k = 0; k < count; ++k) {
        const StoredPoint& sp = points_[e.pointStart + k];
        contacts[k].point = sp.point;
        contacts[k].normal = sideA ? sp.normal : -sp.normal;
        contacts[k].separation = sp.separation;
    }
    // Velocity of the other side as seen from this one: if a moved at 5 along x and b stood still,
    // a's receivers get -5 and b's get 5.
    const Vector3 relative = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    ForEachReceiver(self, other, phase, [&](Behaviour& b, Collider& s, Collider& o) {
        for (std::uint32_t k = 0; k < count; ++k) {
            contacts[k].thisCollider = &s;
            contacts[k].otherCollider = &o;
        }
        Collision c;
        c.collider = &o;
        c.rigidbody = o.attachedRigidbody();
        c.gameObject = &o.gameObject();
        c.transform = c.rigidbody ? &c.rigidbody->transform() : &o.transform();
        c.relativeVelocity = relative;
        c.contacts = std::span<const ContactPoint>(contacts.data(), count);
        c.contactCount = int(count);
        if (e.type == EventType::CollisionEnter)
            b.OnCollisionEnter(c);
        else if (e.type == EventType::CollisionStay)
            b.OnCollisionStay(c);
        else
            b.OnCollisionExit(c);
    });
}

}  // namespace platform::detail
