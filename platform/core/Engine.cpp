/*
 * Drives the game one frame at a time and moves behaviours, scenes and assets through their lives.
 * Step updates the clock values, runs zero or more fixed steps, then input, pending starts,
 * Update, frame waits, LateUpdate, rendering and end-of-frame routines, and frees queued objects
 * near the end. Behaviours enter and leave the phase lists through EnableBehaviour and
 * DisableBehaviour. User callbacks can change this state while it is being walked, so the
 * behaviour and object walks rely on indexes, null holes and handles.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RoutineScheduler.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
// Every live engine, oldest first: when the current one goes, the latest one still alive takes over.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

// Data assets made in code are owned by the engine.
class Engine::OwnedAssets final : public AssetOwner {
public:
    void Adopt(std::unique_ptr<DataAsset> asset) {
        asset->owner(this);
        assets_.push_back(std::move(asset));
    }
    void ReleaseAsset(DataAsset& asset) override {
        std::erase_if(assets_, [&](const std::unique_ptr<DataAsset>& a) { return a.get() == &asset; });
    }
    // Newest first, each ended through the engine's asset path.
    void Clear(Engine& engine) {
        while (!assets_.empty()) {
            // Taken out of the list before its callbacks run, so an asset they create or release
            // cannot disturb the one being ended. With the owner cleared, `last` alone frees it
            // when the iteration ends; assets adopted meanwhile are picked up by the loop.
            std::unique_ptr<DataAsset> last = std::move(assets_.back());
            assets_.pop_back();
            last->owner(nullptr);
            engine.EndAsset(*last);
        }
    }

private:
    std::vector<std::unique_ptr<DataAsset>> assets_;
};

Engine::Engine(Clock* clock)
    : clock_(clock), assets_(std::make_unique<OwnedAssets>()), routines_(std::make_unique<RoutineScheduler>(*this)) {
    if (!clock_) {
        ownedClock_ = std::make_unique<RealClock>();
        clock_ = ownedClock_.get();
    }
    lastClock_ = clock_->Now();
    ProcessState::ResetAll();
    LiveEngines().push_back(this);
    g_current = this;
    // Kept outside scenes_, so UnloadScene and GetSceneByBuildIndex never find it. The destructor
    // empties it and VisitLoadedObjects walks it separately.
    dontDestroyScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    dontDestroyScene_->loaded_ = true;
    // Like every engine of this kind, there is always a scene to put new objects in.
    Scene& untitled = CreateScene("Untitled", -1);
    untitled.loaded_ = true;
    activeScene_ = &untitled;
    GameObject::NoteHierarchyChange();
    for (auto& l : lists_) l.items.reserve(256);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(256);
    destroyScratch_.reserve(256);
    loadingScenes_.reserve(4);
}

Engine::~Engine() {
    // Tear everything down with callbacks, newest scene first, while this engine is still current.
    shuttingDown_ = true;
    // Callbacks run during teardown reach the engine through Engine::Get, so this one is made
    // current for the duration and the earlier one is remembered.
    Engine* saved = g_current;
    g_current = this;
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    if (dontDestroyScene_) {
        while (dontDestroyScene_->rootCount() > 0) DestroyNow(dontDestroyScene_->rootAt(dontDestroyScene_->rootCount() - 1));
    }
    // Order matters: ending scenes and assets still calls routines_ to stop what they own, and
    // unloading scenes still notifies systems_, so both go after them and routines_ last.
    routines_->StopAll();
    assets_->Clear(*this);
    systems_.clear();
    routines_.reset();
    std::erase(LiveEngines(), this);
    // With engines A then B and B current, destroying B makes A current, while destroying A first
    // leaves B current.
    if (saved == this || saved == nullptr)
        g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
    else
        g_current = saved;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
    if (!g_current) throw std::logic_error("No engine is running.");
    return *g_current;
}

// ---- the loop ----

void Engine::Step() {
    const double now = clock_->Now();
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    TimeState& t = time_;
    t.realtimeSinceStartup += real;
    // Caps a long stall: with maximumDeltaTime 0.1, a 2 second pause adds 2 to
    // realtimeSinceStartup but only 0.1 to unscaledTime. A timeScale of 0 makes deltaTime 0, so
    // time and the fixed steps halt while Update still runs.
    t.unscaledDeltaTime = static_cast<float>(std::min<double>(real, t.maximumDeltaTime));
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    for (auto& [type, s] : systems_) s->OnFrameStart();

    accumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // Time left over carries to the next frame: with a step of 0.02 and a deltaTime of 0.05, two
    // steps run and about 0.01 stays in the accumulator. The 1e-7 keeps rounding error from
    // delaying a step that is just due, and the step > 0 test keeps a zero step from looping
    // forever.
    while (step > 0 && accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        RunPendingStarts();
        t.inFixedTimeStep = true;
        RunList(kFixed, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        routines_->RunFixedStep();
        for (auto& [type, s] : systems_) s->OnFixedStep(static_cast<float>(step));
        t.fixedTime += step;
        t.inFixedTimeStep = false;
    }

    for (auto& [type, s] : systems_) s->OnInput();

    // Starts run again here because a frame may have had no fixed step, and because fixed steps or
    // input may have enabled more behaviours.
    RunPendingStarts();
    RunList(kUpdate, "Update", [](Behaviour& b) { b.Update(); });
    for (auto& [type, s] : systems_) s->OnAfterUpdate();

    routines_->RunFrameWaits();

    RunList(kLate, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    for (auto& [type, s] : systems_) s->OnAfterLateUpdate();

    for (auto& [type, s] : systems_) s->OnRender();

    routines_->RunEndOfFrame();

    ProcessDestroyQueue();
    for (auto& [type, s] : systems_) s->OnEndFrame();
}

void Engine::Run(std::int64_t maxFrames) {
    // A maxFrames of 0 means no limit. The quit request is tested before each frame, so one
    // already pending runs no frame at all.
    for (std::int64_t i = 0; (maxFrames == 0 || i < maxFrames) && !Application::quitRequested(); ++i) Step();
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& f) {
    for (auto& [type, s] : systems_) f(*s);
}

// ---- phase lists ----

void Engine::AddToList(ListId id, Behaviour& b) {
    if (b.phaseSlot_[id] >= 0) return;
    // Many enable/disable toggles between two passes leave holes; close them before growing.
    PhaseList& l = lists_[id];
    // Compacting renumbers slots, so it is skipped while RunList walks the list by index; the list
    // then grows instead.
    if (l.dirty && !l.running && l.items.size() == l.items.capacity()) CompactList(id);
    b.phaseSlot_[id] = static_cast<int>(lists_[id].items.size());
    lists_[id].items.push_back(&b);
}

void Engine::RemoveFromList(ListId id, Behaviour& b) {
    int slot = b.phaseSlot_[id];
    if (slot < 0) return;
    // A null hole instead of an erase keeps the other slots, and the index of a running pass,
    // valid. RunList and CompactList skip it.
    lists_[id].items[std::size_t(slot)] = nullptr;
    lists_[id].dirty = true;
    b.phaseSlot_[id] = -1;
}

void Engine::CountListMember(Behaviour& b, bool joins) {
    static constexpr Phase kPhases[kListCount] = {Phase::FixedUpdate, Phase::Update, Phase::LateUpdate,
                                                  Phase::WillRenderObject};
    for (int id = 0; id < kListCount; ++id) {
        if (!b.HasPhase(kPhases[id])) continue;
        PhaseList& l = lists_[id];
        if (!joins) {
            --l.members;
            continue;
        }
        // With a capacity of 256, the 129th member needs 258 places, so the list grows to 512 at
        // once; doubling keeps reallocations rare as members join one by one.
        ++l.members;
        // Room for every member plus as many holes, taken when the behaviour wakes (pools fill early), so
        // enabling pooled objects during a frame does not grow the list.
        if (l.items.capacity() < 2 * l.members)
            l.items.reserve(std::max(2 * l.members, 2 * l.items.capacity()));
    }
}

void Engine::CompactList(ListId id) {
    PhaseList& l = lists_[id];
    if (!l.dirty) return;
    std::size_t w = 0;
    // Closes holes in place and keeps call order: [A, null, B] becomes [A, B] and B's slot changes
    // from 2 to 1. w never passes r, so no entry is overwritten before it is read.
    for (std::size_t r = 0; r < l.items.size(); ++r) {
        if (Behaviour* b = l.items[r]) {
            b->phaseSlot_[id] = static_cast<int>(w);
            l.items[w++] = b;
        }
    }
    l.items.resize(w);
    l.dirty = false;
}

template <class F>
void Engine::RunList(ListId id, const char* callback, F&& call) {
    // Walk the entries present at the start; removals leave holes, additions land past `n`.
    const std::size_t n = lists_[id].items.size();
    // If a callback runs the same list again, only the outermost pass clears the flag and
    // compacts; an inner one would shift entries under the outer index.
    const bool outer = !lists_[id].running;
    lists_[id].running = true;
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lists_[id].items[i];
        // A behaviour enabled during Update may already sit in the LateUpdate list but is still
        // Enabled, so it is skipped until its Start has run in a later RunPendingStarts.
        if (!b || b->state_ != LifecycleState::Started || b->destroyRequested()) continue;
        SafeCall(*b, callback, [&] { call(*b); });
    }
    if (outer) {
        lists_[id].running = false;
        CompactList(id);
    }
}

void Engine::CallWillRenderObject() {
    RunList(kRender, "OnWillRenderObject", [](Behaviour& b) { b.OnWillRenderObject(); });
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    startsRunning_ = true;
    // Starts may enable further behaviours; those are started in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        pendingStart_[i] = nullptr;
        b->startSlot_ = -1;
        if (b->state_ != LifecycleState::Enabled || b->destroyRequested()) continue;
        // Set before the call, so a Start that disables its own behaviour leaves it Disabled
        // rather than Awake, and Start is not run again on the next enable.
        b->state_ = LifecycleState::Started;
        SafeCall(*b, "Start", [&] { b->Start(); });
    }
    pendingStart_.clear();
    startsRunning_ = false;
}

// ---- lifecycle transitions ----

void Engine::ActivateBehaviour(Behaviour& b) {
    if (b.state_ == LifecycleState::Destroyed) return;
    if (b.state_ == LifecycleState::Created) {
        // Leaving Created before the call is what makes Awake run once, even if Awake itself
        // toggles the behaviour.
        b.state_ = LifecycleState::Awake;
        CountListMember(b, true);
        SafeCall(b, "Awake", [&] { b.Awake(); });
    }
    if (b.enabled_ && b.gameObject().activeInHierarchy() && !b.isActiveAndEnabled()) EnableBehaviour(b);
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b.state_ == LifecycleState::Created) {
        ActivateBehaviour(b);
        return;
    }
    if (b.state_ == LifecycleState::Awake) {
        b.state_ = LifecycleState::Enabled;
        // Toggling before the first Start leaves holes; close them before growing.
        if (!startsRunning_ && pendingStart_.size() == pendingStart_.capacity()) {
            // Only done outside RunPendingStarts, whose loop index would otherwise point at the
            // wrong entries.
            std::size_t w = 0;
            for (Behaviour* p : pendingStart_)
                if (p) {
                    p->startSlot_ = static_cast<int>(w);
                    pendingStart_[w++] = p;
                }
            pendingStart_.resize(w);
        }
        b.startSlot_ = static_cast<int>(pendingStart_.size());
        pendingStart_.push_back(&b);
    } else if (b.state_ == LifecycleState::Disabled) {
        b.state_ = LifecycleState::Started;
    } else {
        return;
    }
    // Listed before OnEnable runs, so an OnEnable that disables the behaviour finds its slots and
    // removes them.
    if (b.HasPhase(Phase::FixedUpdate)) AddToList(kFixed, b);
    if (b.HasPhase(Phase::Update)) AddToList(kUpdate, b);
    if (b.HasPhase(Phase::LateUpdate)) AddToList(kLate, b);
    if (b.HasPhase(Phase::WillRenderObject)) AddToList(kRender, b);
    SafeCall(b, "OnEnable", [&] { b.OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (b.state_ == LifecycleState::Enabled) {
        // Back to Awake, not Disabled: Start has not run yet, and the next enable must queue it
        // again.
        b.state_ = LifecycleState::Awake;
        if (b.startSlot_ >= 0) {
            pendingStart_[std::size_t(b.startSlot_)] = nullptr;
            b.startSlot_ = -1;
        }
    } else if (b.state_ == LifecycleState::Started) {
        b.state_ = LifecycleState::Disabled;
    } else {
        return;
    }
    for (int id = 0; id < kListCount; ++id) RemoveFromList(ListId(id), b);
    SafeCall(b, "OnDisable", [&] { b.OnDisable(); });
}

// DisableBehaviour leaves routines alone, so clearing the enabled flag does not stop them; this
// wrapper stops them too when asked. They are stopped after OnDisable, which also catches routines
// started there.
void Engine::DeactivateBehaviour(Behaviour& b, bool stopRoutines) {
    DisableBehaviour(b);
    if (stopRoutines && b.routineCount_ > 0) routines_->StopOwnedBy(b);
}

void Engine::NotifyLayerChanged(GameObject& object) {
    for (auto& [type, s] : systems_) s->OnLayerChanged(object);
}

void Engine::ReportCallbackError(const Object& component, const char* callback, const char* what) {
    std::string where;
    if (auto* c = dynamic_cast<const Component*>(&component))
        where = c->gameObject().path();
    else
        where = component.name();
    Log::Error(fmt::format("{} in {}.{} on '{}': {}", "Exception", component.TypeName(), callback, where, what),
               &component);
}

// ---- scenes ----

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *scenes_.back();
}

void Engine::LoadScene(Scene& scene) {
    if (scene.loaded_) return;
    // Set before any root wakes, because WalkScene skips scenes that are not loaded and lookups
    // made from Awake would miss this one.
    scene.loaded_ = true;
    GameObject::NoteHierarchyChange();
    // Walk a snapshot: a root may move itself out of the scene (kept alive) while it wakes.
    std::vector<ObjectHandle> roots;
    roots.reserve(scene.roots_.size());
    for (auto& r : scene.roots_) roots.push_back(r->handle());
    {
        // Marks the scene as being activated for VisitLoadedObjects. The guard removes it even if
        // an exception leaves the block; loads started by callbacks nest, so the last entry is the
        // one to remove.
        loadingScenes_.push_back(&scene);
        struct Loading {
            std::vector<const Scene*>& list;
            ~Loading() { list.pop_back(); }
        } loading{loadingScenes_};
        for (ObjectHandle h : roots) {
            // An earlier root's callbacks may have destroyed this one, moved it to another scene
            // or given it a parent; in those cases it is not woken here.
            auto* g = static_cast<GameObject*>(Object::Resolve(h));
            if (g && g->scene() == &scene && !g->parentObject()) g->RefreshActive();
        }
    }
    if (!activeScene_) activeScene_ = &scene;
    for (auto& [type, s] : systems_) s->OnSceneLoaded(scene);
}

void Engine::UnloadScene(Scene& scene) {
    auto owns = [&](const auto& p) { return p.get() == &scene; };
    if (std::find_if(scenes_.begin(), scenes_.end(), owns) == scenes_.end()) return;
    // Systems hear of the unload while the scene's objects still exist.
    for (auto& [type, s] : systems_) s->OnSceneUnloading(scene);
    while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
    scene.loaded_ = false;
    // Callbacks may have added scenes, so look the scene up again before freeing it.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), owns);
    // Held locally so the Scene outlives the erase and the choice of a new active scene, and is
    // freed on return. If no scene remains, activeScene_ becomes null and CreateGameObject makes a
    // new one on demand.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    GameObject::NoteHierarchyChange();
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* Engine::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->buildIndex() == buildIndex && s->isLoaded()) return s.get();
    return nullptr;
}

void Engine::SetActiveScene(Scene& scene) {
    if (scene.isLoaded()) activeScene_ = &scene;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Only whole roots move; for a child the root it belongs to is kept alive.
    GameObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    if (root->scene() == dontDestroyScene_.get() || !root->scene()) return;
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    if (owned) dontDestroyScene_->AddRoot(std::move(owned));
}

namespace {
// Depth-first over one object and its descendants; false once `visit` asked to stop. With `asAuthored`
// an object counts as active when it and its ancestors are active themselves (for a scene still being
// activated, whose later objects are not active in the hierarchy yet).
bool WalkObjects(GameObject& g, bool includeInactive, bool asAuthored,
                 const std::function<bool(GameObject&)>& visit) {
    // An inactive object hides its whole subtree, but the answer is true, since the walk goes on
    // with its siblings.
    if (!includeInactive && !(asAuthored ? g.activeSelf() : g.activeInHierarchy())) return true;
    if (!g.destroyRequested() && !visit(g)) return false;
    for (std::size_t i = 0; i < g.childCount(); ++i)
        if (!WalkObjects(g.childAt(i), includeInactive, asAuthored, visit)) return false;
    return true;
}

bool WalkScene(const Scene& s, bool includeInactive, bool asAuthored,
               const std::function<bool(GameObject&)>& visit) {
    if (!s.isLoaded()) return true;
    for (std::size_t i = 0; i < s.rootCount(); ++i)
        if (!WalkObjects(s.rootAt(i), includeInactive, asAuthored, visit)) return false;
    return true;
}
}  // namespace

void Engine::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    // While a scene loads, lookups see every object of it that is active in the file, awake or not, so
    // a component finds a manager placed after it.
    auto loading = [&](const Scene& s) {
        return std::find(loadingScenes_.begin(), loadingScenes_.end(), &s) != loadingScenes_.end();
    };
    for (auto& s : scenes_)
        if (!WalkScene(*s, includeInactive, loading(*s), visit)) return;
    WalkScene(*dontDestroyScene_, includeInactive, false, visit);
}

// ---- objects ----

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto g = GameObject::CreateDetached(std::move(name));
    if (parent) return parent->gameObject().AddChild(std::move(g));
    if (!activeScene_) {
        Scene& s = CreateScene("Untitled", -1);
        s.loaded_ = true;
        activeScene_ = &s;
        GameObject::NoteHierarchyChange();
    }
    return activeScene_->AddRoot(std::move(g));
}

DataAsset& Engine::AdoptAsset(std::unique_ptr<DataAsset> asset) {
    DataAsset& ref = *asset;
    assets_->Adopt(std::move(asset));
    StartAsset(ref);
    return ref;
}

void Engine::StartAsset(DataAsset& asset) {
    const ObjectHandle h = asset.handle();
    SafeCall(asset, "Awake", [&] { asset.Awake(); });
    if (Object::Resolve(h)) SafeCall(asset, "OnEnable", [&] { asset.OnEnable(); });
}

void Engine::EndAsset(DataAsset& asset) {
    SafeCall(asset, "OnDisable", [&] { asset.OnDisable(); });
    SafeCall(asset, "OnDestroy", [&] { asset.OnDestroy(); });
    // Done last, so routines started by OnDisable or OnDestroy are stopped too.
    routines_->StopOwnedBy(asset);
}

void Engine::Destroy(Object& object) {
    // Keeps an object from being queued twice. Children and components marked through their parent
    // also stop here, as the parent's entry covers them.
    if (object.destroyRequested_) return;
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead.", &object);
        return;
    }
    // Destroying a scene object takes its whole hierarchy with it: everything below stops getting
    // per-frame calls now, and goes at the end of the frame.
    if (auto* g = dynamic_cast<GameObject*>(&object))
        MarkDestroyRequested(*g);
    else
        object.destroyRequested_ = true;
    destroyQueue_.push_back(object.handle());
}

void Engine::MarkDestroyRequested(GameObject& g) {
    g.destroyRequested_ = true;
    for (auto& c : g.components_) c->destroyRequested_ = true;
    for (auto& child : g.children_) MarkDestroyRequested(*child);
}

void Engine::DestroyImmediate(Object& object) {
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead.", &object);
        return;
    }
    DestroyNow(object);
}

void Engine::ProcessDestroyQueue() {
    // Destroy handlers may queue more objects; those go in the same pass.
    while (!destroyQueue_.empty()) {
        destroyScratch_.swap(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectHandle h : destroyScratch_)
            if (Object* o = Object::Resolve(h)) DestroyNow(*o);
        destroyScratch_.clear();
    }
}

void Engine::TeardownBehaviour(Behaviour& b) {
    if (b.state_ == LifecycleState::Destroyed) return;
    DeactivateBehaviour(b, true);
    if (b.routineCount_ > 0) routines_->StopOwnedBy(b);
    // A behaviour that never woke gets no OnDestroy, and CountListMember never counted it, so it
    // must not be subtracted either.
    const bool awoken = b.state_ != LifecycleState::Created;
    b.state_ = LifecycleState::Destroyed;
    if (awoken) CountListMember(b, false);
    if (awoken) SafeCall(b, "OnDestroy", [&] { b.OnDestroy(); });
}

void Engine::TeardownObject(GameObject& object) {
    object.destroyRequested_ = true;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(&object.componentAt(i))) TeardownBehaviour(*b);
    for (std::size_t i = 0; i < object.childCount(); ++i) TeardownObject(object.childAt(i));
    routines_->StopOwnedBy(object);
}

void Engine::DestroyNow(Object& object) {
    if (auto* g = dynamic_cast<GameObject*>(&object)) {
        ObjectHandle h = g->handle();
        // Disable the hierarchy first (OnDisable), then OnDestroy, then free it.
        g->activeSelf_ = false;
        g->ApplyHierarchyActive(false);
        // OnDisable, and below OnDestroy, may already have destroyed this object; the handle then
        // no longer resolves and g must not be touched.
        if (!Object::Resolve(h)) return;
        TeardownObject(*g);
        if (!Object::Resolve(h)) return;
        std::unique_ptr<GameObject> owned = g->DetachFromOwner();
        owned.reset();
        return;
    }
    // Tested before Component, which is its base: the general branch would remove it without
    // OnDisable and OnDestroy.
    if (auto* b = dynamic_cast<Behaviour*>(&object)) {
        TeardownBehaviour(*b);
        b->gameObject().RemoveComponent(*b);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&object)) {
        c->gameObject().RemoveComponent(*c);
        return;
    }
    if (auto* a = dynamic_cast<DataAsset*>(&object)) {
        DestroyAssetNow(*a);
        return;
    }
}

void Engine::DestroyAssetNow(DataAsset& asset) {
    // Makes a Destroy call from the callbacks below a no-op. An asset without an owner gets its
    // callbacks but is not freed here.
    asset.destroyRequested_ = true;
    EndAsset(asset);
    if (AssetOwner* owner = asset.owner()) owner->ReleaseAsset(asset);
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Object& owner, Routine routine) { return routines_->Start(owner, std::move(routine)); }
void Engine::StopRoutine(RoutineHandle handle) { routines_->Stop(handle); }
void Engine::StopRoutinesOf(const Object& owner) { routines_->StopOwnedBy(owner); }
std::size_t Engine::activeRoutineCount() const { return routines_->activeCount(); }

// ---- shortcuts ----

void Destroy(Object& object) { Engine::Get().Destroy(object); }
// The shortcuts act on the current engine and throw std::logic_error when there is none.
void DestroyImmediate(Object& object) { Engine::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject& object) { Engine::Get().DontDestroyOnLoad(object); }

}  // namespace platform
