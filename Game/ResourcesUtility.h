#pragma once
// Searches over everything the engine has loaded: scene objects, object templates and data assets.
// A scene object counts as part of a template when it belongs to no loaded scene.
#include <type_traits>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HideFlags.h"
#include "platform/core/Object.h"

namespace Game {

class ResourcesUtility {
public:
    ResourcesUtility() = delete;

    // The object belongs to no loaded scene (it is part of an object template, or not placed yet).
    static bool IsPrefab(const platform::GameObject& obj);
    static bool IsSceneObject(const platform::GameObject& obj) { return !IsPrefab(obj); }
    // Its hide flags are neither exactly "not editable" (8) nor exactly "hide and don't save" (61).
    static bool IsEditable(const platform::Object& obj);
    static bool IsEditableGameObject(const platform::GameObject& obj) {
        return !IsPrefab(obj) && IsEditable(obj);
    }

    // Every loaded data asset of type T.
    template <class T>
    static std::vector<T*> GetDataAssetsAll() {
        static_assert(std::is_base_of_v<platform::DataAsset, T>);
        std::vector<T*> out;
        platform::Engine::Get().FindObjectsOfTypeAll(out);
        return out;
    }
    // The first of those, or null.
    template <class T>
    static T* GetDataAssetAll() {
        std::vector<T*> all = GetDataAssetsAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Every loaded component of type T whose scene object is not part of a template and which is
    // editable itself.
    template <class T>
    static std::vector<T*> GetObjectsOfTypeAll() {
        std::vector<T*> all;
        platform::Engine::Get().FindObjectsOfTypeAll(all);
        std::vector<T*> out;
        for (T* t : all) {
            const auto* component = dynamic_cast<const platform::Component*>(t);
            if (component && !IsPrefab(component->gameObject()) && IsEditable(*component)) out.push_back(t);
        }
        return out;
    }
    // The first of those, or null.
    template <class T>
    static T* GetObjectOfTypeAll() {
        std::vector<T*> all = GetObjectsOfTypeAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Every loaded scene object that is not part of a template and is editable.
    static std::vector<platform::GameObject*> GetGameObjectsAll();
};

}  // namespace Game
