#pragma once
// Geometry of the primitive shapes (see Mesh.h for their sizes and winding).
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform::render_detail {

void BuildPrimitive(PrimitiveType type, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                    std::vector<Vector2>& uv, std::vector<std::int32_t>& triangles);

}  // namespace platform::render_detail
