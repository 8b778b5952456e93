#pragma once
namespace platform {

class TypeRegistry;

// Registers VirtualCamera, CameraRecomposer and DollyPath (with the core types they derive from).
void RegisterVcamTypes(TypeRegistry& registry);

}  // namespace platform
