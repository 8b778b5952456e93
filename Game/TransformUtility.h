#pragma once
// Helpers that move a transform or measure from it (world space).
//
// The GetClosest helpers return the candidate nearest to `source` (ties go to the earlier one), or
// null when there is none; entries that are null or destroyed are skipped. Candidates may be given as
// transforms or any components (raw pointers or Refs); a component is measured at its transform.
// GetClosest<T> considers only candidates whose scene object carries a T (the first T on it is
// returned), the first candidate included.
#include <ranges>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game {

class TransformUtility {
public:
    TransformUtility() = delete;

    // Copies the target's world position and rotation.
    static void SetPositionAndRotation(platform::Transform& transform,
                                       const platform::Transform& targetTransform);
    // Takes x and z from `position` and keeps its own y.
    static void SetPositionIgnoreY(platform::Transform& transform, const platform::Vector3& position);
    // Takes y from `position` and keeps its own x and z.
    static void SetPositionIgnoreXZ(platform::Transform& transform, const platform::Vector3& position);
    // Copies the target's world position and rotation, then its local scale.
    static void Match(platform::Transform& transform, const platform::Transform& targetTransform);
    static float Distance(const platform::Transform& transformA, const platform::Transform& transformB);

    template <std::ranges::input_range R>
    static platform::Transform* GetClosest(const platform::Transform& source, const R& transforms) {
        platform::Transform* closest = nullptr;
        float closestDistance = 0.0f;
        const platform::Vector3 origin = source.position();
        for (const auto& entry : transforms) {
            platform::Component* c = AsComponent(entry);
            if (!c) continue;
            const float d = platform::math::Distance(origin, c->transform().position());
            if (!closest || d < closestDistance) {
                closest = &c->transform();
                closestDistance = d;
            }
        }
        return closest;
    }

    template <class T, std::ranges::input_range R>
    static T* GetClosest(const platform::Transform& source, const R& candidates) {
        T* closest = nullptr;
        float closestDistance = 0.0f;
        const platform::Vector3 origin = source.position();
        for (const auto& entry : candidates) {
            platform::Component* c = AsComponent(entry);
            if (!c) continue;
            T* t = c->gameObject().template GetComponent<T>();
            if (!t) continue;
            const float d = platform::math::Distance(origin, c->transform().position());
            if (!closest || d < closestDistance) {
                closest = t;
                closestDistance = d;
            }
        }
        return closest;
    }

private:
    template <class C>
    requires std::is_base_of_v<platform::Component, C>
    static platform::Component* AsComponent(C* c) { return c; }
    template <class C>
    requires std::is_base_of_v<platform::Component, C>
    static platform::Component* AsComponent(const platform::Ref<C>& r) { return r.get(); }
};

}  // namespace Game
