/*
 * Loads the whole input file at construction and keeps its length for finished().
 */
#include "platform/input/ReplayInputSource.h"

namespace platform {

// player_ must stay declared before length_, which reads the loaded timeline.
ReplayInputSource::ReplayInputSource(const std::filesystem::path& file)
    : player_(InputTimeline::Load(file)), length_(player_.timeline().length()) {}

}  // namespace platform
