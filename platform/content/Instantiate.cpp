/*
 * Makes live copies of scene objects, components and data assets. For objects and components, Copy
 * clones the hierarchy, runs the after-load hooks and renames the root; Place then sets the pose
 * and hands the copy to a parent or to the active scene. The hooks therefore run while the copy is
 * still detached, and a hook that throws is logged without stopping the others.
 */
#include "platform/content/Instantiate.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "platform/content/internal/Cloner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

content::CloneResult Copy(const GameObject& original) {
    content::CloneResult clone = content::CloneHierarchy(original);
    for (const ContentError& e : clone.errors)
        Log::Error(fmt::format("Instantiate: {}: {}", e.file, e.message));
    for (Object* o : clone.created) {
        try {
            o->OnAfterLoad();
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Instantiate: the after-load step of {} '{}' failed: {}", o->TypeName(),
                                   o->name(), ex.what()));
        }
    }
    clone.root->name(original.name() + "(Clone)");
    return clone;
}

// Attaching comes last because it can activate the copy: by then Awake already sees the final
// pose. Without a pose the copied local transform stays as it is.
GameObject& Place(std::unique_ptr<GameObject> copy, Transform* parent, const std::optional<Pose>& pose) {
    if (pose) {
        Vector3 p = pose->position;
        Quaternion q = pose->rotation;
        if (parent) {
            // World values become local to the future parent. With an unrotated, unscaled parent
            // at (10,0,0), a wanted (12,0,0) gives the local position (2,0,0); if the parent's
            // rotation equals the wanted one, the local rotation is the identity.
            p = parent->InverseTransformPoint(p);
            q = math::Inverse(parent->rotation()) * q;
        }
        copy->transform().SetLocalPositionAndRotation(p, q);
    }
    if (parent) return parent->gameObject().AddChild(std::move(copy));
    Engine& engine = Engine::Get();
    Scene* scene = engine.activeScene();
    if (!scene) {
        // A root needs a scene, so one is made on demand with build index -1, which no build list
        // entry has.
        scene = &engine.CreateScene("Untitled", -1);
        engine.LoadScene(*scene);
        engine.SetActiveScene(*scene);
    }
    return scene->AddRoot(std::move(copy));
}

Component& CopyComponent(const Component& original, Transform* parent, const std::optional<Pose>& pose) {
    content::CloneResult clone = Copy(original.gameObject());
    // Looked up before the root is moved; moving the owner leaves the component at the same
    // address. If there is no copy, the throw comes before anything is attached.
    auto* copy = dynamic_cast<Component*>(clone.CopyOf(original));
    if (!copy) throw std::logic_error(fmt::format("Instantiate: a {} cannot be copied", original.TypeName()));
    Place(std::move(clone.root), parent, pose);
    return *copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Place(Copy(original).root, parent, std::nullopt);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Place(Copy(original).root, parent, Pose{position, rotation});
}

Component& InstantiateComponent(const Component& original, Transform* parent) {
    return CopyComponent(original, parent, std::nullopt);
}

Component& InstantiateComponent(const Component& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return CopyComponent(original, parent, Pose{position, rotation});
}

DataAsset& InstantiateAsset(const DataAsset& original) {
    ContentErrors errors;
    std::unique_ptr<DataAsset> copy = content::CloneAsset(original, errors);
    // Only a missing copy is fatal; errors that still leave a copy are logged below.
    if (!copy)
        throw std::logic_error(errors.empty() ? "Instantiate: the data asset cannot be copied"
                                              : errors.front().message);
    for (const ContentError& e : errors) Log::Error(fmt::format("Instantiate: {}: {}", e.file, e.message));
    copy->name(original.name() + "(Clone)");
    try {
        copy->OnAfterLoad();
    } catch (const std::exception& ex) {
        Log::Error(
            fmt::format("Instantiate: the after-load step of '{}' failed: {}", copy->name(), ex.what()));
    }
    return Engine::Get().AdoptAsset(std::move(copy));
}

}  // namespace platform
