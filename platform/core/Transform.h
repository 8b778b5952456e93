#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent.
// The hierarchy itself is owned by GameObject (children own their objects); Transform is the view
// through which code reads and changes it. World values are cached and recomputed from the parent
// chain on first read after a change of this transform or any ancestor.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    // Local values.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& v);
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& v);
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void localEulerAngles(const Vector3& degrees) { localRotation(math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World values.
    Vector3 position() const;
    void position(const Vector3& v);
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void eulerAngles(const Vector3& degrees) { rotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale, ignoring shear from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    void right(const Vector3& v) { rotation(math::FromToRotation(Vector3(1, 0, 0), v)); }
    void up(const Vector3& v) { rotation(math::FromToRotation(Vector3(0, 1, 0), v)); }
    void forward(const Vector3& v) { rotation(math::LookRotation(v, Vector3(0, 1, 0))); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::conjugate(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const;
    void parent(Transform* p) { SetParent(p, true); }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    // Direct child by name, or a path "a/b/c" of names below this transform; null if none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Set whenever the local or any ancestor's pose changes; cleared by whoever consumes it.
    bool hasChanged() const { return hasChanged_; }
    void hasChanged(bool v) { hasChanged_ = v; }

    void Serialize(Archive& archive) override;

private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    void EnsureWorld() const;
    const Matrix4x4& WorldToLocal() const;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    bool hasChanged_ = true;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Matrix4x4 worldMatrix_{1.0f};
    mutable Matrix4x4 inverseMatrix_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace platform
