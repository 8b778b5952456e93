#pragma once
// Private to the content module: deep copies through the field visit. Every object of the hierarchy is
// recorded (a field tape, or JSON when its visit does not replay in order) and read into a fresh object
// of the same registered type; references to objects of
// the copied hierarchy are pointed at their copies, references elsewhere are kept. Fields that are not
// visited start as a new object has them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"

namespace platform::content {

inline std::uint64_t HandleKey(ObjectHandle h) {
    return (std::uint64_t(h.generation) << 32) | h.index;
}

struct CloneResult {
    std::unique_ptr<GameObject> root;
    std::unordered_map<std::uint64_t, ObjectHandle> copies;  // HandleKey(original) -> copy
    std::vector<Object*> created;                            // the copies, in hierarchy order
    ContentErrors errors;                                    // components whose type cannot be copied
    Object* CopyOf(const Object& original) const;
};

// The copy is detached (belongs to no scene) and its after-load hooks have not run yet.
CloneResult CloneHierarchy(const GameObject& original);
// Null (with an error) when the asset's type is not registered with a factory.
std::unique_ptr<DataAsset> CloneAsset(const DataAsset& original, ContentErrors& errors);

}  // namespace platform::content
