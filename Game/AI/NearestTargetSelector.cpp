/*
 * Reduces the colliders of one query to a single combat target in two passes. The first gathers
 * attackable candidates with their distances; the second repeatedly takes the nearest one left
 * until a line-of-sight ray accepts it or none remain. The candidate list is rebuilt on each
 * search, while the table of component types carries over between searches and only grows, up to
 * its fixed size.
 */
#include "Game/AI/NearestTargetSelector.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game::AI {

using platform::Collider;
using platform::Vector3;

void NearestTargetSelector::Reserve(std::size_t capacity) {
    candidates_.reserve(capacity);
}

NearestTargetSelector::Choice NearestTargetSelector::Select(std::span<Collider* const> colliders,
                                                            const Vector3& origin,
                                                            OptionalRayCaster* lineOfSight) {
    candidates_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        if (!collider) continue;
        auto* target = FindTarget(collider->gameObject());
        if (!target || !target->canBeAttacked()) continue;
        const Vector3 aim = target->position();
        // The query index is stored because later removals shuffle the list, so a slot number no
        // longer tells which collider was returned first.
        candidates_.push_back({target, collider, aim, platform::math::Distance(origin, aim), i});
    }

    RayCaster* ray = lineOfSight && lineOfSight->enabled ? &lineOfSight->value : nullptr;
    std::size_t remaining = candidates_.size();
    // Selects lazily instead of sorting, since the first pick is often enough. With distances 4, 2
    // and 7, slot 1 is tested first; if it is hidden, 7 moves into slot 1, remaining becomes 2,
    // and the next pick is 4.
    while (remaining > 0) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < remaining; ++k) {
            const Candidate& c = candidates_[k];
            const Candidate& b = candidates_[best];
            if (c.distance < b.distance || (c.distance == b.distance && c.order < b.order)) best = k;
        }
        const Candidate& chosen = candidates_[best];
        if (!ray || IsVisible(*chosen.collider, origin, *ray))
            return {chosen.target, chosen.collider, chosen.position};
        // Hidden: drop it and look at the next nearest.
        candidates_[best] = candidates_[remaining - 1];
        --remaining;
    }
    return {};
}

Combat::ICombatTarget* NearestTargetSelector::FindTarget(const platform::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        platform::Component& component = object.componentAt(i);
        // A component already being destroyed is passed over and the scan goes on, so a later live
        // target on the same object can still be found.
        if (auto* target = AsTarget(component); target && !component.destroyRequested()) return target;
    }
    return nullptr;
}

Combat::ICombatTarget* NearestTargetSelector::AsTarget(platform::Component& component) {
    // The reference yields the dynamic type. Entries are matched by address; one type seen under
    // two addresses would merely fill two entries with the same answer.
    const std::type_info* type = &typeid(component);
    auto* base = reinterpret_cast<char*>(&component);
    for (std::size_t k = 0; k < typeCount_; ++k) {
        const TargetType& t = types_[k];
        if (t.type != type) continue;
        // With a stored offset of 24, the interface pointer is the component's address plus 24
        // bytes.
        return t.isTarget ? reinterpret_cast<Combat::ICombatTarget*>(base + t.offset) : nullptr;
    }
    auto* target = dynamic_cast<Combat::ICombatTarget*>(&component);
    // A full table only means later types keep paying for the cast.
    if (typeCount_ < types_.size())
        types_[typeCount_++] = {type, target ? reinterpret_cast<char*>(target) - base : 0, target != nullptr};
    return target;
}

bool NearestTargetSelector::IsVisible(const Collider& collider, const Vector3& origin, RayCaster& ray) {
    const Vector3 direction = collider.transform().position() - origin;
    if (!ray.RayCast(direction)) return true;
    return ray.hitInfo.collider.get() == &collider;
}

}  // namespace Game::AI
