#pragma once
// Private to the content module: the state of one file while it loads, and how its references resolve.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/JsonReadArchive.h"

namespace platform::content {

// The message for a referring file when an asset or template could not be had.
std::string DescribeFailure(const AssetDatabase::Impl::Result& result, std::string_view what);

struct LoadContext {
    LoadContext(AssetDatabase::Impl& database, std::string filePath)
        : db(database), file(std::move(filePath)) {}

    void Error(const std::string& path, std::string message) {
        errors.push_back({file, path, std::move(message)});
    }
    // An error at `path` because another file could not be had: a follow-on when that file has errors
    // of its own.
    void FailureOf(const AssetDatabase::Impl::Result& r, std::string_view what, const std::string& path) {
        errors.push_back({file, path, DescribeFailure(r, what), r.fileHasErrors ? r.path : std::string()});
    }

    AssetDatabase::Impl& db;
    std::string file;
    ContentErrors errors;
    std::unordered_map<std::int64_t, ObjectHandle> ids;
    std::unordered_map<std::int64_t, std::string> idPaths;
    // Template instances placed in this file: instance id -> (id inside the template -> the copy).
    std::unordered_map<std::int64_t, AssetDatabase::Impl::IdMap> instances;
    // Ids of objects that could not be made (their error is reported): references to them add none.
    std::unordered_set<std::int64_t> brokenIds;
    // Everything made for this file, in hierarchy order: the after-load hooks run in this order.
    std::vector<Object*> created;
};

// References of content files: {"ref": id} (with "inside" for an object of a placed template
// instance), {"asset": path}, {"template": path, "ref": id}.
class FileRefResolver final : public RefResolver {
public:
    explicit FileRefResolver(LoadContext& ctx) : ctx_(ctx) {}
    Object* Resolve(const Json& value, const std::string& path, ContentErrors& errors) override;
    // The path must name a template file that exists; when the database follows deferred references,
    // the whole reference must resolve as a template reference does.
    bool CheckDeferred(DeferredTemplateRef& ref, const RefTarget& target, const std::string& path,
                       ContentErrors& errors) override;

private:
    LoadContext& ctx_;
};

}  // namespace platform::content
