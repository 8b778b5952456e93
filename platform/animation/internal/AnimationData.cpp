/*
 * Counts changes upwards from 1, so a remembered 0 differs from the first generation.
 */
#include "platform/animation/internal/AnimationData.h"

namespace platform::detail {
namespace {
std::uint64_t generation = 1;
}

std::uint64_t AnimationDataGeneration() {
    return generation;
}
void AnimationDataChanged() {
    ++generation;
}

}  // namespace platform::detail
