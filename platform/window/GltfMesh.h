#pragma once
// GltfMesh: reads the geometry of a glTF 2.0 model (.gltf with its buffers, or .glb) into a Mesh, for
// content that wants more than the primitive shapes.
//
// The first mesh of the file is read: every triangle-list primitive of it, merged (materials are the
// renderer's, so primitives are not kept apart). Positions, normals and the first texture coordinates
// are read from float accessors; indices of any unsigned size. glTF is right-handed: X is mirrored into
// this engine's left-handed world (which also turns glTF's counter-clockwise front faces into the
// clockwise ones used here) and V is flipped to a bottom-left texture origin. Node transforms, skins and
// morph targets are not applied; images are not decoded (textures come from materials).
//
// A file that is missing, not glTF, or holds no triangles is refused with a message naming the file;
// `mesh` then receives the Cube primitive's geometry, so the caller can still show a placeholder.
#include <filesystem>
#include <string>

namespace platform {

class Mesh;

bool LoadGltfMesh(const std::filesystem::path& file, Mesh& mesh, std::string& error);

}  // namespace platform
