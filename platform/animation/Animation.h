#pragma once
// The animation module in one include.
#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Constraints.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/animation/TransformConstraint.h"
