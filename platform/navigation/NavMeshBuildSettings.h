#pragma once
// Settings of a navigation-mesh build: the size and reach of the agent the mesh is made for, and the
// resolution of the voxel grid Recast works on. Lengths are in world units, the slope in degrees.
#include "platform/core/Math.h"

namespace platform {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;      // walkable area keeps this far from walls and edges
    float agentHeight = 2.0f;      // minimum free height above a walkable surface
    float maxSlope = 45.0f;        // steepest walkable surface, degrees from horizontal
    float stepHeight = 0.4f;       // highest ledge an agent steps up or down
    float cellSize = 1.0f / 6.0f;  // horizontal voxel size
    float cellHeight = 1.0f / 12.0f;
    float minRegionArea = 2.0f;           // walkable islands smaller than this (square units) are dropped
    int tileSize = 128;                   // cells along a tile side; large levels are split into tiles
    float maxEdgeLength = 12.0f;          // longest polygon border edge
    float maxSimplificationError = 1.3f;  // in cells: how far simplified borders may stray
    float detailSampleDistance = 6.0f;    // in cells: spacing of the height samples (0 = none)
    float detailSampleMaxError = 1.0f;    // in cell heights

    // The ranges authored settings must lie in (the loader refuses others) and the builder moves any
    // value into, whatever code set: lengths in world units, the cell sizes bound the voxel count.
    static constexpr float kMaxAgentSize = 100.0f;  // agentRadius, agentHeight, stepHeight
    static constexpr float kMinCellSize = 0.05f, kMaxCellSize = 10.0f;
    static constexpr float kMinCellHeight = 0.01f, kMaxCellHeight = 10.0f;
    static constexpr float kMaxSlope = 89.9f;
    static constexpr float kMaxRegionArea = 10000.0f;  // square units
    static constexpr int kMinTileSize = 16, kMaxTileSize = 1024;

    // A copy with every value moved into the range the builder accepts; a value that is not a number
    // takes its default.
    NavMeshBuildSettings Sanitized() const;
    // Half size of the box searched when a point (a path end, an agent) is mapped onto the mesh.
    Vector3 QueryExtents() const;
};

}  // namespace platform
