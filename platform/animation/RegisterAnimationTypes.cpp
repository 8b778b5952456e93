/*
 * Enters the animation types in a registry under the names given as strings, so that they can be
 * found and created by name. The core types come first because the assets and behaviours here name
 * DataAsset and Behaviour as their bases, and TransformConstraint precedes the constraints derived
 * from it. Keep a base ahead of its derived types when adding one.
 */
#include "platform/animation/RegisterAnimationTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Constraints.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RegisterAnimationTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    registry.Register<AnimationClip, DataAsset>("AnimationClip", "Animation/Animation Clip");
    registry.Register<AnimatorController, DataAsset>("AnimatorController", "Animation/Animator Controller");
    // The casts pick one overload by its parameter type, since an overloaded name alone can't be a
    // template argument. The speed setter is exposed as "set_speed"; Rebind is passed without a
    // cast.
    registry.Register<Animator, Behaviour>("Animator", "Animation/Animator")
        .Method<static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger)>("SetTrigger")
        .Method<static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger)>("ResetTrigger")
        .Method<static_cast<void (Animator::*)(float)>(&Animator::speed)>("set_speed")
        .Method<&Animator::Rebind>("Rebind");
    // Has no slash-separated path like the other entries, as it serves as the common base of the
    // six constraints below.
    registry.Register<TransformConstraint, Behaviour>("TransformConstraint");
    registry.Register<PositionConstraint, TransformConstraint>("PositionConstraint",
                                                               "Animation/Position Constraint");
    registry.Register<RotationConstraint, TransformConstraint>("RotationConstraint",
                                                               "Animation/Rotation Constraint");
    registry.Register<ScaleConstraint, TransformConstraint>("ScaleConstraint", "Animation/Scale Constraint");
    registry.Register<ParentConstraint, TransformConstraint>("ParentConstraint",
                                                             "Animation/Parent Constraint");
    registry.Register<AimConstraint, TransformConstraint>("AimConstraint", "Animation/Aim Constraint");
    registry.Register<LookAtConstraint, TransformConstraint>("LookAtConstraint",
                                                             "Animation/Look At Constraint");
}

}  // namespace platform
