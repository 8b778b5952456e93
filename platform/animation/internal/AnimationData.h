#pragma once
// A process-wide generation of animation data: it grows whenever a clip or controller changes, so
// animators know to bind again without each asset tracking who uses it.
#include <cstdint>

namespace platform::detail {

std::uint64_t AnimationDataGeneration();
void AnimationDataChanged();

}  // namespace platform::detail
