/*
 * Loads data assets and object templates from JSON files and keeps them by path. A request
 * normalizes the path, looks among loaded and failed files, and only then reads the file; the new
 * entry is registered before its fields are read, so files can refer to each other. Loads nest
 * when one file refers to another. A failed load rolls back what was registered since it began,
 * and the assets' creation steps wait until the outermost load ends.
 */
#include "platform/content/AssetDatabase.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/content/ContentPath.h"
#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/HierarchyBuilder.h"
#include "platform/content/internal/LoadContext.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

using content::Json;

// ---- Impl ----

AssetDatabase::Impl::Impl(AssetDatabase& o, std::filesystem::path r) : owner(o), root(std::move(r)) {
    // Errors go to the log until SetErrorReporter replaces this.
    reporter = [](const ContentError& e) { Log::Error(e.ToString()); };
}

AssetDatabase::Impl::~Impl() {
    // Data assets end in reverse load order, as they would if the engine destroyed them one by one.
    Engine* engine = Engine::Current();
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) {
        DataAsset& a = *(*it)->asset;
        // An asset that never had its creation steps gets no end steps either.
        if (!(*it)->awake) continue;
        if (engine) {
            engine->EndAsset(a);
        } else {
            a.OnDisable();
            a.OnDestroy();
        }
    }
    templates.clear();
    assets.clear();
}

// Opens a nesting level and returns a mark, the sequence number the next entry will take. With
// nextSeq at 7, a load that registers 7 and pulls in 8 is undone by Rollback(7), while entry 6
// stays.
std::uint64_t AssetDatabase::Impl::Begin() {
    ++depth;
    return nextSeq;
}

// Only the outermost load runs the creation steps, when the files it pulled in are complete. The
// depth is already 0 by then, so a load made from a creation step counts as outermost itself and
// starts its own assets.
void AssetDatabase::Impl::End() {
    if (--depth == 0) {
        RunCreationSteps();
        if (depth == 0) ClearPrefetched();
    }
}

// Removes the entries registered since the mark, including nested files that had loaded without
// errors. Those are not recorded as failed, so a later request reads them again.
void AssetDatabase::Impl::Rollback(std::uint64_t mark) {
    for (auto it = assets.begin(); it != assets.end();) {
        if ((*it)->seq >= mark) {
            // The index entry goes first because its key is read from the entry about to be
            // destroyed.
            assetByPath.erase((*it)->path);
            it = assets.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = templates.begin(); it != templates.end();) {
        if ((*it)->seq >= mark) {
            templateByPath.erase((*it)->path);
            it = templates.erase(it);
        } else {
            ++it;
        }
    }
}

// Starts the assets that are complete and not yet awake. While activation is off nothing is
// marked, so those assets are picked up by a later run with it on.
void AssetDatabase::Impl::RunCreationSteps() {
    if (!activate) return;
    Engine* engine = Engine::Current();
    // Index loop: a creation step may load more assets.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        AssetEntry& e = *assets[i];
        if (e.awake || !e.ready) continue;
        // Set before the hooks run, because a hook that loads another asset reenters this method
        // and must not start this one twice.
        e.awake = true;
        DataAsset& a = *e.asset;
        if (engine) {
            engine->StartAsset(a);
        } else {
            a.Awake();
            a.OnEnable();
        }
    }
}

void AssetDatabase::Impl::Report(const ContentErrors& errors) const {
    if (!reporter) return;
    for (const ContentError& e : errors) reporter(e);
}

// Remembers the errors by path, so later requests are refused without reading the file or
// reporting again.
void AssetDatabase::Impl::Fail(const std::string& path, const ContentErrors& errors) {
    failed[path] = errors;
    Report(errors);
}

void AssetDatabase::Impl::AddPrefetched(std::vector<content::ParsedFile> files) {
    for (auto& f : files) {
        // Files already loaded or failed will not be read again, so their parsed form is not kept.
        if (assetByPath.count(f.path) || templateByPath.count(f.path) || failed.count(f.path)) continue;
        // The key is copied first because the move below empties f, its path included.
        std::string key = f.path;
        prefetched[key] = std::move(f);
    }
}

void AssetDatabase::Impl::ClearPrefetched() {
    prefetched.clear();
}

// Hands out a prefetched file once and removes it, or else reads from disk. The outcome travels in
// the result: readError when the file could not be read, errors when parsing failed, and json only
// when parsing succeeded.
content::ParsedFile AssetDatabase::Impl::Read(const std::string& path) {
    if (auto it = prefetched.find(path); it != prefetched.end()) {
        content::ParsedFile f = std::move(it->second);
        prefetched.erase(it);
        return f;
    }
    content::ParsedFile f;
    f.path = path;
    std::string text;
    if (!ReadContentFile(root, path, text, f.readError)) return f;
    auto json = std::make_shared<Json>();
    if (content::ParseJson(text, path, *json, f.errors)) f.json = std::move(json);
    return f;
}

const AssetDatabase::Impl::TemplateEntry* AssetDatabase::Impl::FindTemplate(const std::string& path) const {
    auto it = templateByPath.find(path);
    return it == templateByPath.end() ? nullptr : it->second;
}

const AssetDatabase::Impl::AssetEntry* AssetDatabase::Impl::FindAsset(const std::string& path) const {
    auto it = assetByPath.find(path);
    return it == assetByPath.end() ? nullptr : it->second;
}

// FindTemplate also returns an entry whose fields are still being read; this one asks for a
// finished template.
bool AssetDatabase::Impl::TemplateReady(const std::string& path) const {
    const TemplateEntry* e = FindTemplate(path);
    return e && e->ready;
}

// Normalizes the path and checks its kind. r.path stays unset for a path that cannot be normalized
// but is set for one of the wrong kind, so a failure message can name it.
bool AssetDatabase::Impl::AdmitPath(std::string_view rawPath, ContentKind kind, std::string_view what,
                                    Result& r) {
    NormalizedPath n = NormalizeContentPath(rawPath);
    if (!n.ok()) {
        r.status = Status::BadPath;
        r.message = n.error;
        return false;
    }
    r.path = n.path;
    if (KindOfPath(r.path) != kind) {
        r.status = Status::WrongKind;
        r.message = fmt::format("'{}' is not {}", r.path, what);
        return false;
    }
    return true;
}

AssetDatabase::Impl::Result AssetDatabase::Impl::Asset(std::string_view rawPath) {
    Result r;
    if (!AdmitPath(rawPath, ContentKind::Asset, "a data asset file (*.asset.json)", r)) return r;
    // An asset still being loaded is found here too. When A refers to B and B back to A, the
    // second request for A gets the registered object instead of loading without end.
    if (auto it = assetByPath.find(r.path); it != assetByPath.end()) {
        r.status = Status::Ok;
        r.object = it->second->asset.get();
        return r;
    }
    if (failed.count(r.path)) {
        r.message = fmt::format("asset '{}' has errors", r.path);
        r.fileHasErrors = true;
        return r;
    }
    if (r.message = NestingRefusal(r.path, "asset"); !r.message.empty()) return r;
    return LoadAssetFile(r.path);
}

AssetDatabase::Impl::Result AssetDatabase::Impl::Template(std::string_view rawPath) {
    Result r;
    if (!AdmitPath(rawPath, ContentKind::Template, "an object template file (*.template.json)", r)) return r;
    if (auto it = templateByPath.find(r.path); it != templateByPath.end()) {
        r.status = Status::Ok;
        r.object = it->second->root.get();
        return r;
    }
    if (failed.count(r.path)) {
        r.message = fmt::format("template '{}' has errors", r.path);
        r.fileHasErrors = true;
        return r;
    }
    // While its objects are being created a template is not yet in templateByPath, so placing
    // itself would start the same load again; this set stops that.
    if (templatesBeingCreated.count(r.path)) {
        r.message = fmt::format(
            "template '{}' places an instance of itself (directly or through the files it refers to)",
            r.path);
        return r;
    }
    // The limit is checked only for files that need loading; those already registered were
    // returned above.
    if (r.message = NestingRefusal(r.path, "template"); !r.message.empty()) return r;
    return LoadTemplateFile(r.path);
}

// Returns an empty string when another load may start. A refusal is not recorded as a failure of
// the file, so a request made at a lower depth can still load it.
std::string AssetDatabase::Impl::NestingRefusal(const std::string& path, std::string_view what) const {
    if (depth < kMaxLoadNesting) return {};
    return fmt::format(
        "{} '{}' is nested too deep: more than {} files would load inside one another here (templates "
        "placing templates, or assets and templates naming each other in a chain)",
        what, path, kMaxLoadNesting);
}

// A file that cannot be read is reported as Missing and not entered in `failed`, so the next
// request tries the disk again.
bool AssetDatabase::Impl::ReadForLoad(const std::string& path, content::ParsedFile& file, Result& r) {
    file = Read(path);
    if (file.readError.empty()) return true;
    r.status = Status::Missing;
    r.message = std::move(file.readError);
    return false;
}

// Collects the problems it finds instead of stopping at the first, then either marks the entry
// ready or undoes the load. A file that did not parse skips the middle part and fails through the
// same exit with its parse errors.
AssetDatabase::Impl::Result AssetDatabase::Impl::LoadAssetFile(const std::string& path) {
    Result r;
    r.path = path;
    LoadScope scope(*this);
    content::ParsedFile file;
    if (!ReadForLoad(path, file, r)) return r;
    content::LoadContext ctx(*this, path);
    ctx.errors = std::move(file.errors);
    AssetEntry* entry = nullptr;
    if (file.json) {
        const Json& doc = *file.json;
        if (!doc.is_object()) {
            ctx.Error("/", "a data asset file holds one object: {\"type\": ..., \"fields\": {...}}");
        } else {
            const Json* type = nullptr;
            const Json* name = nullptr;
            const Json* fields = nullptr;
            for (const auto& [key, value] : doc.items()) {
                if (key == "type")
                    type = &value;
                else if (key == "name")
                    name = &value;
                else if (key == "fields")
                    fields = &value;
                else
                    ctx.Error(
                        content::ChildPath("/", key),
                        fmt::format("unknown field '{}' (a data asset file has type, name and fields)", key));
            }
            const TypeInfo* info = nullptr;
            if (!type) {
                ctx.Error("/", "a data asset needs a \"type\"");
            } else if (!type->is_string()) {
                ctx.Error("/type", "expected a type name, got " + content::KindOfJson(*type));
            } else if (!(info = TypeRegistry::Global().Find(type->get<std::string>()))) {
                ctx.Error("/type", fmt::format("unknown type '{}'", type->get<std::string>()));
            } else if (info->kind != TypeKind::DataAsset) {
                ctx.Error("/type", fmt::format("type '{}' is not a data asset", info->fullName));
                // Clearing info keeps the factory from being called for a refused type.
                info = nullptr;
            } else if (info->isAbstract()) {
                ctx.Error("/type", fmt::format("type '{}' is abstract", info->fullName));
                info = nullptr;
            }
            if (name && !name->is_string())
                ctx.Error("/name", "expected a string, got " + content::KindOfJson(*name));
            if (fields && !fields->is_object())
                ctx.Error("/fields", "expected an object of fields, got " + content::KindOfJson(*fields));
            std::unique_ptr<Object> made;
            // An exception from a factory, a field read or the after-load step becomes a content
            // error of this file instead of leaving the loader.
            try {
                if (info) made = info->factory();
            } catch (const std::exception& ex) {
                ctx.Error("/type", fmt::format("making a '{}' failed: {}", info->fullName, ex.what()));
            }
            // Ownership is released only once the cast has succeeded; otherwise `made` still frees
            // the object and entry stays null.
            if (auto* asset = dynamic_cast<DataAsset*>(made.get())) {
                made.release();
                auto e = std::make_unique<AssetEntry>();
                e->path = path;
                e->asset.reset(asset);
                e->seq = nextSeq++;
                // Without a usable "name" the asset takes its name from the file.
                asset->name(name && name->is_string() ? name->get<std::string>() : StemOf(path));
                asset->owner(&owner);
                // The list holds owning pointers, so this raw pointer stays valid when nested
                // loads make the list grow.
                entry = e.get();
                // Registered before the fields are read, so that references leading back to this
                // file find the object.
                assetByPath[path] = entry;
                assets.push_back(std::move(e));
                if (fields && fields->is_object()) {
                    content::FileRefResolver resolver(ctx);
                    content::JsonReadArchive archive(*fields, path, "/fields", ctx.errors, resolver);
                    try {
                        asset->Serialize(archive);
                        archive.Finish();
                    } catch (const std::exception& ex) {
                        ctx.Error("/fields", fmt::format("reading the fields failed: {}", ex.what()));
                    }
                }
                // The after-load step runs only on an asset whose fields were read without errors.
                if (ctx.errors.empty()) {
                    try {
                        asset->OnAfterLoad();
                    } catch (const std::exception& ex) {
                        ctx.Error("/", fmt::format("the after-load step failed: {}", ex.what()));
                    }
                }
            }
        }
    }
    if (!ctx.errors.empty() || !entry) {
        // Covers a factory whose result is no DataAsset, so that a failed file has at least one
        // error to show.
        if (ctx.errors.empty()) ctx.Error("/", "the file holds no data asset");
        scope.Rollback();
        Fail(path, ctx.errors);
        r.status = Status::Failed;
        r.message = fmt::format("asset '{}' has errors", path);
        r.fileHasErrors = true;
        return r;
    }
    // Set last, because creation steps skip entries that are not ready.
    entry->ready = true;
    r.status = Status::Ok;
    r.object = entry->asset.get();
    return r;
}

// Works in two passes: the objects and their ids are created first, the fields are read
// afterwards. A field can thus refer to an object that stands later in the same file.
AssetDatabase::Impl::Result AssetDatabase::Impl::LoadTemplateFile(const std::string& path) {
    Result r;
    r.path = path;
    LoadScope scope(*this);
    content::ParsedFile file;
    if (!ReadForLoad(path, file, r)) return r;
    content::LoadContext ctx(*this, path);
    ctx.errors = std::move(file.errors);
    TemplateEntry* entry = nullptr;
    if (file.json) {
        const Json& doc = *file.json;
        const Json* rootNode = nullptr;
        if (!doc.is_object()) {
            ctx.Error("/", "an object template file holds one object: {\"root\": {...}}");
        } else {
            for (const auto& [key, value] : doc.items()) {
                if (key == "root")
                    rootNode = &value;
                else
                    ctx.Error(content::ChildPath("/", key),
                              fmt::format("unknown field '{}' (an object template file has root)", key));
            }
            if (!rootNode) ctx.Error("/", "an object template needs a \"root\" object");
        }
        if (rootNode) {
            content::HierarchyBuilder builder(ctx);
            // The path is marked only while objects are created. After that the template is
            // registered, and references to it are answered from templateByPath.
            templatesBeingCreated.insert(path);
            std::unique_ptr<GameObject> made = builder.Create(*rootNode, "/root", StemOf(path));
            templatesBeingCreated.erase(path);
            if (made) {
                auto e = std::make_unique<TemplateEntry>();
                e->path = path;
                e->root = std::move(made);
                e->seq = nextSeq++;
                entry = e.get();
                templateByPath[path] = entry;
                templates.push_back(std::move(e));
                // The ids are known now, so references into this template work while it is still loading.
                entry->ids = ctx.ids;
                builder.ReadFields();
                // After-load steps wait until the fields of the whole hierarchy have been read
                // without errors.
                if (ctx.errors.empty()) builder.RunAfterLoad();
            }
        }
    }
    if (!ctx.errors.empty() || !entry) {
        if (ctx.errors.empty()) ctx.Error("/", "the file holds no object template");
        // The rollback comes before the failure is recorded, so the path is never both loaded and
        // failed.
        scope.Rollback();
        Fail(path, ctx.errors);
        r.status = Status::Failed;
        r.message = fmt::format("template '{}' has errors", path);
        r.fileHasErrors = true;
        return r;
    }
    entry->ready = true;
    r.status = Status::Ok;
    r.object = entry->root.get();
    return r;
}

// ---- AssetDatabase ----

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot)
    : impl_(std::make_unique<Impl>(*this, std::move(contentRoot))) {}

// Defined here, where Impl is a complete type, as the owning pointer needs to destroy it.
AssetDatabase::~AssetDatabase() = default;

// Null when there is no current engine.
AssetDatabase* AssetDatabase::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AssetDatabase>() : nullptr;
}

const std::filesystem::path& AssetDatabase::root() const {
    return impl_->root;
}

namespace {

// Adds to the caller's list without clearing it. For a file that failed to load it copies the
// errors recorded for that file; other refusals, such as a bad path or a missing file, become one
// entry.
void AppendFailure(AssetDatabase::Impl& impl, const AssetDatabase::Impl::Result& r, std::string_view what,
                   ContentErrors* errors) {
    if (!errors) return;
    if (r.status == AssetDatabase::Impl::Status::Failed) {
        auto it = impl.failed.find(r.path);
        if (it != impl.failed.end()) {
            errors->insert(errors->end(), it->second.begin(), it->second.end());
            return;
        }
    }
    errors->push_back(
        {r.path.empty() ? std::string("(path)") : r.path, "/", content::DescribeFailure(r, what)});
}

}  // namespace

DataAsset* AssetDatabase::LoadAsset(std::string_view path, ContentErrors* errors) {
    auto r = impl_->Asset(path);
    // The cast holds because Asset lets only asset paths through and takes the object from an
    // asset entry.
    if (r.status == Impl::Status::Ok) return static_cast<DataAsset*>(r.object);
    AppendFailure(*impl_, r, "asset", errors);
    return nullptr;
}

GameObject* AssetDatabase::LoadTemplate(std::string_view path, ContentErrors* errors) {
    auto r = impl_->Template(path);
    if (r.status == Impl::Status::Ok) return static_cast<GameObject*>(r.object);
    AppendFailure(*impl_, r, "template", errors);
    return nullptr;
}

// Looks only among registered templates and never loads one. A template that is still reading its
// fields is found as well, since its ids are stored before that.
Object* AssetDatabase::FindInTemplate(std::string_view path, std::int64_t localId) const {
    NormalizedPath n = NormalizeContentPath(path);
    if (!n.ok()) return nullptr;
    const Impl::TemplateEntry* e = impl_->FindTemplate(n.path);
    if (!e) return nullptr;
    auto it = e->ids.find(localId);
    return it == e->ids.end() ? nullptr : Object::Resolve(it->second);
}

// Resolves a reference to a template object on first use and caches the handle. A failure sets
// ref.failed, so later calls return null at once and the error is not reported each time.
Object* AssetDatabase::ResolveDeferred(DeferredTemplateRef& ref, const RefTarget& target) {
    if (Object* o = Object::Resolve(ref.resolved)) return o;
    if (ref.failed || ref.path.empty()) return nullptr;
    auto report = [&](std::string at, std::string message) {
        impl_->Report({{ref.path, std::move(at), std::move(message)}});
        ref.failed = true;
        return nullptr;
    };
    auto r = impl_->Template(ref.path);
    if (r.status != Impl::Status::Ok) {
        // A file with errors has reported them when it failed.
        if (r.fileHasErrors || r.status == Impl::Status::Failed) {
            ref.failed = true;
            return nullptr;
        }
        return report("/", content::DescribeFailure(r, "template"));
    }
    // Uses the normalized path from the result, the key the template is registered under.
    Object* found = FindInTemplate(r.path, ref.id);
    if (!found) return report("/", fmt::format("template '{}' has no object with id {}", r.path, ref.id));
    Object* fitting = content::AdaptToTarget(found, target);
    if (!fitting)
        return report("/",
                      fmt::format("the object with id {} is a {} where a {} is expected", ref.id,
                                  content::TypeNameOf(typeid(*found)), content::TypeNameOf(*target.type)));
    // A handle is stored, not a pointer, so each later call resolves it anew; when that yields
    // nothing, the template is looked up again.
    ref.resolved = fitting->handle();
    return fitting;
}

// Knows only assets and template roots. An object deeper inside a template gives an empty string.
std::string AssetDatabase::PathOf(const Object& object) const {
    for (const auto& a : impl_->assets)
        if (a->asset.get() == &object) return a->path;
    for (const auto& t : impl_->templates)
        if (t->root.get() == &object) return t->path;
    return {};
}

// Climbs to the topmost parent first, so children of a template count too.
bool AssetDatabase::IsTemplateObject(const GameObject& object) const {
    const GameObject* top = &object;
    while (top->parentObject()) top = top->parentObject();
    for (const auto& t : impl_->templates)
        if (t->root.get() == top) return true;
    return false;
}

std::size_t AssetDatabase::assetCount() const {
    return impl_->assets.size();
}
std::size_t AssetDatabase::templateCount() const {
    return impl_->templates.size();
}

// Reads the recorded failures without loading anything. The list is also empty for a bad path, a
// file not yet requested and one that could not be read.
ContentErrors AssetDatabase::FailureOf(std::string_view path) const {
    NormalizedPath n = NormalizeContentPath(path);
    if (!n.ok()) return {};
    auto it = impl_->failed.find(n.path);
    return it == impl_->failed.end() ? ContentErrors{} : it->second;
}

// An empty function silences reporting; failures are still recorded.
void AssetDatabase::SetErrorReporter(std::function<void(const ContentError&)> reporter) {
    impl_->reporter = std::move(reporter);
}

// Turning this on starts nothing by itself; waiting assets start when the next outermost load
// ends.
void AssetDatabase::activateAssets(bool value) {
    impl_->activate = value;
}

void AssetDatabase::followDeferredRefs(bool value) {
    impl_->followDeferred = value;
}

// Removes the asset from the database without calling its end hooks; an asset it does not hold is
// ignored. The path becomes unknown again, so a later request loads a new object from the file.
void AssetDatabase::ReleaseAsset(DataAsset& asset) {
    auto& list = impl_->assets;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->asset.get() == &asset; });
    if (it == list.end()) return;
    impl_->assetByPath.erase((*it)->path);
    list.erase(it);
}

}  // namespace platform
