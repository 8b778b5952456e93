#pragma once
// AssetDatabase: owns every data asset and object template loaded from the content tree, for as long
// as it lives (the game keeps one for the process, owned by the engine as a system).
//
// - One object per file: the first reference loads it, every later one gets the same object, so the
//   game can compare assets by identity. Paths are normalised first ("a/./b" is "b").
// - Loading a file is all or nothing. Every error of the file is reported, once, through the error
//   reporter (the engine log by default); a failed file leaves nothing behind, not even the files it
//   pulled in while it loaded, and later references to it fail at once without reading it again.
// - References may form cycles (an asset naming a template whose component names the asset): an
//   object exists before its fields are read. Data assets run their creation step (Awake, OnEnable)
//   once the outermost load has finished, in load order.
// - Templates are object hierarchies that belong to no scene: their components get no lifecycle
//   callbacks; Instantiate copies them into a scene.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/core/Archive.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

class AssetDatabase final : public EngineSystem, public AssetOwner {
public:
    explicit AssetDatabase(std::filesystem::path contentRoot);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database of the current engine, or null.
    static AssetDatabase* Current();

    const std::filesystem::path& root() const;

    // The data asset of a *.asset.json file; null when the file is missing or has errors (then `errors`,
    // if given, receives why).
    DataAsset* LoadAsset(std::string_view path, ContentErrors* errors = nullptr);
    template <class T>
    T* LoadAsset(std::string_view path, ContentErrors* errors = nullptr) {
        return dynamic_cast<T*>(LoadAsset(path, errors));
    }
    // The root object of a *.template.json file; null on failure.
    GameObject* LoadTemplate(std::string_view path, ContentErrors* errors = nullptr);
    // An object of a loaded template by its local id; null when there is none.
    Object* FindInTemplate(std::string_view path, std::int64_t localId) const;
    // Follows a deferred template reference (TemplateRef<T>), loading its template on first use. Null
    // when the template cannot be had or has no object of the target's type with that id; the reason is
    // reported once and the reference is not tried again.
    Object* ResolveDeferred(DeferredTemplateRef& ref, const RefTarget& target);

    // The content path a data asset or a template's root object came from; empty for anything else.
    std::string PathOf(const Object& object) const;
    // Whether the object is part of a template held here.
    bool IsTemplateObject(const GameObject& object) const;
    std::size_t assetCount() const;
    std::size_t templateCount() const;
    // The errors of a file that failed to load (empty if it loaded or was never tried).
    ContentErrors FailureOf(std::string_view path) const;

    // Every error of a failed file is passed here once; the default writes each line to the engine log.
    void SetErrorReporter(std::function<void(const ContentError&)> reporter);
    // When false, loaded data assets skip their creation step: for tools that only check content.
    void activateAssets(bool value);
    // When true, a deferred template reference is checked whole when the file holding it loads (its
    // template is loaded then): for tools that check content. By default only its path is checked.
    void followDeferredRefs(bool value);

    void ReleaseAsset(DataAsset& asset) override;

    // For the loaders of this module.
    class Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
