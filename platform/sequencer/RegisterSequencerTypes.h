#pragma once
namespace platform {
class TypeRegistry;
// Registers the cutscene asset and the director so content can author them (the types the tracks
// drive are registered by their own modules).
void RegisterSequencerTypes(TypeRegistry& registry);
}  // namespace platform
