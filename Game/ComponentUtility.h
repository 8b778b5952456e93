#pragma once
// Component lookups around a scene object that leave out the object itself, and presence tests.
// Only active objects are searched. Children are searched depth-first in child order, parents nearest
// first. The list forms append to `out` (so a caller can reuse one buffer) and also come as returning
// forms.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Game {

class ComponentUtility {
public:
    ComponentUtility() = delete;

    // The T components on the object's active descendants, depth-first, none from the object itself.
    template <class T>
    static void GetComponentsInChildrenIgnoreSelf(const platform::GameObject& gameObject,
                                                  std::vector<T*>& out) {
        if (!gameObject.activeInHierarchy()) return;
        for (std::size_t i = 0; i < gameObject.childCount(); ++i)
            gameObject.childAt(i).GetComponentsInChildren(out, false);
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenIgnoreSelf(const platform::GameObject& gameObject) {
        std::vector<T*> out;
        GetComponentsInChildrenIgnoreSelf(gameObject, out);
        return out;
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenIgnoreSelf(const platform::Component& component) {
        return GetComponentsInChildrenIgnoreSelf<T>(component.gameObject());
    }

    // The first of those, or null.
    template <class T>
    static T* GetComponentInChildrenIgnoreSelf(const platform::GameObject& gameObject) {
        if (!gameObject.activeInHierarchy()) return nullptr;
        for (std::size_t i = 0; i < gameObject.childCount(); ++i)
            if (T* t = gameObject.childAt(i).GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    static T* GetComponentInChildrenIgnoreSelf(const platform::Component& component) {
        return GetComponentInChildrenIgnoreSelf<T>(component.gameObject());
    }

    // The T components on the object's active ancestors, nearest first, none from the object itself.
    template <class T>
    static void GetComponentsInParentIgnoreSelf(const platform::GameObject& gameObject,
                                                std::vector<T*>& out) {
        for (const platform::GameObject* g = gameObject.parentObject(); g; g = g->parentObject())
            if (g->activeInHierarchy()) g->GetComponents(out);
    }
    template <class T>
    static std::vector<T*> GetComponentsInParentIgnoreSelf(const platform::GameObject& gameObject) {
        std::vector<T*> out;
        GetComponentsInParentIgnoreSelf(gameObject, out);
        return out;
    }
    template <class T>
    static std::vector<T*> GetComponentsInParentIgnoreSelf(const platform::Component& component) {
        return GetComponentsInParentIgnoreSelf<T>(component.gameObject());
    }

    // The first of those (the nearest ancestor's), or null.
    template <class T>
    static T* GetComponentInParentIgnoreSelf(const platform::GameObject& gameObject) {
        for (const platform::GameObject* g = gameObject.parentObject(); g; g = g->parentObject())
            if (g->activeInHierarchy())
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static T* GetComponentInParentIgnoreSelf(const platform::Component& component) {
        return GetComponentInParentIgnoreSelf<T>(component.gameObject());
    }

    // Whether the object itself has a T.
    template <class T>
    static bool HasComponent(const platform::GameObject& gameObject) {
        return gameObject.GetComponent<T>() != nullptr;
    }
    template <class T>
    static bool HasComponent(const platform::Component& component) {
        return HasComponent<T>(component.gameObject());
    }

    // Whether a T exists on the object or its active descendants.
    template <class T>
    static bool HasComponentInChildren(const platform::GameObject& gameObject) {
        return gameObject.GetComponentInChildren<T>(false) != nullptr;
    }
    template <class T>
    static bool HasComponentInChildren(const platform::Component& component) {
        return HasComponentInChildren<T>(component.gameObject());
    }

    // `target` = the first T on the object or its active descendants (or null); whether one was found.
    template <class T>
    static bool TryGetComponentInChildren(const platform::GameObject& gameObject, T*& target) {
        target = gameObject.GetComponentInChildren<T>(false);
        return target != nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const platform::Component& component, T*& target) {
        return TryGetComponentInChildren(component.gameObject(), target);
    }
};

}  // namespace Game
