#pragma once
// GameSceneManager: every scene switch of the game. Loads an ordered list of scenes (the first as the
// only scene, the rest added) on the engine's background loader behind a loading screen, holds them
// back until `consistentLoadingTime` seconds of real time have passed, then activates them together
// in one frame. `onLoading` reports `progress` every frame, also while idle.
//
// The manager's object (with its loading screen) should survive scene loads, e.g. with a
// DontDestroyOnLoad component beside it.
//
// Choices where the design is open:
// - A request that cannot be loaded is refused before anything changes, with one error line: an
//   empty list, a missing SceneID, a build index the build list does not have, no scene manager in
//   the engine, or a manager that is not active (its frame count would never advance).
// - Scenes are allowed to activate only once every one of them is built, so a scene whose content
//   fails to load can never leave half of a request activated.
// - A scene that fails while loading ends the load at once: an error line names it, the other
//   scenes of the request are dropped unseen, the scenes from before stay as they were, the loading
//   screen hides, `onLoadingFinished` and then `loadFailed` are raised. Scenes of
//   `autoUnloadableScene` are already gone by then.
// - Without a consistent time, the scenes activate as soon as all are built, and `progress` is the
//   mean of the operations' own progress.
// - With a consistent time of 0 or less, `progress` reads 1 once the time has passed (never 0/0).
// - A manager disabled or destroyed during a load drops the held scenes (held loads would block every
//   later load of the engine), hides its loading screen and leaves the loading state.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/Optional.h"
#include "Game/SceneManagement/SceneID.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/Archive.h"
#include "platform/core/CallbackList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AsyncOperation;
class Scene;
class SceneManager;
}  // namespace platform

namespace Game::SceneManagement {

class GameSceneManager : public SingletonBehaviour<GameSceneManager> {
public:
    // Ignored while a load runs.
    void LoadScenes(const std::vector<platform::Ref<SceneID>>& scenes);
    // Bindable.
    void LoadScene(SceneID* scene);
    void LoadSceneAdditive(SceneID* scene);
    void UnloadScene(SceneID* scene);
    void UnloadScenes(const std::vector<platform::Ref<SceneID>>& scenes);
    platform::Scene* GetCurrentScene() const;
    // -1 without an active scene.
    std::int32_t GetCurrentSceneIndex() const;

    bool IsLoading() const { return isLoading_; }
    float progress() const { return progress_; }

    void Update() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    std::vector<platform::Ref<SceneID>> autoUnloadableScene;
    platform::Ref<platform::GameObject> loadingScreen;
    OptionalFloat consistentLoadingTime{true, 5.0f};
    VoidBindableEvent onLoadingStart;
    FloatBindableEvent onLoading;
    VoidBindableEvent onLoadingFinished;

    // Run-time.
    std::vector<platform::Ref<SceneID>> scenesToLoad;
    float loadingTime = 0.0f;
    // Raised (after onLoadingFinished) when a load failed and the scenes from before it stayed.
    platform::CallbackList<> loadFailed;

protected:
    void IsLoading(bool value) { isLoading_ = value; }

private:
    // Checks the request and starts the routine on `scenesToLoad`.
    bool CanLoad(const std::vector<platform::Ref<SceneID>>& scenes) const;
    platform::Routine LoadRoutine(platform::SceneManager& sm);
    // The failed operation, or null.
    const platform::AsyncOperation* FailedOperation() const;
    bool AllDone() const;
    bool AllReady() const;
    void AllowActivation();
    void DropPendingLoads();
    void EndLoad();

    bool isLoading_ = false;
    float progress_ = 0.0f;
    std::vector<std::shared_ptr<platform::AsyncOperation>> operations_;
    platform::RoutineHandle routine_{};
};

}  // namespace Game::SceneManagement
