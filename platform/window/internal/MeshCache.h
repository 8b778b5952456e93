#pragma once
// MeshCache: each mesh's geometry uploaded once (a VBO of position, normal and uv, an IBO, a VAO that
// also names the shared instance buffer's four model-matrix columns). A mesh is uploaded again only
// when the object at that address is a different mesh or its vertex / index counts changed. Meshes
// without normals get smooth normals computed at upload; missing uvs read as (0, 0).
#include <cstdint>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/window/internal/GlUtil.h"

namespace platform {

class Mesh;

namespace gl {

// Attribute locations shared with the mesh shader.
enum : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kModel0 = 3 };

struct GpuMesh {
    ObjectHandle handle;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int vertexCount = 0;
    int triangleValues = 0;
};

class MeshCache {
public:
    explicit MeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh (null for a mesh without triangles).
    const GpuMesh* Get(const Mesh& mesh);
    // Points the VAO's instance attributes at `byteOffset` in the instance buffer (bound VAO).
    static void PointInstances(GLintptr byteOffset);

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Release(GpuMesh& gpu);

    GLuint instanceBuffer_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace gl
}  // namespace platform
