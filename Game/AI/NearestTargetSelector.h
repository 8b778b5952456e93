#pragma once
// NearestTargetSelector: picks, among the colliders an overlap query returned, the nearest attackable
// and visible combat target. Shared by the searches that differ only in their query shape.
//
// The rule it keeps: a collider counts when its own scene object carries an ICombatTarget that can be
// attacked and, with the line-of-sight test on, a ray from the RayCaster's origin along (collider
// position - search origin) hits nothing or hits that very collider. Among those, the one whose aim
// point is nearest to the search origin wins; on equal distances the one returned first.
//
// How it gets there cheaply: the attackable candidates are gathered first (no ray needed), then rays
// are cast nearest first and the first visible candidate is taken. Any visible candidate that is nearer,
// or as near and returned earlier, would have been tested before it, so the choice is exactly the one a
// full pass over every candidate makes (distances are compared as the same float values). What differs
// is only how many rays are cast: the RayCaster's `hitInfo` holds the hit of the last ray this search
// cast, which may be another one than a full pass would leave there. A random-range ray length is still
// drawn on the same search (the first one with an attackable candidate).
//
// The combat target is found as GameObject::GetComponent finds it (the first component, in order, that
// is an ICombatTarget and not being destroyed), but without a cross-cast per component: whether a
// component is an ICombatTarget, and where the interface sits inside it, depends only on the
// component's dynamic type, so it is worked out once per type (by the cast itself) and kept in a small
// table. Nothing is cached per object, so adding or removing components needs no invalidation.
//
// Nothing is allocated after Reserve.
#include <array>
#include <cstddef>
#include <span>
#include <typeinfo>
#include <vector>

#include "Game/Combat/ICombatTarget.h"
#include "Game/RayCaster.h"
#include "platform/core/Math.h"

namespace platform {
class Collider;
class Component;
class GameObject;
}

namespace Game::AI {

class NearestTargetSelector {
public:
    struct Choice {
        Combat::ICombatTarget* target = nullptr;
        platform::Collider* collider = nullptr;
        platform::Vector3 position{0, 0, 0};  // the target's aim point
    };

    // Room for `capacity` candidates (the size of the query buffer).
    void Reserve(std::size_t capacity);

    // The chosen target among `colliders`, measured from `origin`; with `lineOfSight` null (or its
    // optional switched off) every candidate counts as visible. `target` is null when none counts.
    Choice Select(std::span<platform::Collider* const> colliders, const platform::Vector3& origin,
                  OptionalRayCaster* lineOfSight);

private:
    struct Candidate {
        Combat::ICombatTarget* target;
        platform::Collider* collider;
        platform::Vector3 position;
        float distance;
        std::size_t order;
    };

    // What a cross-cast from a component type to ICombatTarget gives: no target, or the target at
    // `offset` bytes from the component.
    struct TargetType {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool isTarget;
    };
    static constexpr std::size_t kTypeTableSize = 32;

    static bool IsVisible(const platform::Collider& collider, const platform::Vector3& origin,
                          RayCaster& ray);
    Combat::ICombatTarget* FindTarget(const platform::GameObject& object);
    Combat::ICombatTarget* AsTarget(platform::Component& component);

    std::vector<Candidate> candidates_;
    std::array<TargetType, kTypeTableSize> types_{};
    std::size_t typeCount_ = 0;
};

}  // namespace Game::AI
