#pragma once
// Instantiate: deep copies of scene objects, object templates and data assets.
//
// The copy is made through the field visit: every object of the hierarchy (the original, its
// components and all its descendants) is copied field by field into a fresh object of the same
// registered type. References to objects inside the copied hierarchy point at their copies; references
// to anything else (data assets, other scene objects) are kept. Run-time fields are not visited, so they
// start fresh. Each copy's after-load hook runs, then the copy is attached under `parent` or as a root
// of the active scene and, when that scene is loaded, activated (Awake, OnEnable) like a loaded object.
// The root copy is named after the original with "(Clone)" appended.
//
// A component whose type is not registered with a factory cannot be copied: it is left out and an
// error is logged.
#include <type_traits>

#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// Places the copy at a world position and rotation.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's scene object (with its children) and returns the copy of the component.
Component& InstantiateComponent(const Component& original, Transform* parent = nullptr);
Component& InstantiateComponent(const Component& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent = nullptr);

template <class T>
requires(std::is_base_of_v<Component, T>) T& Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(original, parent));
}
template <class T>
requires(std::is_base_of_v<Component, T>) T& Instantiate(const T& original, const Vector3& position,
                                                         const Quaternion& rotation,
                                                         Transform* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(original, position, rotation, parent));
}

// A copy of a data asset, owned by the engine like an asset made in code (its creation step runs).
// Throws std::logic_error when the asset's type cannot be copied.
DataAsset& InstantiateAsset(const DataAsset& original);
template <class T>
requires(std::is_base_of_v<DataAsset, T>) T& Instantiate(const T& original) {
    return static_cast<T&>(InstantiateAsset(original));
}

}  // namespace platform
