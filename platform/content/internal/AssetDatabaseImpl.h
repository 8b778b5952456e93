#pragma once
// Private to the content module: the state of an AssetDatabase and the operations the loaders use.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentPath.h"
#include "platform/content/internal/Json.h"

namespace platform {

class AssetDatabase::Impl {
public:
    using IdMap = std::unordered_map<std::int64_t, ObjectHandle>;

    struct AssetEntry {
        std::string path;
        std::unique_ptr<DataAsset> asset;
        std::uint64_t seq = 0;
        bool ready = false;  // its fields are read
        bool awake = false;  // its creation step ran
    };
    struct TemplateEntry {
        std::string path;
        std::unique_ptr<GameObject> root;
        IdMap ids;
        std::uint64_t seq = 0;
        bool ready = false;
    };

    enum class Status { Ok, BadPath, Missing, WrongKind, Failed };
    struct Result {
        Status status = Status::Failed;
        Object* object = nullptr;
        std::string path;            // normalised
        std::string message;         // why it failed, for the referring file
        bool fileHasErrors = false;  // failed because the file itself has errors (reported on its own)
    };

    Impl(AssetDatabase& owner, std::filesystem::path root);
    ~Impl();

    Result Asset(std::string_view rawPath);
    // Normalises a requested path and checks that it names a file of `kind`; false (with the
    // refusal in `r`) when it does not.
    static bool AdmitPath(std::string_view rawPath, ContentKind kind, std::string_view what, Result& r);
    Result Template(std::string_view rawPath);
    const TemplateEntry* FindTemplate(const std::string& path) const;
    const AssetEntry* FindAsset(const std::string& path) const;
    bool TemplateReady(const std::string& path) const;

    // A load scope: files loaded inside it are removed again by Rollback; creation steps of data assets
    // run when the outermost scope ends. Open one with a LoadScope, which pairs Begin and End.
    std::uint64_t Begin();
    void Rollback(std::uint64_t mark);
    void End();

    // Files load inside the files that name them (a template placing a template, an asset naming a
    // template...). A chain deeper than this is refused as a content error: loading it would need a stack
    // without bound.
    static constexpr int kMaxLoadNesting = 32;
    // The refusal when a load of `path` would nest deeper than kMaxLoadNesting; empty when it may load.
    std::string NestingRefusal(const std::string& path, std::string_view what) const;

    // A failed file: remember and report its errors.
    void Fail(const std::string& path, const ContentErrors& errors);
    void Report(const ContentErrors& errors) const;

    // The file's parsed text: from the background parser when it has it, else read now.
    content::ParsedFile Read(const std::string& path);
    void AddPrefetched(std::vector<content::ParsedFile> files);
    void ClearPrefetched();

    AssetDatabase& owner;
    std::filesystem::path root;
    std::vector<std::unique_ptr<AssetEntry>> assets;  // in load order
    std::vector<std::unique_ptr<TemplateEntry>> templates;
    std::unordered_map<std::string, AssetEntry*> assetByPath;
    std::unordered_map<std::string, TemplateEntry*> templateByPath;
    std::unordered_map<std::string, ContentErrors> failed;
    std::unordered_set<std::string> templatesBeingCreated;  // their objects are being made (first pass)
    std::unordered_map<std::string, content::ParsedFile> prefetched;
    std::function<void(const ContentError&)> reporter;
    bool activate = true;
    bool followDeferred = false;
    int depth = 0;
    std::uint64_t nextSeq = 1;

private:
    // Reads a file inside a load scope; on a read failure fills `r` and returns false.
    bool ReadForLoad(const std::string& path, content::ParsedFile& file, Result& r);
    Result LoadAssetFile(const std::string& path);
    Result LoadTemplateFile(const std::string& path);
    void RunCreationSteps();
};

// Begin and End of a load, paired however the load leaves (an early return or an exception). The
// outermost scope's end runs the creation steps of the data assets it brought in.
class LoadScope {
public:
    explicit LoadScope(AssetDatabase::Impl& db) : db_(db), mark_(db.Begin()) {}
    ~LoadScope() noexcept(false) { db_.End(); }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    // Removes every file loaded since the scope began.
    void Rollback() { db_.Rollback(mark_); }

private:
    AssetDatabase::Impl& db_;
    std::uint64_t mark_;
};

}  // namespace platform
