#pragma once
namespace platform {

class TypeRegistry;

// Registers AnimationClip, AnimatorController, Animator and the transform constraints (with the core
// types they derive from), so content can author them.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace platform
