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
        std::string path;     // normalised
        std::string message;  // why it failed, for the referring file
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
    // run when the outermost scope ends.
    std::uint64_t Begin();
    void Rollback(std::uint64_t mark);
    void End();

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
    int depth = 0;
    std::uint64_t nextSeq = 1;

private:
    // Reads a file inside a load begun with Begin(); on a read failure ends the load and fills `r`.
    bool ReadForLoad(const std::string& path, content::ParsedFile& file, Result& r);
    Result LoadAssetFile(const std::string& path);
    Result LoadTemplateFile(const std::string& path);
    void RunCreationSteps();
};

}  // namespace platform
