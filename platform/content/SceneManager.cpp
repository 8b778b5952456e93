/*
 * Loads and unloads scenes by build index. An asynchronous load is queued while a background
 * parser reads its files; OnFrameStart then builds its objects and activates it, in the order of
 * the requests. LoadScene goes through the same Build and Activate steps at once, without the
 * queue. Unload requests are also queued and are carried out at the start of a frame, before the
 * queued loads. Building and activating stay separate, so a load replaces the running scenes only
 * once the new one has been built without errors.
 */
#include "platform/content/SceneManager.h"

#include <fmt/format.h>

#include "platform/content/internal/BackgroundParser.h"
#include "platform/content/internal/SceneBuilder.h"
#include "platform/core/Log.h"

namespace platform {

// Filled in stages: the job until Build, then sceneName and roots, which own the objects until
// Activate moves them into a scene. Cancelling a load destroys roots that were already built.
struct SceneManager::PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::string path;
    std::shared_ptr<content::BackgroundParser::Job> job;
    bool built = false;
    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> roots;
};

SceneManager::SceneManager(Engine& engine, AssetDatabase& database)
    : engine_(engine), db_(database), parser_(std::make_unique<content::BackgroundParser>(database.root())) {
    buildList_ = BuildList::Load(database.root(), buildListErrors_);
    for (const ContentError& e : buildListErrors_) Log::Error(e.ToString());
    unloads_.reserve(8);
    unloadScratch_.reserve(8);
}

SceneManager::~SceneManager() {
    // The worker stops before the jobs it may still hold go away.
    parser_.reset();
}

SceneManager& SceneManager::Install(Engine& engine, std::filesystem::path root) {
    AssetDatabase& db = engine.AddSystem<AssetDatabase>(std::move(root));
    return engine.AddSystem<SceneManager>(engine, db);
}

SceneManager* SceneManager::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<SceneManager>() : nullptr;
}

// An invalid entry keeps its place in the list as an empty path, so later indices do not shift.
// With three scenes, 0 to 2 pass the range test, while -1 and 3 fail the operation.
bool SceneManager::CheckIndex(int buildIndex, AsyncOperation& op) const {
    const int count = sceneCountInBuildSettings();
    std::string why;
    if (buildIndex < 0 || buildIndex >= count)
        why = fmt::format(
            "Cannot load scene {}: there is no scene with that build index (build.json lists {} scene{})",
            buildIndex, count, count == 1 ? "" : "s");
    else if (buildList_.scenes[buildIndex].empty())
        why = fmt::format("Cannot load scene {}: its entry in build.json is invalid", buildIndex);
    if (why.empty()) return true;
    Log::Error(why);
    op.Fail(std::move(why));
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, buildIndex);
    if (!CheckIndex(buildIndex, *op)) return op;
    auto load = std::make_unique<PendingLoad>();
    load->op = op;
    load->mode = mode;
    load->path = buildList_.scenes[buildIndex];
    load->job = parser_->Submit(load->path);
    loads_.push_back(std::move(load));
    return op;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    // This load never enters loads_, so it overtakes queued loads and cannot be cancelled.
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, buildIndex);
    if (!CheckIndex(buildIndex, *op)) return nullptr;
    PendingLoad load;
    load.op = op;
    load.mode = mode;
    load.path = buildList_.scenes[buildIndex];
    load.job = std::make_shared<content::BackgroundParser::Job>();
    load.job->scenePath = load.path;
    content::BackgroundParser::Parse(db_.root(), *load.job);
    load.job->done = true;
    Build(load);
    if (!load.built) return nullptr;
    Activate(load);
    return op->scene();
}

// Returns false for an operation that is done or not queued. The caller must hold its own
// shared_ptr to op, because erasing the entry gives up the one kept here before op is used again.
bool SceneManager::CancelLoad(AsyncOperation& op) {
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        if ((*it)->op.get() != &op) continue;
        if (op.isDone()) return false;
        // The worker keeps its own reference to a job it is still parsing.
        loads_.erase(it);
        op.Fail(fmt::format("The load of scene {} was cancelled", op.buildIndex()));
        return true;
    }
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    if (Scene* s = engine_.GetSceneByBuildIndex(buildIndex)) return UnloadSceneAsync(*s);
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, buildIndex);
    op->Fail(fmt::format("Cannot unload scene {}: no scene with that build index is loaded", buildIndex));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, scene.buildIndex());
    if (!scene.isLoaded()) {
        op->Fail(fmt::format("Cannot unload scene '{}': it is not loaded", scene.name()));
        return op;
    }
    // The handle is kept and not the scene's address, because the scene may be gone when the
    // request is carried out.
    op->sceneHandle_ = scene.handle();
    op->Progress(0.0f);
    unloads_.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() const {
    return engine_.activeScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded()) return false;
    engine_.SetActiveScene(scene);
    return engine_.activeScene() == &scene;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    return engine_.GetSceneByBuildIndex(buildIndex);
}

std::size_t SceneManager::loadedSceneCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < engine_.sceneCount(); ++i) n += engine_.sceneAt(i).isLoaded();
    return n;
}

void SceneManager::WaitForBackgroundWork() {
    parser_->WaitIdle();
}

void SceneManager::Build(PendingLoad& load) {
    auto& files = load.job->files;
    std::vector<content::ParsedFile> referenced;
    // File 0 is the scene itself; the rest are files it refers to, handed to the database so that
    // they are at hand, already parsed, during the build.
    for (std::size_t i = 1; i < files.size(); ++i) referenced.push_back(std::move(files[i]));
    db_.impl().AddPrefetched(std::move(referenced));
    content::BuiltScene built = content::BuildScene(db_.impl(), files.front());
    db_.impl().ClearPrefetched();
    // The local files refers into the job, so the job is released only now.
    load.job.reset();
    if (!built.ok()) {
        std::string why =
            fmt::format("Scene '{}' (build index {}) was not loaded: it has {} content error{}", load.path,
                        load.op->buildIndex(), built.errors.size(), built.errors.size() == 1 ? "" : "s");
        Log::Error(why);
        load.op->Fail(std::move(why), std::move(built.errors));
        return;
    }
    load.built = true;
    load.sceneName = std::move(built.name);
    load.roots = std::move(built.roots);
    load.op->Progress(0.9f);
}

void SceneManager::Activate(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        // Collect first: unloading changes the engine's scene list.
        std::vector<Scene*> old;
        for (std::size_t i = 0; i < engine_.sceneCount(); ++i)
            if (engine_.sceneAt(i).isLoaded()) old.push_back(&engine_.sceneAt(i));
        for (Scene* s : old) engine_.UnloadScene(*s);
    }
    Scene& scene = engine_.CreateScene(load.sceneName, load.op->buildIndex());
    // The roots go in before LoadScene so that the whole scene is present when it is activated.
    for (auto& root : load.roots) scene.AddRoot(std::move(root));
    load.roots.clear();
    engine_.LoadScene(scene);
    if (load.mode == LoadSceneMode::Single || !engine_.activeScene()) engine_.SetActiveScene(scene);
    load.op->Finish(scene.handle());
}

void SceneManager::OnFrameStart() {
    if (loads_.empty() && unloads_.empty()) return;

    if (!unloads_.empty()) {
        // Requests made while these are carried out land in unloads_ and wait for the next frame.
        unloadScratch_.swap(unloads_);
        for (auto& op : unloadScratch_) {
            for (std::size_t i = 0; i < engine_.sceneCount(); ++i) {
                Scene& s = engine_.sceneAt(i);
                if (s.handle() == op->sceneHandle_ && s.isLoaded()) {
                    engine_.UnloadScene(s);
                    break;
                }
            }
            // The operation finishes even if no loaded scene has the handle any more, for example
            // after two requests for the same scene.
            op->sceneHandle_ = 0;
            op->Finish(0);
        }
        unloadScratch_.clear();
    }

    // Build every load whose files are parsed (index loop: callbacks may request more loads).
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad& load = *loads_[i];
        // The flag is read with acquire because another thread fills the job's files; they may be
        // touched only after it is seen as set.
        if (!load.built && !load.op->isDone() && load.job && load.job->done.load(std::memory_order_acquire))
            Build(load);
    }
    // Activate in request order while the first in line may go.
    while (!loads_.empty()) {
        std::unique_ptr<PendingLoad> load = std::move(loads_.front());
        if (load->op->failed()) {
            loads_.pop_front();
            continue;
        }
        if (!load->built || !load->op->allowSceneActivation()) {
            loads_.front() = std::move(load);
            break;
        }
        // Taken off the queue before activation, since code run by it may add loads; the local
        // pointer keeps this one alive.
        loads_.pop_front();
        Activate(*load);
    }
}

}  // namespace platform
