/*
 * Keeps a local position, rotation and scale per object and derives world values from them on
 * demand. Setters change the local values and call MarkChanged, which dirties the whole subtree;
 * world getters go through EnsureWorld, which refreshes the ancestors before the object's own
 * cache. World-space setters convert into the parent's space before storing. SetParent and
 * SetSiblingIndex work on the owning lists of the parent object or the scene, so moving a
 * transform moves the ownership of its GameObject.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

void Transform::MarkChanged() {
    hasChanged_ = true;
    worldDirty_ = true;
    inverseDirty_ = true;
    GameObject& g = gameObject();
    // Descends without stopping at nodes that are already dirty, because hasChanged_ has to be set
    // on each one. A clean node thus has no changed ancestor, which the early return in
    // EnsureWorld relies on.
    for (std::size_t i = 0; i < g.childCount(); ++i) g.childAt(i).transform().MarkChanged();
}

void Transform::localPosition(const Vector3& v) {
    localPosition_ = v;
    MarkChanged();
}
void Transform::localRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
void Transform::localScale(const Vector3& v) {
    localScale_ = v;
    MarkChanged();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkChanged();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::EnsureWorld() const {
    if (!worldDirty_) return;
    Matrix4x4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        p->EnsureWorld();
        worldMatrix_ = p->worldMatrix_ * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        // Multiplies per axis and ignores rotation: parent (2, 1, 1) and child (3, 1, 1) give (6,
        // 1, 1) even if the child is turned, so it can differ from the scale in the matrix.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

const Matrix4x4& Transform::WorldToLocal() const {
    EnsureWorld();
    if (inverseDirty_) {
        inverseMatrix_ = glm::inverse(worldMatrix_);
        inverseDirty_ = false;
    }
    return inverseMatrix_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    EnsureWorld();
    return worldMatrix_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return WorldToLocal(); }

Vector3 Transform::position() const {
    EnsureWorld();
    return Vector3(worldMatrix_[3]);
}
void Transform::position(const Vector3& v) {
    const Transform* p = parent();
    localPosition(p ? p->InverseTransformPoint(v) : v);
}

Quaternion Transform::rotation() const {
    EnsureWorld();
    return worldRotation_;
}
void Transform::rotation(const Quaternion& q) {
    const Transform* p = parent();
    // World rotation is parent times local, so local is the parent's inverse times q; for a unit
    // quaternion the conjugate is that inverse.
    localRotation(p ? glm::conjugate(p->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& pos, const Quaternion& q) {
    const Transform* p = parent();
    if (p) {
        localPosition_ = p->InverseTransformPoint(pos);
        localRotation_ = glm::normalize(math::Inverse(p->rotation()) * q);
    } else {
        localPosition_ = pos;
        localRotation_ = glm::normalize(q);
    }
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    EnsureWorld();
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& pt) const {
    EnsureWorld();
    // A w of 1 applies the translation; the vector versions pass 0, which leaves it out but keeps
    // rotation and scale.
    return Vector3(worldMatrix_ * Vector4(pt, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& pt) const { return Vector3(WorldToLocal() * Vector4(pt, 1.0f)); }
Vector3 Transform::TransformVector(const Vector3& v) const {
    EnsureWorld();
    return Vector3(worldMatrix_ * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return Vector3(WorldToLocal() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
    position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        localRotation(localRotation_ * q);
    else
        rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        localRotation(localRotation_ * q);
    else
        rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    rotation(math::LookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().childCount()); }
Transform& Transform::GetChild(int index) const { return gameObject().childAt(std::size_t(index)).transform(); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        // For "Arm/Hand" the first round looks for "Arm" and the second for "Hand". Only the first
        // child with a matching name is followed; an empty path returns this transform.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            Transform& c = current->GetChild(i);
            if (c.gameObject().name() == part) {
                next = &c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        // Without the npos case, slash + 1 would wrap to 0 and the last part would be searched for
        // again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent needs that to refuse
    // itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject& g = gameObject();
    if (GameObject* p = g.parentObject()) {
        for (std::size_t i = 0; i < p->childCount(); ++i)
            if (&p->childAt(i) == &g) return int(i);
    } else if (Scene* s = g.scene()) {
        for (std::size_t i = 0; i < s->rootCount(); ++i)
            if (&s->rootAt(i) == &g) return int(i);
    }
    return 0;
}

namespace {
template <class V>
void MoveWithin(V& list, const GameObject* g, int index) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == g; });
    if (it == list.end()) return;
    // Moved out first, because erasing a filled unique_ptr would destroy the object.
    auto owned = std::move(*it);
    list.erase(it);
    // The index counts positions after removal: in [A, B, C], moving A to 1 leaves [B, C] and
    // gives [B, A, C]. Clamping turns the huge index of SetAsLastSibling into the end.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    GameObject& g = gameObject();
    GameObject::NoteHierarchyChange();
    if (GameObject* p = g.parentObject())
        MoveWithin(p->children_, &g, index);
    else if (Scene* s = g.scene())
        MoveWithin(s->roots_, &g, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& g = gameObject();
    GameObject* oldParent = g.parentObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == oldParent) return;
    // A transform cannot become a child of itself or of its own descendant.
    if (newParent && newParent->IsChildOf(*this)) return;

    // Read before detaching, since these getters depend on the parent, which is about to change.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Scene* scene = g.scene();
    // An object outside any scene (part of a template) can only move under another object.
    if (!target && !scene) return;
    std::unique_ptr<GameObject> owned = g.DetachFromOwner();
    if (!owned) return;
    if (target)
        target->AddChild(std::move(owned));
    else
        scene->AddRoot(std::move(owned));
    if (worldPositionStays) {
        Transform* p = parent();
        if (p) {
            localPosition_ = p->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(math::Inverse(p->rotation()) * worldRot);
            Vector3 ps = p->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values were kept, because the new parent changes the world pose.
    MarkChanged();
}

void Transform::Serialize(Archive& ar) {
    ar.Field("localPosition", localPosition_);
    ar.Field("localRotation", localRotation_);
    ar.Field("localScale", localScale_);
    if (ar.isReading()) {
        // Restores unit length after reading, which the conjugate in the rotation setter depends
        // on.
        localRotation_ = glm::normalize(localRotation_);
        hasChanged_ = true;
    }
}

}  // namespace platform
