/*
 * Holds both values in function-local statics, created on first use; sequence numbers start at 1,
 * above a new camera's 0.
 */
#include "platform/vcam/internal/VcamRegistry.h"

namespace platform::detail {

std::vector<VirtualCamera*>& LiveVirtualCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

std::uint64_t NextVcamSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

}  // namespace platform::detail
