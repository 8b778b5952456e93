/*
 * Keeps each object's effective active state in step with its own flag, its parent and its scene,
 * and moves ownership of objects between parents and scenes. SetActive, AddChild and AddRoot all
 * end in ApplyHierarchyActive, which caches the result per object and hands behaviours to the
 * current engine on a change. Attaching sets the parent and scene first, then stores the object,
 * and activates last, so callbacks find it in place. Structural edits also bump a shared version
 * number that callers can use to validate cached lookups.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
// Atomic only so that engines on other threads (tests, tools) cannot race on it; relaxed is enough.
std::atomic<std::uint64_t> g_hierarchyVersion{1};
}  // namespace

std::uint64_t GameObject::hierarchyVersion() {
    return g_hierarchyVersion.load(std::memory_order_relaxed);
}

// The count starts at 1, so a cache that records version 0 is out of date on first use.
void GameObject::NoteHierarchyChange() {
    g_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

GameObject::GameObject(std::string name) {
    this->name(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// Children go before this object's components, and components go from last to first, so the
// Transform at index 0 outlives the others.
GameObject::~GameObject() {
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name) { return Engine::Get().CreateGameObject(std::move(name)); }

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

// The parent's cached flag already covers everything above it, so no walk is needed. A root
// follows its scene's loaded state, and an object with neither parent nor scene is inactive.
bool GameObject::ParentChainActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->isLoaded();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    ApplyHierarchyActive(ParentChainActive());
}

void GameObject::RefreshActive() { ApplyHierarchyActive(ParentChainActive()); }

// An unchanged result ends the walk, since nothing below can differ. For example, SetActive(true)
// under an inactive parent gives false && true, so only activeSelf_ changes. The flag is stored
// before any callback, so a nested SetActive compares against the new state; the outer loops then
// see the flip and stop, leaving the nested call's result in force.
void GameObject::ApplyHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine* engine = Engine::Current();
    if (now) {
        // Indexing with a fresh size() each pass stays valid when a callback adds components and
        // the vector reallocates; iterators would not.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;  // a callback deactivated us again
            if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && engine) engine->ActivateBehaviour(*b);
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (!activeInHierarchy_) return;
            children_[i]->ApplyHierarchyActive(true);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (activeInHierarchy_) return;  // a callback activated us again
            if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && engine)
                engine->DeactivateBehaviour(*b, true);
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (activeInHierarchy_) return;
            children_[i]->ApplyHierarchyActive(false);
        }
    }
}

void GameObject::layer(int value) {
    if (value < 0 || value > 31) {
        Log::Error(fmt::format("A layer must be between 0 and 31 (got {}) on {}", value, path()));
        return;
    }
    if (value == layer_) return;
    layer_ = value;
    // Objects outside a scene change layer without notifying the engine.
    if (Engine* e = Engine::Current(); e && scene_) e->NotifyLayerChanged(*this);
}

std::string GameObject::path() const {
    if (!parent_) return name();
    return parent_->path() + "/" + name();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, PhaseMask phases) {
    Component& ref = *component;
    component->gameObject_ = this;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    // The phase mask and owner must be set before ActivateBehaviour below receives the behaviour.
    if (behaviour) behaviour->phases_ = phases;
    components_.push_back(std::move(component));
    NoteHierarchyChange();
    if (behaviour && activeInHierarchy_) {
        if (Engine* e = Engine::Current()) e->ActivateBehaviour(*behaviour);
    }
    return ref;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    NoteHierarchyChange();
    ref.transform_->MarkChanged();
    // A child joining an inactive parent stays silent until the parent's own cascade reaches it.
    ref.ApplyHierarchyActive(activeInHierarchy_);
    return ref;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Returns null when no owner holds the object. The scene pointer and active flag keep their old
// values until it is attached again, so a move between two active parents triggers no deactivate
// and activate pair.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        // Ownership must leave the slot before erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    std::unique_ptr<GameObject> owned;
    if (parent_)
        owned = take(parent_->children_);
    else if (scene_)
        owned = take(scene_->roots_);
    if (owned) parent_ = nullptr;
    NoteHierarchyChange();
    return owned;
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &component; });
    // The first slot is the Transform, which transform_ points to, so it is never removed here.
    if (it != components_.end() && it != components_.begin()) components_.erase(it);
    NoteHierarchyChange();
}

void GameObject::Serialize(Archive& ar) {
    std::string n = name();
    ar.Field("name", n);
    if (ar.isReading()) name(std::move(n));
    // Reading sets the flag without a cascade; attaching the object or calling RefreshActive
    // applies it.
    ar.Field("active", activeSelf_);
    std::int32_t l = layer_;
    ar.Field("layer", l);
    // Unlike the setter, which rejects bad values, loading clamps them: 40 becomes 31 and -1
    // becomes 0.
    if (ar.isReading()) layer_ = std::clamp(l, 0, 31);
    ar.Field("tag", tag_);
    ar.Field("staticFlags", staticFlags_);
}

// ---- Scene ----

namespace {
int g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(g_nextSceneHandle++) {}

Scene::~Scene() = default;

// Appends without clearing `out`; the scene keeps ownership.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (auto& r : roots_) out.push_back(r.get());
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    GameObject::NoteHierarchyChange();
    ref.transform().MarkChanged();
    // In a scene not yet loaded this leaves the object inactive; in a loaded one, activation runs
    // before AddRoot returns.
    ref.ApplyHierarchyActive(loaded_);
    return ref;
}

}  // namespace platform
