#pragma once
// Object: the base of everything the engine tracks (scene objects, components, data assets).
// Every object has an instance id that is never reused in the process, a name and hide flags, and a
// slot in the engine's object table through which Ref<T> handles find it without ever dangling.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/HideFlags.h"

namespace platform {

class Archive;

// Generational index into the object table: a stale handle resolves to null.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    HideFlags hideFlags() const { return hideFlags_; }
    void hideFlags(HideFlags flags) { hideFlags_ = flags; }
    ObjectHandle handle() const { return handle_; }

    // True once Destroy() was requested; the object stays reachable until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Visits the authored fields (load, save, clone, schema). Run-time fields are not visited.
    virtual void Serialize(Archive& archive);
    // Runs once after a visit has written the authored fields (load or clone).
    virtual void OnAfterLoad() {}

    // Dotted type name of the dynamic type, e.g. "Game.Combat.Health".
    std::string TypeName() const;

    // Resolves a handle; null when the object is gone.
    static Object* Resolve(ObjectHandle handle);

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    ObjectHandle handle_;
    int instanceId_;
    HideFlags hideFlags_ = HideFlags::None;
    bool destroyRequested_ = false;
};

// Dotted C++ type name ("Game::Combat::Health" becomes "Game.Combat.Health").
std::string DottedTypeName(const std::type_info& type);

}  // namespace platform
