/*
 * Builds each list on its first call, so use during static initialisation still finds it
 * constructed.
 */
#include "platform/animation/internal/AnimationRegistry.h"

namespace platform::detail {

EnabledList<Animator>& EnabledAnimators() {
    static EnabledList<Animator> list;
    return list;
}

EnabledList<TransformConstraint>& EnabledConstraints() {
    static EnabledList<TransformConstraint> list;
    return list;
}

}  // namespace platform::detail
