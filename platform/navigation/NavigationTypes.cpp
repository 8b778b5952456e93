/*
 * Makes the navigation components known to the type registry under fixed names, together with the
 * agent methods that can be called by name.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RegisterNavigationTypes(TypeRegistry& r) {
    // SetDestination, Warp and ResetPath are registered under their own names. The casts pick the
    // one-argument setters among overloads of the same name, which are registered with a set_
    // prefix.
    r.Register<NavMeshAgent, Behaviour>("NavMeshAgent", "Navigation/NavMesh Agent")
        .Method<&NavMeshAgent::SetDestination>("SetDestination")
        .Method<&NavMeshAgent::Warp>("Warp")
        .Method<&NavMeshAgent::ResetPath>("ResetPath")
        .Method<static_cast<void (NavMeshAgent::*)(bool)>(&NavMeshAgent::isStopped)>("set_isStopped")
        .Method<static_cast<void (NavMeshAgent::*)(float)>(&NavMeshAgent::speed)>("set_speed");
    r.Register<NavMeshSettings, Behaviour>("NavMeshSettings", "Navigation/NavMesh Settings");
    r.Register<NavMeshSourceMesh, Behaviour>("NavMeshSourceMesh", "Navigation/NavMesh Source Mesh");
}

}  // namespace platform
