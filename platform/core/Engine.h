#pragma once
// Engine: the player loop, the scenes, object creation and destruction, lookups and routines.
//
// One frame (Step):
//  1. systems' OnFrameStart (the scene manager finishes scene activations here);
//  2. fixed steps while the accumulator holds one: pending Starts, FixedUpdate, routines waiting for a
//     fixed step, systems' OnFixedStep (physics step, then contact callbacks);
//  3. systems' OnInput;
//  4. pending Starts, Update, systems' OnAfterUpdate (navigation agents move);
//  5. routines waiting for the next frame or for seconds;
//  6. LateUpdate, then systems' OnAfterLateUpdate (transform constraints, virtual cameras);
//  7. systems' OnRender (cameras, OnWillRenderObject, the backend);
//  8. routines waiting for the end of the frame;
//  9. the destroy queue, then systems' OnEndFrame.
// Start also runs before the fixed steps, so no behaviour gets FixedUpdate before its Start.
//
// Every callback into a component is contained: an exception is logged as an error naming the
// component's type and its object's path, and the frame goes on.
//
// One engine is current at a time (the latest constructed that is still alive); the static facades
// (Time, Random routines, GameObject::Create, Destroy) use it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

class RoutineScheduler;

// A subsystem plugged into the player loop (physics, navigation, scene manager, rendering, input).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnInput() {}
    virtual void OnAfterUpdate() {}
    // After LateUpdate, before OnRender: constraints and camera rigs settle the frame's final poses.
    virtual void OnAfterLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
    // A scene became loaded (its objects are active) / is about to be unloaded.
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // An object's layer changed at run time.
    virtual void OnLayerChanged(GameObject&) {}
};

class Engine {
public:
    // Without a clock the engine uses a real clock.
    explicit Engine(Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    static Engine& Get();  // throws when no engine exists
    // True while the engine is being destroyed: its objects are disabled and destroyed as it goes, so
    // components can tell an ending game from one that goes on.
    bool shuttingDown() const { return shuttingDown_; }

    // ---- the loop ----
    void Step();
    // Steps until Application::Quit() is requested or `maxFrames` frames ran (0 = no limit).
    void Run(std::int64_t maxFrames = 0);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Clock& clock() { return *clock_; }

    // ---- systems ----
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& [type, s] : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void ForEachSystem(const std::function<void(EngineSystem&)>& f);

    // ---- scenes ----
    // Makes an empty scene that is not loaded yet; AddRoot then LoadScene makes it live.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Marks a created scene loaded and activates its objects (Awake, OnEnable), then tells the systems.
    void LoadScene(Scene& scene);
    // Disables and destroys every object of the scene now and removes it.
    void UnloadScene(Scene& scene);
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& sceneAt(std::size_t i) const { return *scenes_[i]; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene);
    // The scene that holds objects kept alive across scene loads.
    Scene& dontDestroyOnLoadScene() { return *dontDestroyScene_; }
    void DontDestroyOnLoad(GameObject& object);

    // ---- objects ----
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    template <class T, class... Args>
    T& CreateAsset(Args&&... args) {
        auto a = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *a;
        AdoptAsset(std::move(a));
        return ref;
    }
    // Takes ownership of an asset made in code and runs its creation step.
    DataAsset& AdoptAsset(std::unique_ptr<DataAsset> asset);
    // The one lifecycle path of data assets, whoever owns them: Awake then OnEnable, and OnDisable then
    // OnDestroy (which also stops the asset's routines). Each callback is contained like a component's.
    void StartAsset(DataAsset& asset);
    void EndAsset(DataAsset& asset);

    // Queues an object (scene object, component or data asset) for destruction at the end of the frame.
    void Destroy(Object& object);
    // Destroys at once (tools and tests).
    void DestroyImmediate(Object& object);
    bool IsQueuedForDestroy(const Object& object) const { return object.destroyRequested(); }

    // First component of type T on an active object of the loaded scenes (scene order, then hierarchy
    // order), or null. While LoadScene activates a scene, every object of it that is active in the
    // file counts, awake or not: a component's creation step finds a manager placed after it.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitLoadedObjects(false, [&](GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        VisitLoadedObjects(includeInactive, [&](GameObject& g) {
            g.GetComponents(out);
            return true;
        });
    }
    // Every live object of type T: inactive ones, templates and data assets included.
    template <class T>
    void FindObjectsOfTypeAll(std::vector<T*>& out) const {
        for (std::size_t i = 1; i < ObjectTable::SlotCount(); ++i)
            if (auto* t = dynamic_cast<T*>(ObjectTable::AtSlot(i)); t && !t->destroyRequested()) out.push_back(t);
    }
    // Walks the objects of the loaded scenes depth-first; `visit` returns false to stop.
    void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // ---- routines ----
    RoutineHandle StartRoutine(Object& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Object& owner);
    std::size_t activeRoutineCount() const;

    // ---- contained callbacks ----
    // Runs `f`, logging an exception as an error that names the component and its object path.
    template <class F>
    void SafeCall(const Object& component, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportCallbackError(component, callback, e.what());
        } catch (...) {
            ReportCallbackError(component, callback, "unknown exception");
        }
    }
    void ReportCallbackError(const Object& component, const char* callback, const char* what);

    // Internal: lifecycle transitions driven by GameObject and Behaviour.
    void ActivateBehaviour(Behaviour& b);
    void DeactivateBehaviour(Behaviour& b, bool stopRoutines);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void NotifyLayerChanged(GameObject& object);

    // Calls OnWillRenderObject on every enabled behaviour that overrides it (for render systems).
    void CallWillRenderObject();

private:
    struct PhaseList {
        std::vector<Behaviour*> items;
        std::size_t members = 0;  // awoken, not yet destroyed behaviours with this phase
        bool dirty = false;
        bool running = false;
    };
    enum ListId { kFixed = 0, kUpdate = 1, kLate = 2, kRender = 3, kListCount = 4 };

    void AddToList(ListId id, Behaviour& b);
    void RemoveFromList(ListId id, Behaviour& b);
    void CompactList(ListId id);
    void CountListMember(Behaviour& b, bool joins);
    template <class F>
    void RunList(ListId id, const char* callback, F&& call);
    void RunPendingStarts();
    void ProcessDestroyQueue();
    void TeardownObject(GameObject& object);
    void TeardownBehaviour(Behaviour& b);
    void DestroyNow(Object& object);
    void MarkDestroyRequested(GameObject& object);
    void DestroyAssetNow(DataAsset& asset);

    std::unique_ptr<Clock> ownedClock_;
    Clock* clock_;
    double lastClock_ = 0.0;
    double accumulator_ = 0.0;
    TimeState time_;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    Scene* activeScene_ = nullptr;

    class OwnedAssets;
    std::unique_ptr<OwnedAssets> assets_;

    PhaseList lists_[kListCount];
    std::vector<Behaviour*> pendingStart_;
    bool startsRunning_ = false;
    bool shuttingDown_ = false;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<ObjectHandle> destroyScratch_;
    std::unique_ptr<RoutineScheduler> routines_;
    // Scenes whose objects LoadScene is activating (nested when a creation step loads a scene).
    std::vector<const Scene*> loadingScenes_;
};

// Shortcuts on the current engine.
void Destroy(Object& object);
void DestroyImmediate(Object& object);
void DontDestroyOnLoad(GameObject& object);

}  // namespace platform
