#pragma once
// GameObject: a scene object. Owns its components (the Transform first) and its children; belongs to a
// Scene (or to no scene, for object templates held by the asset database). Lifecycle callbacks run only
// for objects of a loaded scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object at the root of the engine's active scene.
    static GameObject& Create(std::string name = "GameObject");
    // Creates an object that belongs to no scene yet (templates, objects being built by a loader).
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parentObject() const { return parent_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int layer() const { return layer_; }
    // 0 to 31; takes effect at once (components are told through OnLayerChanged).
    void layer(int value);
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // StaticFlags bits; NavigationStatic marks geometry the navigation mesh is built from.
    std::uint32_t staticFlags() const { return staticFlags_; }
    void staticFlags(std::uint32_t flags) { staticFlags_ = flags; }
    bool isNavigationStatic() const { return (staticFlags_ & std::uint32_t(StaticFlags::NavigationStatic)) != 0; }

    // "Root/Child/This": the names from the root down.
    std::string path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // For factories: attaches a made component; behaviours get their phase mask from the caller.
    Component& AddComponent(std::unique_ptr<Component> component, PhaseMask phases = 0);

    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t i) const { return *components_[i]; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Children, in sibling order.
    std::size_t childCount() const { return children_.size(); }
    GameObject& childAt(std::size_t i) const { return *children_[i]; }
    // Attaches a detached object as the last child, keeping its local pose.
    GameObject& AddChild(std::unique_ptr<GameObject> child);

    void Serialize(Archive& archive) override;

    // A process-wide count that moves whenever an object or a component joins or leaves a hierarchy,
    // an object moves within one, or a scene is loaded or unloaded (activation and enabling leave it
    // alone). While it holds, a walk of the loaded scenes meets the same objects and components in the
    // same order, so what one found can be cached on it. Main thread, like the hierarchy.
    static std::uint64_t hierarchyVersion();

    // Engine internals: ownership moves and activation cascades.
    std::unique_ptr<GameObject> DetachFromOwner();
    void RefreshActive();
    // Removes and frees a component now (used by the destroy queue).
    void RemoveComponent(Component& component);

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    static void NoteHierarchyChange();
    void SetSceneRecursive(Scene* scene);
    void ApplyHierarchyActive(bool parentActive);
    bool ParentChainActive() const;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t staticFlags_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    PhaseMask phases = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) phases = PhasesOf<T>();
    AddComponent(std::move(component), phases);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents(out);
}

}  // namespace platform
