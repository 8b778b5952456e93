// Cameras, mesh renderers and materials authored in content files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "platform/content/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace platform::testing {
namespace {

// A content tree in a fresh temporary directory, removed at the end.
class TempTree {
public:
    // The process id keeps parallel test runs apart and the counter keeps trees within one process
    // apart. Removing the directory first clears what an earlier process with the same id may have
    // left.
    explicit TempTree(const std::map<std::string, std::string>& files) {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("ds-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        for (const auto& [path, text] : files) {
            const auto full = root_ / path;
            std::filesystem::create_directories(full.parent_path());
            // The unnamed stream closes at the end of the statement, so the text is on disk before
            // a loader opens the file.
            std::ofstream(full, std::ios::binary) << text;
        }
    }
    ~TempTree() {
        // The overload with an error code reports failure without throwing a filesystem error,
        // which must not escape a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A build list with one scene, which LoadScene(0) refers to.
constexpr const char* kBuild = R"({"scenes": ["scenes/S.scene.json"]})";

// Pastes the text in unchecked as the value of the renderer's "fields", so a caller can close the
// object early and append more objects. The camera names assets/Target.asset.json, so a tree using
// this scene must contain that file.
std::string SceneWithRenderer(const std::string& rendererFields) {
    return R"({"objects": [
      {"id": 1, "name": "Eye", "tag": "MainCamera", "transform": {"id": 2, "localPosition": [0, 1, -10]},
       "components": [{"id": 3, "type": "Camera", "fields": {
          "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 300, "clearFlags": "SolidColor",
          "backgroundColor": [0, 0, 0, 1], "cullingMask": -17, "depth": 2,
          "rect": {"x": 0, "y": 0, "width": 0.5, "height": 1},
          "targetTexture": {"asset": "assets/Target.asset.json"}}}]},
      {"id": 10, "name": "Box", "layer": 2,
       "components": [{"id": 11, "type": "MeshRenderer", "fields": )" +
           rendererFields + R"(}]}
    ]})";
}

class RenderContentTest : public RenderTest {
protected:
    // Content files name their types, so the render types must be registered before a scene is
    // loaded.
    RenderContentTest() { RegisterRenderTypes(TypeRegistry::Global()); }
};

TEST_F(RenderContentTest, LoadsACameraARendererAndItsMaterial) {
    TempTree tree({
        {"build.json", kBuild},
        {"assets/Target.asset.json",
         R"({"type": "RenderTexture", "fields": {"width": 512, "height": 256, "depth": 16}})"},
        {"assets/Stone.asset.json",
         R"({"type": "Texture2D", "fields": {"width": 64, "height": 64, "path": "textures/stone.png"}})"},
        {"assets/Water.asset.json", R"({"type": "Material", "fields": {
            "color": [0.2, 0.4, 0.8, 1], "mainTexture": {"asset": "assets/Stone.asset.json"},
            "textures": [{"name": "_ReflectionTex", "texture": null}],
            "floats": [{"name": "_Glossiness", "value": 0.9}], "transparent": true}})"},
        {"scenes/S.scene.json", SceneWithRenderer(R"({"mesh": "Sphere",
            "materials": [{"asset": "assets/Water.asset.json"}]})")},
    });
    SceneManager& sm = SceneManager::Install(engine(), tree.root());
    Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name(), "Eye");
    EXPECT_EQ(cam->fieldOfView(), 40.0f);
    EXPECT_EQ(cam->nearClipPlane(), 0.5f);
    EXPECT_EQ(cam->farClipPlane(), 300.0f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->backgroundColor(), Color::Black());
    // -17 is ~(1 << 4): each bit is set except bit 4.
    EXPECT_EQ(cam->cullingMask(), -17);
    EXPECT_EQ(cam->depth(), 2.0f);
    ASSERT_NE(cam->targetTexture(), nullptr);
    EXPECT_EQ(cam->targetTexture()->width(), 512);
    EXPECT_EQ(cam->targetTexture()->depth(), 16);
    // Half of the texture's 512 pixels, because the rect is 0.5 wide.
    EXPECT_EQ(cam->pixelWidth(), 256);

    // Roots keep the order of the file: Eye is 0 and Box is 1.
    GameObject& box = scene->rootAt(1);
    auto* r = box.GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // A mesh given by name is the shared primitive itself, not a copy.
    EXPECT_EQ(r->mesh(), &Mesh::GetPrimitive(PrimitiveType::Sphere));
    Material* water = r->sharedMaterial();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->color(), (Color{0.2f, 0.4f, 0.8f, 1}));
    ASSERT_NE(water->mainTexture(), nullptr);
    // The cast is unchecked and relies on Stone.asset.json declaring a Texture2D.
    EXPECT_EQ(static_cast<Texture2D*>(water->mainTexture())->path(), "textures/stone.png");
    // A null texture in the file still creates the property.
    EXPECT_TRUE(water->HasProperty("_ReflectionTex"));
    EXPECT_FLOAT_EQ(water->GetFloat("_Glossiness"), 0.9f);
    // The file sets no queue; 3000 follows from "transparent".
    EXPECT_EQ(water->renderQueue(), 3000);

    // Layer 2 is drawn (the mask only leaves out layer 4).
    Step();
    EXPECT_EQ(drawn().CountDraws(r, cam), 1);
}

TEST_F(RenderContentTest, AMeshAssetLoadsAndAnUnknownMeshIsAContentError) {
    {
        // The pasted text ends the Box object and opens a third one, Skinned. It stops right after
        // the last "fields" value, so the closing brackets of the template complete Skinned
        // instead of Box.
        TempTree tree({
            {"build.json", kBuild},
            {"assets/Target.asset.json", R"({"type": "RenderTexture"})"},
            {"assets/Tri.asset.json", R"({"type": "Mesh", "fields": {
                "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2, 0, 1, 9]}})"},
            {"scenes/S.scene.json", SceneWithRenderer(R"({"meshAsset": {"asset": "assets/Tri.asset.json"}}}]},
               {"id": 20, "name": "Skinned", "components": [{"id": 21, "type": "SkinnedMeshRenderer",
                "fields": {"mesh": "Capsule"})")},
        });
        // This half has an engine of its own. Declared after the tree, it is destroyed before the
        // content directory is removed, and both are gone when the second half begins.
        TestEngine t;
        SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
        Scene* scene = sm.LoadScene(0);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->rootCount(), 3u);
        EXPECT_EQ(scene->rootAt(2).GetComponent<SkinnedMeshRenderer>()->sharedMesh(),
                  &Mesh::GetPrimitive(PrimitiveType::Capsule));
        Mesh* mesh = scene->rootAt(1).GetComponent<MeshRenderer>()->mesh();
        ASSERT_NE(mesh, nullptr);
        // The second triangle names vertex 9 of three and is dropped, while the rest of the asset
        // still loads.
        EXPECT_EQ(mesh->triangleCount(), 1);
        ExpectNear(mesh->bounds().size(), {1, 1, 0});
    }
    TempTree tree({
        {"build.json", kBuild},
        {"assets/Target.asset.json", R"({"type": "RenderTexture"})"},
        {"scenes/S.scene.json", SceneWithRenderer(R"({"mesh": "Teapot"})")},
    });
    TestEngine t;
    SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
    std::vector<std::string> lines;
    // Set before loading, so that errors found during the load are collected.
    sm.database().SetErrorReporter([&](const ContentError& e) { lines.push_back(e.ToString()); });
    // One unknown mesh name fails the whole scene; there is no partly loaded result.
    EXPECT_EQ(sm.LoadScene(0), nullptr);
    // Stops the test here if the count is off, since the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // The error gives the file and the path inside it: object 1 is Box and component 0 its
    // MeshRenderer.
    EXPECT_THAT(lines[0], ::testing::HasSubstr("scenes/S.scene.json: /objects/1/components/0/fields"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"mesh\": unknown mesh 'Teapot'"));
    ExpectErrors();
}

}  // namespace
}  // namespace platform::testing
