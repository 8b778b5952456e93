#pragma once
// SceneManager: scenes by build index (content/build.json), loaded and unloaded asynchronously.
//
// - A load reads and parses its files on a worker thread; the main thread builds the scene's objects
//   at the start of a later frame (OnFrameStart) and activates them when activation is allowed.
//   Activations happen in request order: a held load also holds the loads requested after it.
// - Single mode replaces every loaded scene when it activates, except the objects kept alive across
//   loads (Engine::DontDestroyOnLoad); the new scene becomes the active one. Additive mode adds.
// - A load whose build index does not exist, or whose content has errors, fails: every error is
//   reported, the operation is done and failed, and no scene is unloaded.
// - An unload runs at the start of the next frame, independent of held loads.
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/AsyncOperation.h"
#include "platform/content/BuildList.h"
#include "platform/core/Engine.h"

namespace platform {

namespace content {
class BackgroundParser;
struct BuiltScene;
}  // namespace content

enum class LoadSceneMode { Single, Additive };

class SceneManager final : public EngineSystem {
public:
    // Reads the build list from the database's content root.
    SceneManager(Engine& engine, AssetDatabase& database);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Adds an AssetDatabase and a SceneManager for the content tree at `root` to the engine.
    static SceneManager& Install(Engine& engine, std::filesystem::path root);
    // The scene manager of the current engine, or null.
    static SceneManager* Current();

    AssetDatabase& database() { return db_; }
    const BuildList& buildList() const { return buildList_; }
    const ContentErrors& buildListErrors() const { return buildListErrors_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.scenes.size()); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Drops a load that has not activated yet (its scene never appears); the operation is done and
    // failed. False when the load already activated, failed or is not this manager's.
    bool CancelLoad(AsyncOperation& op);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // Loads and activates at once, on this thread (start-up, tools, tests). Not for use inside the
    // callbacks of objects that the load may unload. Null on failure.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const;
    // False (and no change) when the scene is not loaded.
    bool SetActiveScene(Scene& scene);
    // The loaded scene with that build index, or null.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Loaded scenes (the scene of kept-alive objects is not counted).
    std::size_t loadedSceneCount() const;

    // Blocks until the worker has parsed everything requested so far (tests and tools).
    void WaitForBackgroundWork();
    std::size_t pendingLoadCount() const { return loads_.size(); }

    void OnFrameStart() override;

private:
    struct PendingLoad;
    bool CheckIndex(int buildIndex, AsyncOperation& op) const;
    void Build(PendingLoad& load);
    void Activate(PendingLoad& load);

    Engine& engine_;
    AssetDatabase& db_;
    BuildList buildList_;
    ContentErrors buildListErrors_;
    std::unique_ptr<content::BackgroundParser> parser_;
    std::deque<std::unique_ptr<PendingLoad>> loads_;
    std::vector<std::shared_ptr<AsyncOperation>> unloads_;
    std::vector<std::shared_ptr<AsyncOperation>> unloadScratch_;
};

}  // namespace platform
