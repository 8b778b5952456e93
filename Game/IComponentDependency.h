#pragma once
// The untyped view of a component dependency, for code that handles dependencies of any component type.
#include "Game/ComponentDependencySource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Game {

class IComponentDependency {
public:
    virtual ~IComponentDependency() = default;

    // The held component (may be empty).
    virtual platform::Ref<platform::Component> component() const = 0;
    virtual ComponentDependencySource componentDependencySource() const = 0;
    // The held component, searched for relative to `self` first if none is held. (Typed dependencies
    // hide this with a Resolve returning their own component type; both do the same.)
    platform::Ref<platform::Component> Resolve(const platform::Component* self) {
        return ResolveComponent(self);
    }
    // Searches again relative to `self`, replacing the held component; an empty owner is ignored.
    virtual void ForceResolve(const platform::Component* self) = 0;

protected:
    virtual platform::Ref<platform::Component> ResolveComponent(const platform::Component* self) = 0;

    IComponentDependency() = default;
    IComponentDependency(const IComponentDependency&) = default;
    IComponentDependency& operator=(const IComponentDependency&) = default;
};

}  // namespace Game
