// Component dependencies authored in a scene file: the source by name, a direct link, and the owner's
// default when the file says nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Game/ComponentDependencies.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ComponentDependencySource;

// Carries three dependencies under the field names used in the scenes below. The scene that loads
// leaves out byDefault, so its Child source can come only from the initialiser here.
class DependencyOwner : public platform::Behaviour {
public:
    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("up", up);
        archive.Field("direct", direct);
        archive.Field("byDefault", byDefault);
    }
    Game::TransformDependency up;
    Game::TransformDependency direct;
    Game::TransformDependency byDefault{ComponentDependencySource::Child};
};

// A one-scene content tree in a temporary directory.
class SceneFiles {
public:
    explicit SceneFiles(const std::string& scene) {
        root_ = std::filesystem::temp_directory_path() / ("ds-dependencies-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before a scene is loaded.
        std::ofstream(root_ / "build.json") << R"({"scenes": ["scenes/Main.scene.json"]})";
        std::ofstream(root_ / "scenes" / "Main.scene.json") << scene;
    }
    ~SceneFiles() {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class ComponentDependencyContentTest : public platform::testing::EngineTest {
protected:
    ComponentDependencyContentTest() {
        // The types must be registered before a scene is loaded, because the file refers to the
        // component by the name given here.
        platform::RegisterCoreTypes(platform::TypeRegistry::Global());
        platform::TypeRegistry::Global().Register<DependencyOwner, platform::Behaviour>(
            "Test.DependencyOwner");
    }
};

TEST_F(ComponentDependencyContentTest, LoadsSourcesByNameAndDirectLinks) {
    // Reference 5 is the transform of Muzzle, which appears later in the file than the component
    // that links to it, so links have to work forwards.
    SceneFiles files(R"({
      "name": "Main",
      "objects": [{
        "id": 1, "name": "Root",
        "children": [{
          "id": 2, "name": "Unit",
          "components": [{"id": 3, "type": "Test.DependencyOwner", "fields": {
            "up": {"m_dependencySource": "Parent"},
            "direct": {"m_value": {"ref": 5}, "m_dependencySource": "Local"}
          }}],
          "children": [{"id": 4, "name": "Muzzle", "transform": {"id": 5}}]
        }]
      }]
    })");
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), files.root());
    platform::Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    platform::GameObject& root = scene->rootAt(0);
    platform::GameObject& unit = root.childAt(0);
    platform::GameObject& muzzle = unit.childAt(0);
    auto* owner = unit.GetComponent<DependencyOwner>();
    ASSERT_NE(owner, nullptr);

    EXPECT_EQ(owner->up.componentDependencySource(), ComponentDependencySource::Parent);
    // Loading stores only the source; the search for the parent waits until Resolve.
    EXPECT_FALSE(owner->up.component().held());
    EXPECT_EQ(owner->up.Resolve(owner).get(), &root.transform());
    EXPECT_EQ(owner->direct.componentDependencySource(), ComponentDependencySource::Local);
    // A Local source does not search, so this result can come only from the link in the file. The
    // default below reaches the same transform by searching Unit's children.
    EXPECT_EQ(owner->direct.Resolve(owner).get(), &muzzle.transform());
    EXPECT_EQ(owner->byDefault.componentDependencySource(), ComponentDependencySource::Child);
    EXPECT_EQ(owner->byDefault.Resolve(owner).get(), &muzzle.transform());
}

TEST_F(ComponentDependencyContentTest, AnUnknownSourceIsAContentError) {
    // Called before the load, which is meant to log an error. The unknown name must fail the whole
    // scene rather than fall back to a default source, and the log must quote it so that the
    // author can find it.
    ExpectErrors();
    SceneFiles files(R"({"name": "Main", "objects": [{"id": 1, "name": "Unit",
      "components": [{"id": 2, "type": "Test.DependencyOwner", "fields": {"up": {"m_dependencySource": "Sideways"}}}]}]})");
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), files.root());
    EXPECT_EQ(sm.LoadScene(0), nullptr);
    EXPECT_GE(log().CountContaining(platform::LogLevel::Error, "Sideways"), 1u);
}

}  // namespace
