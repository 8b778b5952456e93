/*
 * Turns a model mesh into GL objects the first time Get sees it and hands the same objects back
 * afterwards. Get finds the entry by the mesh's address, checks that it still describes that mesh,
 * and otherwise runs Release and then Upload on it. PointInstances moves the per-instance matrix
 * attributes of whichever VAO is bound. These calls, and the destructor, need the GL context
 * current.
 */
#include "platform/window/internal/MeshCache.h"

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform::gl {

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    // The handle catches a new mesh living at a freed mesh's address. A mesh without triangles
    // keeps vao 0 and so is checked again on each call, which is cheap because Upload returns
    // early.
    const bool stale = gpu.vao == 0 || Object::Resolve(gpu.handle) != &mesh ||
                       gpu.vertexCount != mesh.vertexCount() ||
                       gpu.triangleValues != int(mesh.triangles().size());
    if (stale) {
        Release(gpu);
        Upload(mesh, gpu);
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

// Column c starts 16 * c bytes into a 64-byte matrix, so byteOffset 128 puts column 2 at 160. The
// pointers also capture the buffer bound to GL_ARRAY_BUFFER, which must be the instance buffer.
void MeshCache::PointInstances(GLintptr byteOffset) {
    constexpr GLsizei stride = sizeof(float) * 16;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + GLintptr(c * sizeof(float) * 4)));
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    gpu.handle = mesh.handle();
    gpu.vertexCount = mesh.vertexCount();
    gpu.triangleValues = int(mesh.triangles().size());
    const auto& positions = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (positions.empty() || tris.size() < 3) return;

    std::vector<Vector3> normals = mesh.normals();
    if (normals.size() != positions.size()) {
        normals.assign(positions.size(), Vector3(0));
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector3& a = positions[std::size_t(tris[t])];
            const Vector3& b = positions[std::size_t(tris[t + 1])];
            const Vector3& c = positions[std::size_t(tris[t + 2])];
            // Left unnormalised, its length is twice the triangle's area, so larger triangles
            // weigh more in a shared vertex's normal.
            const Vector3 n = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) normals[std::size_t(tris[t + std::size_t(k)])] += n;
        }
        for (Vector3& n : normals) {
            const float len = glm::length(n);
            // A vertex in no triangle, or whose normals cancel out, points up instead of dividing
            // by zero.
            n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
        }
    }
    const auto& uvs = mesh.uv();
    std::vector<float> data;
    data.reserve(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0);
        const float v[8] = {positions[i].x, positions[i].y, positions[i].z, normals[i].x,
                            normals[i].y,   normals[i].z,   uv.x,           uv.y};
        data.insert(data.end(), v, v + 8);
    }

    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(float) * 8;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel0 + c);
        glVertexAttribDivisor(kModel0 + c, 1);
    }
    PointInstances(0);

    glGenBuffers(1, &gpu.ibo);
    // The VAO records the element buffer binding, so this must happen before the VAO is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(std::int32_t)), tris.data(),
                 GL_STATIC_DRAW);
    // Rounded down to whole triangles: 7 values give 6.
    gpu.indexCount = GLsizei(tris.size() / 3 * 3);
    glBindVertexArray(0);
}

}  // namespace platform::gl
