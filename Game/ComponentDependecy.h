#pragma once
// ComponentDependecy<T>: an authored field through which a component reaches a partner component of
// type T. It is either a direct link (`m_value`) or found on first use relative to the owner, on its own
// scene object, among its descendants or among its ancestors, and then remembered.
//
// The owner exposes it through an accessor of its own that calls Resolve(this) on every access: the
// first access pays for the search, later ones return the held component. The dependency never searches
// again by itself; a held component that is later destroyed or moved stays held until ForceResolve,
// SetDependencySource or ForceSet. When nothing is held (nothing found), every Resolve searches again.
//
// Resolve hands back a Ref, not a raw pointer: an owner that uses the result without checking gets a
// NullReferenceError / MissingReferenceError (contained by the engine) rather than a crash.
//
// Searches, over active scene objects only:
//   Self   - the first T on the owner's scene object (whether or not that object is active);
//   Child  - the first T in the owner's descendants, depth first in child order, never the owner's own
//            object;
//   Parent - the first T going up from the owner's parent to the root, nearest first, never the owner's
//            own object;
//   Local  - no search: the authored link is kept as it is.
// A search that finds nothing stores empty, replacing whatever was held. Searching allocates nothing.
#include <type_traits>

#include "Game/ComponentDependencySource.h"
#include "Game/IComponentDependency.h"
#include "platform/core/Archive.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game {

namespace detail {

template <class T>
T* FindInDescendants(const platform::GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const platform::GameObject& child = object.childAt(i);
        if (!child.activeInHierarchy()) continue;
        if (T* found = child.GetComponent<T>()) return found;
        if (T* found = FindInDescendants<T>(child)) return found;
    }
    return nullptr;
}

template <class T>
T* FindInAncestors(const platform::GameObject& object) {
    for (const platform::GameObject* g = object.parentObject(); g; g = g->parentObject()) {
        if (!g->activeInHierarchy()) continue;
        if (T* found = g->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace detail

template <class T>
class ComponentDependecy : public IComponentDependency {
    static_assert(std::is_base_of_v<platform::Component, T>, "a dependency holds a component type");

public:
    using ComponentType = T;

    ComponentDependecy() = default;
    explicit ComponentDependecy(ComponentDependencySource dependencySource)
        : m_dependencySource(dependencySource) {}

    // The held component, searching first when none is held (the test is only whether one is held).
    platform::Ref<T> Resolve(const platform::Component* self) {
        if (!m_value.held()) ForceResolve(self);
        return m_value;
    }

    void ForceResolve(const platform::Component* self) override {
        if (!self) return;
        const platform::GameObject& owner = self->gameObject();
        switch (m_dependencySource) {
            case ComponentDependencySource::Self:
                m_value = owner.GetComponent<T>();
                break;
            case ComponentDependencySource::Child:
                m_value = detail::FindInDescendants<T>(owner);
                break;
            case ComponentDependencySource::Parent:
                m_value = detail::FindInAncestors<T>(owner);
                break;
            case ComponentDependencySource::Local:
            default:
                break;  // the authored link stays as it is
        }
    }

    // Changes where to look and searches again at once; the current source changes nothing.
    void SetDependencySource(const platform::Component* self, ComponentDependencySource dependencySource) {
        if (dependencySource == m_dependencySource) return;
        m_dependencySource = dependencySource;
        ForceResolve(self);
    }

    // Makes the dependency a direct link to `value` (source Local), even an empty one.
    void ForceSet(platform::Ref<T> value) {
        SetDependencySource(nullptr, ComponentDependencySource::Local);
        m_value = value;
    }

    // ---- IComponentDependency ----
    platform::Ref<platform::Component> component() const override { return m_value; }
    ComponentDependencySource componentDependencySource() const override { return m_dependencySource; }

    void Serialize(platform::Archive& archive) {
        archive.Field("m_value", m_value);
        archive.Field("m_dependencySource", m_dependencySource);
    }

    // Authored: a direct link (required for Local), or empty to be found at run time.
    platform::Ref<T> m_value;
    ComponentDependencySource m_dependencySource = ComponentDependencySource::Self;

protected:
    platform::Ref<platform::Component> ResolveComponent(const platform::Component* self) override {
        return Resolve(self);
    }
};

}  // namespace Game
