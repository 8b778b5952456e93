#pragma once
// Component dependencies on the animation and virtual-camera components: the animator (parameter and
// speed setters) and a virtual camera's recomposer stage (recomposer settings). Available when the
// animation and vcam modules are built.
#include "Game/ComponentDependecy.h"

#if defined(DS_HAS_ANIMATION) && __has_include("platform/animation/Animator.h")
#define GAME_HAS_ANIMATION_DEPENDENCIES 1
#include "platform/animation/Animator.h"
#endif

#if defined(DS_HAS_VCAM) && __has_include("platform/vcam/CameraRecomposer.h")
#define GAME_HAS_VCAM_DEPENDENCIES 1
#include "platform/vcam/CameraRecomposer.h"
#endif

namespace Game {

#if defined(GAME_HAS_ANIMATION_DEPENDENCIES)
class AnimatorDependency : public ComponentDependecy<platform::Animator> {
public:
    explicit AnimatorDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

#if defined(GAME_HAS_VCAM_DEPENDENCIES)
class CameraRecomposerDependency : public ComponentDependecy<platform::CameraRecomposer> {
public:
    explicit CameraRecomposerDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};
#endif

}  // namespace Game
