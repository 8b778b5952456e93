#pragma once
// Geometry of the primitive shapes (see Mesh.h for their sizes and winding). `detail` 1 and 2 build
// the round shapes with fewer facets: 12 x 8 and 8 x 6 instead of 24 x 16.
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform::render_detail {

void BuildPrimitive(PrimitiveType type, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                    std::vector<Vector2>& uv, std::vector<std::int32_t>& triangles, int detail = 0);

}  // namespace platform::render_detail
