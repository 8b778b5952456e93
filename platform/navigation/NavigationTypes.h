#pragma once
// Registers the navigation components: NavMeshAgent, NavMeshSettings, NavMeshSourceMesh.
namespace platform {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace platform
