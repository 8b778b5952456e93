// Virtual cameras, recomposers and dolly paths authored in a scene file, and their registration.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "platform/content/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RegisterRenderTypes.h"
#include "tests/platform/vcam/VcamTestSupport.h"

namespace platform::testing {
namespace {

// A content tree in a fresh temporary directory, removed at the end.
class TempTree {
public:
    // Keys are paths relative to the root and values are the file contents. Parent folders are
    // created as needed, so a key may name nested folders.
    explicit TempTree(const std::map<std::string, std::string>& files) {
        // The process id keeps parallel test runs apart, and the counter separates several trees
        // made within one process.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("ds-vcam-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a folder of the same name may be left from a run that ended
        // before its destructor.
        std::filesystem::remove_all(root_);
        for (const auto& [path, text] : files) {
            const auto full = root_ / path;
            std::filesystem::create_directories(full.parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before a scene is loaded from it.
            std::ofstream(full, std::ios::binary) << text;
        }
    }
    ~TempTree() {
        // With an error code, a failed removal is ignored. The throwing overload would end the
        // process if it threw from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class VcamContentTest : public VcamTest {
protected:
    // The scene file names its component types as strings, so they have to be registered before it
    // is loaded. The fixture is built anew for each test, so registration is repeated on the same
    // global registry.
    VcamContentTest() {
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterVcamTypes(TypeRegistry::Global());
    }
};

TEST_F(VcamContentTest, TypesAreRegisteredWithTheirBasesAndBindableSetters) {
    // A separate registry shows that RegisterVcamTypes alone supplies these types, whatever the
    // fixture put in the global one.
    TypeRegistry registry;
    RegisterVcamTypes(registry);
    for (const char* name : {"VirtualCamera", "CameraRecomposer", "DollyPath"}) {
        SCOPED_TRACE(name);
        const TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->base, nullptr);
        EXPECT_EQ(info->base->fullName, "Behaviour");
        // The factory's result is a temporary that owns the object. It lives until the end of this
        // statement, long enough for the check through its raw pointer.
        EXPECT_TRUE(info->isInstance(info->factory().get()));
    }
    const TypeInfo* recomposer = registry.Find("CameraRecomposer");
    for (const char* m : {"set_tilt", "set_pan", "set_dutch", "set_zoomScale"})
        EXPECT_NE(recomposer->FindMethod(m, ArgKind::Float), nullptr) << m;
}

TEST_F(VcamContentTest, ADroneRigLoadsFromASceneAndDrivesTheMainCamera) {
    TempTree tree({
        {"build.json", R"({"scenes": ["scenes/S.scene.json"]})"},
        {"scenes/S.scene.json", R"({"objects": [
          {"id": 10, "name": "Eye", "tag": "MainCamera", "components": [{"id": 11, "type": "Camera"}]},
          {"id": 1, "name": "Track", "components": [{"id": 2, "type": "DollyPath", "fields": {
              "waypoints": [{"position": [0, 20, 0]}, {"position": [0, 20, 100], "roll": 10}],
              "looped": false, "smooth": false}}]},
          {"id": 3, "name": "Drone Rig", "components": [
              {"id": 4, "type": "VirtualCamera", "fields": {
                  "priority": 50, "lens": {"fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 800},
                  "body": "TrackedDolly",
                  "trackedDolly": {"path": {"ref": 2}, "pathPosition": 0.25, "positionUnits": "Normalized"},
                  "aim": "None"}},
              {"id": 5, "type": "CameraRecomposer", "fields": {"tilt": 20, "pan": 0, "zoomScale": 2}}]}
        ]})"},
    });
    SceneManager& sm = SceneManager::Install(engine(), tree.root());
    ASSERT_NE(sm.LoadScene(0), nullptr);  // replaces the fixture's scene and its camera
    Step();
    // The fixture's mainCamera pointer belongs to the replaced scene, so the camera has to be
    // looked up again.
    Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    ASSERT_EQ(eye->gameObject().name(), "Eye");
    VirtualCamera* rig = vcams.activeVirtualCamera();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->gameObject().name(), "Drone Rig");
    ASSERT_NE(rig->GetTrackedDolly(), nullptr);
    // The open path has one segment from z = 0 to z = 100, so a normalized position of 0.25 lands
    // on z = 25 at the track's height of 20.
    ExpectNear(eye->transform().position(), {0, 20, 25});
    // The lens asks for 50 degrees and the recomposer's zoomScale of 2 multiplies it to 100.
    EXPECT_FLOAT_EQ(eye->fieldOfView(), 100.0f);
    EXPECT_FLOAT_EQ(eye->nearClipPlane(), 0.1f);
    // With aim set to None and no rotation authored on the rig, the recomposer's tilt is the whole
    // pitch.
    EXPECT_NEAR(eye->transform().eulerAngles().x, 20.0f, 1e-2f);
}

}  // namespace
}  // namespace platform::testing
