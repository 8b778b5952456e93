#include "platform/navigation/NavMeshBuildSettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Clamped(float value, float fallback, float lo, float hi) {
    return std::clamp(std::isfinite(value) ? value : fallback, lo, hi);
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::Sanitized() const {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s = *this;
    s.cellSize = Clamped(s.cellSize, d.cellSize, kMinCellSize, kMaxCellSize);
    s.cellHeight = Clamped(s.cellHeight, d.cellHeight, kMinCellHeight, kMaxCellHeight);
    // Recast erodes by at most 255 cells.
    s.agentRadius = Clamped(s.agentRadius, d.agentRadius, 0.0f, std::min(kMaxAgentSize, 250.0f * s.cellSize));
    s.agentHeight = Clamped(s.agentHeight, d.agentHeight, s.cellHeight, kMaxAgentSize);
    s.maxSlope = Clamped(s.maxSlope, d.maxSlope, 0.0f, kMaxSlope);
    s.stepHeight = Clamped(s.stepHeight, d.stepHeight, 0.0f, kMaxAgentSize);
    s.minRegionArea = Clamped(s.minRegionArea, d.minRegionArea, 0.0f, kMaxRegionArea);
    s.tileSize = std::clamp(s.tileSize, kMinTileSize, kMaxTileSize);
    s.maxEdgeLength = Clamped(s.maxEdgeLength, d.maxEdgeLength, 0.0f, 1000.0f);
    s.maxSimplificationError = Clamped(s.maxSimplificationError, d.maxSimplificationError, 0.1f, 3.0f);
    s.detailSampleDistance = Clamped(s.detailSampleDistance, d.detailSampleDistance, 0.0f, 1000.0f);
    s.detailSampleMaxError = Clamped(s.detailSampleMaxError, d.detailSampleMaxError, 0.0f, 1000.0f);
    return s;
}

Vector3 NavMeshBuildSettings::QueryExtents() const {
    // Agents stand up to one radius outside the eroded mesh (next to walls), and points given for
    // units usually sit at their feet or their middle.
    const float horizontal = std::max(2.0f * agentRadius, 2.0f * cellSize);
    return {horizontal, std::max(agentHeight, stepHeight + cellHeight), horizontal};
}

}  // namespace platform
