#include "platform/navigation/NavMeshBuildSettings.h"

#include <algorithm>

namespace platform {

NavMeshBuildSettings NavMeshBuildSettings::Sanitized() const {
    NavMeshBuildSettings s = *this;
    s.cellSize = std::clamp(s.cellSize, 0.01f, 10.0f);
    s.cellHeight = std::clamp(s.cellHeight, 0.01f, 10.0f);
    s.agentRadius = std::max(s.agentRadius, 0.0f);
    s.agentHeight = std::max(s.agentHeight, s.cellHeight);
    s.maxSlope = std::clamp(s.maxSlope, 0.0f, 89.9f);
    s.stepHeight = std::max(s.stepHeight, 0.0f);
    s.minRegionArea = std::max(s.minRegionArea, 0.0f);
    s.tileSize = std::clamp(s.tileSize, 16, 1024);
    s.maxEdgeLength = std::max(s.maxEdgeLength, 0.0f);
    s.maxSimplificationError = std::clamp(s.maxSimplificationError, 0.1f, 3.0f);
    s.detailSampleDistance = std::max(s.detailSampleDistance, 0.0f);
    s.detailSampleMaxError = std::max(s.detailSampleMaxError, 0.0f);
    return s;
}

Vector3 NavMeshBuildSettings::QueryExtents() const {
    // Agents stand up to one radius outside the eroded mesh (next to walls), and points given for
    // units usually sit at their feet or their middle.
    const float horizontal = std::max(2.0f * agentRadius, 2.0f * cellSize);
    return {horizontal, std::max(agentHeight, stepHeight + cellHeight), horizontal};
}

}  // namespace platform
