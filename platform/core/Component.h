/*
 * Ties a piece of behaviour or data to one GameObject and reaches the object's transform, tag and
 * sibling components through a single back pointer.
 */
#pragma once
// Component: something attached to a scene object. Owned by its GameObject.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    // Only GameObject, the friend, can set this. gameObject() dereferences it directly, so it must
    // be set before any accessor is used.
    GameObject* gameObject_ = nullptr;
};

}  // namespace platform
