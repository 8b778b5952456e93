/*
 * Loads a list of scenes as one group behind a loading screen, and unloads scenes by build index.
 * LoadScenes checks and stores the list, then starts LoadRoutine, which holds the loads back until
 * all are ready and lets them activate together. Update works alongside it: it advances
 * loadingTime, which the routine reads, and passes on progress_, which the routine writes.
 * isLoading_ keeps a second load from starting and is cleared by EndLoad or, when the component is
 * disabled midway, by OnDisable.
 */
#include "Game/SceneManagement/GameSceneManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/content/AsyncOperation.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Game::SceneManagement {

using platform::Ref;

// One bad entry rejects the whole list, so no load starts with part of its scenes. LoadRoutine
// depends on this check: it takes the front of the list and dereferences the entries without
// testing them.
bool GameSceneManager::CanLoad(const std::vector<Ref<SceneID>>& scenes) const {
    platform::SceneManager* sm = platform::SceneManager::Current();
    if (!sm) {
        platform::Log::Error("Cannot load scenes: the engine has no scene manager", this);
        return false;
    }
    if (!isActiveAndEnabled()) {
        platform::Log::Error("Cannot load scenes: the GameSceneManager is not active", this);
        return false;
    }
    if (scenes.empty()) {
        platform::Log::Error("Cannot load scenes: the list of scenes is empty", this);
        return false;
    }
    const int count = sm->sceneCountInBuildSettings();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const SceneID* id = scenes[i].get();
        if (!id) {
            platform::Log::Errorf("Cannot load scenes: entry {} of the list names no SceneID", i);
            return false;
        }
        // The range is tested first because the index is then used to look into the build list.
        // With 5 scenes, 0 to 4 pass and 5 is refused, as is a slot whose entry is empty.
        if (id->buildIndex() < 0 || id->buildIndex() >= count ||
            sm->buildList().scenes[id->buildIndex()].empty()) {
            platform::Log::Errorf(
                "Cannot load scenes: SceneID '{}' names build index {}, which is not a scene "
                "of the build list ({} scene{})",
                id->name(), id->buildIndex(), count, count == 1 ? "" : "s");
            return false;
        }
    }
    return true;
}

void GameSceneManager::LoadScenes(const std::vector<Ref<SceneID>>& scenes) {
    // A request made during a load is dropped, not queued.
    if (isLoading_) return;
    if (!CanLoad(scenes)) return;
    // LoadSceneAdditive passes scenesToLoad itself, in which case there is nothing to copy.
    if (&scenes != &scenesToLoad) scenesToLoad = scenes;
    routine_ = StartRoutine(LoadRoutine(*platform::SceneManager::Current()));
}

void GameSceneManager::LoadScene(SceneID* scene) {
    LoadScenes({Ref<SceneID>(scene)});
}

void GameSceneManager::LoadSceneAdditive(SceneID* scene) {
    // A scene that cannot load is not appended: it would spoil every later reload of the list.
    if (!CanLoad({Ref<SceneID>(scene)})) return;
    // The list still holds the scenes of the previous load, and they are loaded again with the new
    // one: after LoadScene of A, adding B loads A as Single and B as Additive.
    scenesToLoad.emplace_back(scene);
    if (!isLoading_) LoadScenes(scenesToLoad);
}

void GameSceneManager::UnloadScene(SceneID* scene) {
    UnloadScenes({Ref<SceneID>(scene)});
}

void GameSceneManager::UnloadScenes(const std::vector<Ref<SceneID>>& scenes) {
    platform::SceneManager* sm = platform::SceneManager::Current();
    if (!sm) return;
    for (const Ref<SceneID>& id : scenes) {
        if (!id.get()) continue;
        // Scenes the manager does not find are skipped, so the list may name some that are not
        // open.
        if (sm->GetSceneByBuildIndex(id->buildIndex())) sm->UnloadSceneAsync(id->buildIndex());
    }
}

platform::Scene* GameSceneManager::GetCurrentScene() const {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->activeScene() : nullptr;
}

std::int32_t GameSceneManager::GetCurrentSceneIndex() const {
    const platform::Scene* scene = GetCurrentScene();
    // Callers must test for -1 before using the result as an index.
    return scene ? scene->buildIndex() : -1;
}

platform::Routine GameSceneManager::LoadRoutine(platform::SceneManager& sm) {
    isLoading_ = true;
    if (loadingScreen.get()) loadingScreen->SetActive(true);
    loadingTime = 0.0f;
    platform::AudioListener::pause(false);
    // Audio pause and time scale are global settings, so values left by the old scene would
    // otherwise carry over into the new ones.
    platform::Time::timeScale(1.0f);
    onLoadingStart.Invoke();

    UnloadScenes(autoUnloadableScene);

    // Read now: LoadSceneAdditive may append to the list while this load runs.
    const int firstIndex = scenesToLoad.front()->buildIndex();
    operations_.clear();
    for (std::size_t i = 0; i < scenesToLoad.size(); ++i) {
        auto op =
            sm.LoadSceneAsync(scenesToLoad[i]->buildIndex(),
                              i == 0 ? platform::LoadSceneMode::Single : platform::LoadSceneMode::Additive);
        // Held so that no scene appears before the others are built; AllowActivation lifts the
        // hold on the whole group.
        op->allowSceneActivation(false);
        operations_.push_back(std::move(op));
    }

    // Polled at the end of each frame, after Update has advanced loadingTime for that frame.
    while (true) {
        // Checked first in each pass, so a single failure ends the group before any further
        // activation is allowed.
        if (const platform::AsyncOperation* failed = FailedOperation()) {
            platform::Log::Errorf("Loading failed: {}. The scenes from before the load stay.",
                                  failed->error());
            // Has to run before EndLoad, which empties operations_ and would leave nothing to
            // cancel.
            DropPendingLoads();
            EndLoad();
            // Raised after EndLoad has cleared isLoading_, so a handler can start another load.
            loadFailed.Raise();
            co_return;
        }
        if (consistentLoadingTime.enabled) {
            const float minimum = consistentLoadingTime.value;
            // With a minimum of 3, a group that is ready at 1 stays held until loadingTime reaches
            // 3. Progress follows the clock here, not the loads: a loadingTime of 1.5 gives 0.5.
            if (AllDone() && loadingTime >= minimum) break;
            if (loadingTime >= minimum && AllReady()) AllowActivation();
            progress_ = minimum > 0.0f ? loadingTime / minimum : 1.0f;
        } else {
            if (AllDone()) break;
            if (AllReady()) AllowActivation();
            float sum = 0.0f;
            // Progress is the mean of the loads: 0.9 and 0.5 give 0.7. CanLoad refuses an empty
            // list, so the divisor is at least 1.
            for (const auto& op : operations_) sum += op->progress();
            progress_ = sum / static_cast<float>(operations_.size());
        }
        co_await platform::EndOfFrame{};
    }

    if (platform::Scene* first = sm.GetSceneByBuildIndex(firstIndex)) sm.SetActiveScene(*first);
    EndLoad();
}

const platform::AsyncOperation* GameSceneManager::FailedOperation() const {
    for (const auto& op : operations_)
        if (op->failed()) return op.get();
    return nullptr;
}

bool GameSceneManager::AllDone() const {
    for (const auto& op : operations_)
        if (!op->isDone()) return false;
    return true;
}

bool GameSceneManager::AllReady() const {
    // A held load reports 0.9 once its scene is built and only waits for activation.
    for (const auto& op : operations_)
        if (!op->isDone() && op->progress() < 0.9f) return false;
    return true;
}

void GameSceneManager::AllowActivation() {
    for (const auto& op : operations_) op->allowSceneActivation(true);
}

void GameSceneManager::DropPendingLoads() {
    platform::SceneManager* sm = platform::SceneManager::Current();
    // Finished loads are left alone; those still running or held are cancelled.
    for (const auto& op : operations_)
        if (sm && !op->isDone()) sm->CancelLoad(*op);
}

void GameSceneManager::EndLoad() {
    operations_.clear();
    routine_ = {};
    // Runs after a failed load too. isLoading_ is still true at this point, so a LoadScenes call
    // from a listener is ignored.
    onLoadingFinished.Invoke();
    isLoading_ = false;
    if (loadingScreen.get()) loadingScreen->SetActive(false);
}

void GameSceneManager::Update() {
    // Unscaled time lets the minimum run out even if the time scale is set to 0 during the load.
    if (isLoading_ && consistentLoadingTime.enabled) loadingTime += platform::Time::unscaledDeltaTime();
    onLoading.Invoke(progress_);
}

void GameSceneManager::OnDisable() {
    if (!isLoading_) return;
    // The engine stops this component's routines now; its held scenes would block every later load.
    // A game that is ending abandons its load without a word.
    const platform::Engine* engine = platform::Engine::Current();
    if (!engine || !engine->shuttingDown())
        platform::Log::Warning("The GameSceneManager was disabled during a load: the load is abandoned", this);
    // The routine is stopped before operations_ is emptied, so it cannot resume and poll an empty
    // list. Unlike EndLoad, this path does not invoke onLoadingFinished.
    if (routine_) StopRoutine(routine_);
    DropPendingLoads();
    operations_.clear();
    routine_ = {};
    isLoading_ = false;
    if (loadingScreen.get()) loadingScreen->SetActive(false);
}

void GameSceneManager::Serialize(platform::Archive& archive) {
    SingletonBehaviour::Serialize(archive);
    archive.Field("autoUnloadableScene", autoUnloadableScene);
    archive.Field("loadingScreen", loadingScreen);
    archive.Field("consistentLoadingTime", consistentLoadingTime);
    archive.Field("onLoadingStart", onLoadingStart);
    archive.Field("onLoading", onLoading);
    archive.Field("onLoadingFinished", onLoadingFinished);
}

}  // namespace Game::SceneManagement
