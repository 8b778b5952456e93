#pragma once
// The live virtual cameras in enable order, and the sequence that orders ties. Process-wide, like the
// camera registry (one engine runs at a time).
#include <cstdint>
#include <vector>

namespace platform {
class VirtualCamera;
}

namespace platform::detail {

std::vector<VirtualCamera*>& LiveVirtualCameras();
std::uint64_t NextVcamSequence();

}  // namespace platform::detail
