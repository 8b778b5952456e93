#pragma once
// TemplateRef<T>: a reference to an object of a template file that loads the template the first time it
// is followed, not when the file holding the reference loads. A list of levels can then name every
// level's template while only the level that is played gets built.
//
// Stored like any template reference, {"template": path, "ref": id}, or null. Loading the holding file
// checks that the template file exists; `dronestrike validate` (AssetDatabase::followDeferredRefs) checks
// the whole reference. get() is null when no reference is set, when there is no current asset database,
// or when the template cannot be had or has no T with that id (said once in the log, then not retried).
#include <cstdint>
#include <string>

#include "platform/content/AssetDatabase.h"
#include "platform/core/Archive.h"

namespace platform {

template <class T>
class TemplateRef {
public:
    using element_type = T;

    TemplateRef() = default;
    TemplateRef(std::string path, std::int64_t id) {
        ref_.path = std::move(path);
        ref_.id = id;
    }

    bool held() const { return !ref_.path.empty(); }
    const std::string& path() const { return ref_.path; }
    std::int64_t id() const { return ref_.id; }

    T* get() const {
        if (T* cached = dynamic_cast<T*>(Object::Resolve(ref_.resolved))) return cached;
        AssetDatabase* database = AssetDatabase::Current();
        if (!database || !held()) return nullptr;
        return dynamic_cast<T*>(database->ResolveDeferred(ref_, kRefTargetOf<T>));
    }

    // For the field visit.
    DeferredTemplateRef& deferred() { return ref_; }

private:
    mutable DeferredTemplateRef ref_;
};

}  // namespace platform
