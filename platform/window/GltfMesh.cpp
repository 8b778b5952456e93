/*
 * Loads a glTF model through tinygltf and copies its first mesh into the caller's Mesh.
 * LoadGltfMesh parses the file, Read walks the primitives and gathers their data in local vectors,
 * and Element resolves each accessor entry to a bounds-checked byte pointer. The target mesh is
 * written only after the whole read has succeeded, so a failure halfway cannot leave a mixture in
 * it. Failures travel up as a reason string, which LoadGltfMesh builds into its message before it
 * fills in a cube.
 */
#include "platform/window/GltfMesh.h"

#include <cstdint>
#include <cstring>
#include <vector>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {
namespace {

// Images are not needed for geometry: accept them undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

// The bytes of element `i` of an accessor, or null when it points outside its buffer.
const unsigned char* Element(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t i,
                             std::size_t elementSize) {
    if (accessor.bufferView < 0 || std::size_t(accessor.bufferView) >= model.bufferViews.size())
        return nullptr;
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor.bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size()) return nullptr;
    const tinygltf::Buffer& buffer = model.buffers[std::size_t(view.buffer)];
    // A stride of 0 means the elements are packed back to back. With interleaved data of stride
    // 24, element 2 starts 48 bytes after the two offsets.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    const std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    // The element's last byte must lie inside both the buffer and the view, so an accessor cannot
    // run on into a neighbouring view's data.
    if (offset + elementSize > buffer.data.size() || offset + elementSize > view.byteOffset + view.byteLength)
        return nullptr;
    return buffer.data.data() + offset;
}

// T must consist of floats only, as its size gives the component count. The caller has already
// checked index against the accessor list. Values are appended to out, and those read before a
// failure stay there.
template <class T>
bool ReadFloats(const tinygltf::Model& model, int index, int type, std::vector<T>& out, std::string& why) {
    const auto& accessor = model.accessors[std::size_t(index)];
    constexpr std::size_t n = sizeof(T) / sizeof(float);
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || accessor.type != type) {
        why = "an attribute is not stored as floats";
        return false;
    }
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = Element(model, accessor, i, n * sizeof(float));
        if (!p) {
            why = "an attribute reaches past its buffer";
            return false;
        }
        T v;
        std::memcpy(&v, p, sizeof(T));
        out.push_back(v);
    }
    return true;
}

// Widens 1-, 2- or 4-byte indices to 32 bits and shifts each by base, the number of vertices
// gathered before this primitive. With 24 earlier vertices, index 3 becomes 27.
bool ReadIndices(const tinygltf::Model& model, int index, std::int32_t base, std::vector<std::int32_t>& out,
                 std::string& why) {
    const auto& accessor = model.accessors[std::size_t(index)];
    std::size_t size = 0;
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            size = 1;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            size = 2;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            size = 4;
            break;
        default:
            why = "the indices are not unsigned integers";
            return false;
    }
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = Element(model, accessor, i, size);
        if (!p) {
            why = "the indices reach past their buffer";
            return false;
        }
        std::uint32_t v = 0;
        if (size == 1) v = *p;
        // The low byte comes first, as glTF stores it: bytes 0x34 0x12 give 0x1234.
        if (size == 2) v = std::uint32_t(p[0] | (p[1] << 8));
        if (size == 4) std::memcpy(&v, p, 4);
        // The mask clears the top bit, so the conversion to a signed integer cannot turn negative.
        out.push_back(base + std::int32_t(v & 0x7fffffffu));
    }
    return true;
}

bool Read(const tinygltf::Model& model, Mesh& mesh, std::string& why) {
    if (model.meshes.empty()) {
        why = "it holds no mesh";
        return false;
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::int32_t> triangles;
    bool allNormals = true, allUvs = true;
    for (const tinygltf::Primitive& prim : model.meshes.front().primitives) {
        // A mode of -1 counts as triangles here; strips, fans, lines and points are passed over
        // without an error.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end() || pos->second < 0 ||
            std::size_t(pos->second) >= model.accessors.size())
            continue;
        const auto base = std::int32_t(positions.size());
        if (!ReadFloats(model, pos->second, TINYGLTF_TYPE_VEC3, positions, why)) return false;
        const std::size_t count = positions.size() - std::size_t(base);
        auto nor = prim.attributes.find("NORMAL");
        // Normals are all or nothing for the merged mesh: the first primitive without them clears
        // the flag, and later ones are no longer read. The texture coordinates below follow the
        // same rule.
        if (allNormals && nor != prim.attributes.end() && nor->second >= 0 &&
            std::size_t(nor->second) < model.accessors.size()) {
            if (!ReadFloats(model, nor->second, TINYGLTF_TYPE_VEC3, normals, why)) return false;
        } else {
            allNormals = false;
        }
        auto uv = prim.attributes.find("TEXCOORD_0");
        if (allUvs && uv != prim.attributes.end() && uv->second >= 0 &&
            std::size_t(uv->second) < model.accessors.size()) {
            if (!ReadFloats(model, uv->second, TINYGLTF_TYPE_VEC2, uvs, why)) return false;
        } else {
            allUvs = false;
        }
        if (prim.indices >= 0 && std::size_t(prim.indices) < model.accessors.size()) {
            if (!ReadIndices(model, prim.indices, base, triangles, why)) return false;
        } else {
            // Without indices the vertices are taken in order: base 24 and 3 vertices give 24, 25,
            // 26. Leftovers that make no full triangle are then dropped, so the next primitive
            // starts on a multiple of three.
            for (std::size_t i = 0; i < count; ++i) triangles.push_back(base + std::int32_t(i));
        }
        while (triangles.size() % 3) triangles.pop_back();
    }
    if (positions.empty() || triangles.empty()) {
        why = "its first mesh has no triangles";
        return false;
    }
    // Normals need the same mirroring as positions, or the lighting would come from the wrong
    // side. The V flip turns 0.25 into 0.75.
    for (Vector3& p : positions) p.x = -p.x;
    for (Vector3& n : normals) n.x = -n.x;
    for (Vector2& t : uvs) t.y = 1.0f - t.y;
    // The vertices go in first, because positions is moved from here and the size checks below ask
    // the mesh for the count. Normals or coordinates whose number differs are replaced by an empty
    // list.
    mesh.vertices(std::move(positions));
    mesh.normals(allNormals && normals.size() == mesh.vertices().size() ? std::move(normals)
                                                                        : std::vector<Vector3>{});
    mesh.uv(allUvs && uvs.size() == mesh.vertices().size() ? std::move(uvs) : std::vector<Vector2>{});
    mesh.triangles(std::move(triangles));
    mesh.RecalculateBounds();
    return true;
}

void Placeholder(Mesh& mesh) {
    const Mesh& cube = Mesh::GetPrimitive(PrimitiveType::Cube);
    mesh.vertices(cube.vertices());
    mesh.normals(cube.normals());
    mesh.uv(cube.uv());
    mesh.triangles(cube.triangles());
    mesh.RecalculateBounds();
}

}  // namespace

bool LoadGltfMesh(const std::filesystem::path& file, Mesh& mesh, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn, why;
    std::error_code ec;
    bool ok = false;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "the file does not exist";
    } else {
        const bool binary = file.extension() == ".glb";
        ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                    : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
        if (!ok) why = "it is not a glTF 2.0 file" + (err.empty() ? std::string() : " (" + err + ")");
        if (ok) ok = Read(model, mesh, why);
    }
    if (!ok) {
        error = "Model '" + file.string() + "' cannot be loaded: " + why + "; drawing a cube instead.";
        Placeholder(mesh);
    }
    return ok;
}

}  // namespace platform
