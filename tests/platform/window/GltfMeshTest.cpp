// glTF geometry into meshes, and files that are not glTF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/render/Mesh.h"
#include "platform/window/GltfMesh.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class GltfMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test runs that execute at the same time. Tests within one
        // process share the name, which works because TearDown removes the folder before the next
        // SetUp.
        dir = fs::temp_directory_path() / ("gltf-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const char* name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    fs::path dir;
};

// One triangle: positions (0,0,0) (1,0,0) (0,1,0) as 36 bytes of floats, indices 0 1 2 as shorts (+2
// bytes of padding), base64 in a data URI.
constexpr const char* kTriangle = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": 44,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}]
})";

TEST_F(GltfMeshTest, ReadsTrianglesIntoTheLeftHandedWorld) {
    Mesh mesh;
    std::string error;
    ASSERT_TRUE(LoadGltfMesh(Write("tri.gltf", kTriangle), mesh, error)) << error;
    // This has to stop the test on failure, because vertex 1 is indexed below.
    ASSERT_EQ(mesh.vertexCount(), 3);
    // Mirroring x already turns the winding from counter-clockwise to clockwise in the x-y plane,
    // and the index order is expected to stay as in the file.
    EXPECT_EQ(mesh.triangles(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.vertices()[1], Vector3(-1, 0, 0)) << "x is mirrored";
    // The mirrored x runs from -1 to 0, so its centre is -0.5. The file's own min and max, taken
    // unmirrored, would give +0.5.
    EXPECT_NEAR(mesh.bounds().center.x, -0.5f, 1e-6f);
}

TEST_F(GltfMeshTest, FilesThatAreNotGltfGiveAMessageAndACube) {
    // An empty text means that no file is written, and "says" is a part of the message expected
    // for that case.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"missing.gltf", "", "does not exist"},
        {"notes.gltf", "this is not json", "not a glTF 2.0 file"},
        {"empty.gltf", R"({"asset": {"version": "2.0"}})", "no mesh"},
        {"model.glb", "glTF but not really binary", "not a glTF 2.0 file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.text.empty() ? dir / c.name : Write(c.name, c.text);
        Mesh mesh;
        std::string error;
        EXPECT_FALSE(LoadGltfMesh(file, mesh, error));
        // The message has to name the file as well as the reason, so a reader can tell which asset
        // failed.
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A failed load still fills the mesh, so a caller that goes on after the false result has
        // a cube to draw.
        EXPECT_EQ(mesh.vertexCount(), Mesh::GetPrimitive(PrimitiveType::Cube).vertexCount());
    }
}

}  // namespace
