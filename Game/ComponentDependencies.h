#pragma once
// The concrete component dependencies, one per partner component type. Each takes the source it
// searches by default; an owner passes its own default (a death relay looks in its Parent, say), and
// the author may change it. A dependency whose component type lives in an engine module is available
// when that module is built.
#include "Game/ComponentDependecy.h"
#include "platform/core/Transform.h"

#if defined(DS_HAS_PHYSICS) && __has_include("platform/physics/Collider.h") &&                      \
                                             __has_include("platform/physics/CapsuleCollider.h") && \
                                                           __has_include("platform/physics/Rigidbody.h")
#define GAME_HAS_PHYSICS_DEPENDENCIES 1
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#endif

#if defined(DS_HAS_NAVIGATION) && __has_include("platform/navigation/NavMeshAgent.h")
#define GAME_HAS_NAVIGATION_DEPENDENCIES 1
#include "platform/navigation/NavMeshAgent.h"
#endif

namespace Game {

class TransformDependency : public ComponentDependecy<platform::Transform> {
public:
    explicit TransformDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

#if defined(GAME_HAS_PHYSICS_DEPENDENCIES)
class ColliderDependency : public ComponentDependecy<platform::Collider> {
public:
    explicit ColliderDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class CapsuleColliderDependency : public ComponentDependecy<platform::CapsuleCollider> {
public:
    explicit CapsuleColliderDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

class RigidBodyDependency : public ComponentDependecy<platform::Rigidbody> {
public:
    explicit RigidBodyDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

#if defined(GAME_HAS_NAVIGATION_DEPENDENCIES)
class NavMeshAgentDependency : public ComponentDependecy<platform::NavMeshAgent> {
public:
    explicit NavMeshAgentDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

}  // namespace Game
