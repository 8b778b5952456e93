#pragma once
namespace platform {

class TypeRegistry;

// Registers the input module's authored types. Input has none today (axes and buttons are named in
// the components that read them, sources are made in code), so this registers nothing; it exists so
// every module is registered the same way and a later input component has its place.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace platform
