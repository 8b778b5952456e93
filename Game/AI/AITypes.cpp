/*
 * Describes the AI components to the type registry, giving each a registered name and a base type,
 * and exposing selected methods by name. Bases go in before the types derived from them: the
 * physics behaviours before EvaderDetector, and Navigator before AIFollower.
 */
#include "Game/AI/AITypes.h"

#include "Game/AI/AIFollower.h"
#include "Game/AI/Evader.h"
#include "Game/AI/EvaderDetector.h"
#include "Game/AI/Navigator.h"
#include "Game/AI/TargetSearcher.h"
#include "Game/PhysicsSystem/PhysicsSystemTypes.h"
#include "Game/PhysicsSystem/TriggerBehaviour.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::AI {

void RegisterAITypes(platform::TypeRegistry& r) {
    PhysicsSystem::RegisterPhysicsSystemTypes(r);

    using platform::Transform;
    using platform::Vector3;
    // SetDestination is overloaded, so each static_cast picks one signature. Both are registered
    // under the same name and differ only in their parameter type.
    r.Register<Navigator, platform::Behaviour>("Game.AI.Navigator", "Game/AI/Navigator")
        .Method<&Navigator::Stop>("Stop")
        .Method<&Navigator::Resume>("Resume")
        .Method<&Navigator::Move>("Move")
        .Method<static_cast<void (Navigator::*)(const Vector3&)>(&Navigator::SetDestination)>(
            "SetDestination")
        .Method<static_cast<void (Navigator::*)(Transform*)>(&Navigator::SetDestination)>("SetDestination");
    r.Register<AIFollower, Navigator>("Game.AI.AIFollower", "Game/AI/Follower")
        .Method<static_cast<void (AIFollower::*)()>(&AIFollower::Follow)>("Follow")
        .Method<static_cast<void (AIFollower::*)(Transform*)>(&AIFollower::Follow)>("Follow");
    r.Register<TargetSearcher, platform::Behaviour>("Game.AI.TargetSearcher", "Game/AI/Target Searcher");
    r.Register<EvaderDetector, PhysicsSystem::TriggerBehaviour>("Game.AI.EvaderDetector");
    // This name has no namespace prefix because the class itself is declared outside Game::AI.
    r.Register<Evader, platform::Behaviour>("Evader");
}

}  // namespace Game::AI
