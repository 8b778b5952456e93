/*
 * Checks the content files below a directory and prints their problems, and describes the content
 * format as one JSON Schema. RunValidate registers the core types, makes sure an engine exists,
 * loads the files in path order through one AssetDatabase and gathers the problems in a single
 * list; it then separates root causes from errors that only follow from them. WriteSchema shares
 * the first two steps, then runs the Serialize visit of freshly made objects against a schema
 * archive and assembles the definitions into a document. Both need the game's types registered
 * beforehand, since types are looked up in the global registry.
 */
#include "platform/content/ContentTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "platform/content/AssetDatabase.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentPath.h"
#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/SceneBuilder.h"
#include "platform/content/internal/SchemaArchive.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

using content::Json;

// Tools run without a game; objects still want an engine to exist.
struct ToolEngine {
    // The clock stands before the engine because members are destroyed in reverse order: the
    // engine is given its address and has to go first.
    ManualClock clock;
    std::optional<Engine> engine;
    ToolEngine() {
        if (!Engine::Current()) engine.emplace(&clock);
    }
};

// The files below `root`, sorted. Something that is named like a content file but is no regular file (a
// directory, a FIFO, a link loop) is reported in `errors` rather than skipped or read.
std::vector<std::string> ContentFiles(const std::filesystem::path& root, ContentErrors& errors) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // Walked by hand: the library's recursive walk ends at the first entry it cannot examine (a link
    // loop), which would hide every file after it. Linked directories are not entered.
    std::vector<fs::path> dirs{root};
    // Directories wait on a stack, so the visiting order is not alphabetical; the sort at the end
    // makes the order, and with it the error output, repeatable.
    while (!dirs.empty()) {
        const fs::path dir = std::move(dirs.back());
        dirs.pop_back();
        std::error_code ec;
        for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code linkEc;
            const bool isLink = fs::is_symlink(it->symlink_status(linkEc));
            // A real directory is entered here only if its own name does not look like a content
            // file. One called Boot.scene.json falls through to the report below instead.
            if (!isLink && it->is_directory(linkEc) &&
                KindOfPath(p.filename().string()) == ContentKind::Unknown) {
                dirs.push_back(p);
                continue;
            }
            const std::string path = p.lexically_relative(root).generic_string();
            // Links are followed here, so a link to a regular file is listed like the file itself,
            // while a link to a directory gets a reason and, unless it is named like content, is
            // passed over in silence.
            const std::string why = DescribeNotAFile(p);
            if (why.empty()) {
                files.push_back(path);
            } else if (KindOfPath(path) != ContentKind::Unknown) {
                errors.push_back(
                    {path, "/", fmt::format("this {} cannot be read: {}", KindName(KindOfPath(path)), why)});
            } else if (!isLink && it->is_directory(linkEc)) {
                // Reached when the bare file name looks like content but the path below the root
                // does not; such a directory is still walked.
                dirs.push_back(p);
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One line per failed file that others use: where its failure made them fail too.
void PrintFollowOns(const std::map<std::string, std::vector<const ContentError*>>& byCause,
                    std::ostream& out) {
    for (const auto& [cause, places] : byCause) {
        out << fmt::format("{}: its errors also fail {} place{}:", cause, places.size(),
                           places.size() == 1 ? "" : "s");
        // Errors of one file share a single mention of its name, which works only because
        // RunValidate has sorted the places by file. Errors at /a and /b in X and at /c in Y print
        // as "X at /a, /b; Y at /c".
        const std::string* file = nullptr;
        for (const ContentError* e : places) {
            if (!file || *file != e->file) {
                out << (file ? "; " : " ") << e->file << " at " << e->path;
                file = &e->file;
            } else {
                out << ", " << e->path;
            }
        }
        out << '\n';
    }
}

bool IsSettingsFile(const std::string& path) {
    return path.rfind("settings/", 0) == 0;
}

}  // namespace

int RunValidate(const std::string& dir, std::ostream& out) {
    const std::filesystem::path root =
        dir.empty() ? std::filesystem::path("content") : std::filesystem::path(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        out << root.generic_string() << ": not a content directory\n";
        return 1;
    }
    RegisterCoreTypes(TypeRegistry::Global());
    ToolEngine tool;
    // The reporter below stores into this list, so it is declared before db and outlives it.
    ContentErrors errors;
    AssetDatabase db(root);
    db.activateAssets(false);
    db.followDeferredRefs(true);
    db.SetErrorReporter([&](const ContentError& e) { errors.push_back(e); });

    BuildList::Load(root, errors);
    // The build list is loaded by itself and counted as the first file; the loop skips it so that
    // it is not counted twice. A build list, two scenes and one asset give 4.
    std::size_t checked = 1;
    for (const std::string& path : ContentFiles(root, errors)) {
        switch (KindOfPath(path)) {
            case ContentKind::Asset:
                db.LoadAsset(path);
                break;
            case ContentKind::Template:
                db.LoadTemplate(path);
                break;
            case ContentKind::Scene:
                content::BuildScene(db.impl(), db.impl().Read(path));
                break;
            case ContentKind::BuildList:
                continue;
            case ContentKind::Unknown:
                if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0 &&
                    !IsSettingsFile(path))
                    errors.push_back({path, "/",
                                      "unknown kind of content file (expected *.scene.json, *.template.json "
                                      "or *.asset.json)"});
                continue;
        }
        ++checked;
    }

    // Root causes first, each once; errors that only follow from another file's failure are summed up
    // per failed file.
    std::vector<const ContentError*> roots;
    // These lists point into errors, which must not grow from here on.
    std::map<std::string, std::vector<const ContentError*>> followOns;
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const ContentError& e : errors) {
        // The cause is not part of the key: of two reports that agree in file, path and message,
        // the first one decides whether it counts as a root cause.
        if (!seen.emplace(e.file, e.path, e.message).second) continue;
        if (e.cause.empty())
            roots.push_back(&e);
        else
            followOns[e.cause].push_back(&e);
    }
    // If every error names a cause, all of them are promoted to roots; otherwise the run would end
    // with "content OK" and return 0 despite the errors.
    if (roots.empty()) {
        for (auto& [cause, places] : followOns) roots.insert(roots.end(), places.begin(), places.end());
        followOns.clear();
    }
    auto byFile = [](const ContentError* a, const ContentError* b) { return a->file < b->file; };
    // Stable sorting groups the errors by file and keeps the collected order within each file.
    std::stable_sort(roots.begin(), roots.end(), byFile);
    for (auto& [cause, places] : followOns) std::stable_sort(places.begin(), places.end(), byFile);

    std::set<std::string> badFiles;
    for (const ContentError* e : roots) {
        out << e->ToString() << '\n';
        badFiles.insert(e->file);
    }
    PrintFollowOns(followOns, out);
    if (roots.empty()) {
        out << fmt::format("content OK: {} file{} checked in {}\n", checked, checked == 1 ? "" : "s",
                           root.generic_string());
        return 0;
    }
    out << fmt::format("{} error{} in {} file{}\n", roots.size(), roots.size() == 1 ? "" : "s",
                       badFiles.size(), badFiles.size() == 1 ? "" : "s");
    return 1;
}

namespace {

Json DefRef(const std::string& def) {
    return Json{{"$ref", "#/$defs/" + def}};
}

// Gets the schema from the object's own Serialize visit, so a newly visited field shows up without
// a change here. Whatever was described before an exception stays in the schema.
Json DescribeFields(Object& object, content::SchemaDefs& defs) {
    Json schema;
    content::SchemaArchive archive(schema, defs);
    try {
        object.Serialize(archive);
    } catch (const std::exception&) {
        // A type whose visit cannot describe itself still gets an (open) entry.
        schema["additionalProperties"] = true;
    }
    return schema;
}

// JSON Schema does not allow an empty oneOf. With no variants the result is the schema false,
// which nothing matches: without registered components, only an empty components array is valid.
Json OneOf(std::vector<Json> variants) {
    if (variants.empty()) return Json(false);
    Json list = Json::array();
    for (auto& v : variants) list.push_back(std::move(v));
    return Json{{"oneOf", std::move(list)}};
}

}  // namespace

void WriteSchema(std::ostream& out) {
    RegisterCoreTypes(TypeRegistry::Global());
    ToolEngine tool;
    content::SchemaDefs defs;
    content::SchemaArchive::AddCommonDefs(defs);

    auto probe = GameObject::CreateDetached("probe");
    Json transform = DescribeFields(probe->transform(), defs);
    transform["properties"]["id"] = {{"type", "integer"}};
    defs["transform"] = transform;

    Json plain = DescribeFields(*probe, defs);
    plain["description"] = "a scene object";
    plain["properties"]["id"] = {{"type", "integer"}, {"description", "local id, unique in the file"}};
    plain["properties"]["transform"] = DefRef("transform");
    plain["properties"]["components"] = {{"type", "array"}, {"items", DefRef("component")}};
    plain["properties"]["children"] = {{"type", "array"}, {"items", DefRef("sceneObject")}};
    // Copied once the shared properties are in place, so an instance has everything a plain object
    // has, plus template and overrides.
    Json instance = plain;
    instance["description"] = "an instance of an object template, with field overrides";
    instance["properties"]["template"] = {{"type", "string"}, {"pattern", "\\.template\\.json$"}};
    Json override = {
        {"type", "object"},
        {"properties",
         {{"target", {{"type", "integer"}, {"description", "local id of an object of the template"}}},
          {"fields", {{"type", "object"}}}}},
        {"required", {"target"}},
        {"additionalProperties", false}};
    instance["properties"]["overrides"] = {{"type", "array"}, {"items", override}};
    instance["required"] = {"template"};
    defs["gameObject"] = plain;
    defs["templateInstance"] = instance;
    defs["sceneObject"] = OneOf({DefRef("gameObject"), DefRef("templateInstance")});

    std::vector<const TypeInfo*> types;
    for (const auto& t : TypeRegistry::Global().types()) types.push_back(t.get());
    // Sorted by name so that the output does not depend on the order of registration.
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->fullName < b->fullName; });
    std::vector<Json> components, assets;
    for (const TypeInfo* t : types) {
        // Transform is left out because an object has it under its own transform key, not in the
        // components array.
        if (t->isAbstract() || t->type == std::type_index(typeid(Transform))) continue;
        const bool isComponent = t->kind == TypeKind::Component || t->kind == TypeKind::Behaviour;
        if (!isComponent && t->kind != TypeKind::DataAsset) continue;
        std::unique_ptr<Object> made = t->factory();
        if (!made) continue;
        const std::string fieldsDef = "fields " + t->fullName;
        defs[fieldsDef] = DescribeFields(*made, defs);
        if (!t->menuPath.empty()) defs[fieldsDef]["description"] = t->menuPath;
        // Each variant pins type to one full name, so at most one alternative of the oneOf can
        // match. Only type is required; since unknown keys are refused, id, enabled and name have
        // to be listed where they are allowed.
        Json variant = {{"type", "object"}, {"additionalProperties", false}, {"required", {"type"}}};
        variant["properties"]["type"] = {{"const", t->fullName}};
        variant["properties"]["fields"] = DefRef(fieldsDef);
        if (isComponent) {
            variant["properties"]["id"] = {{"type", "integer"}};
            if (t->kind == TypeKind::Behaviour) variant["properties"]["enabled"] = {{"type", "boolean"}};
            components.push_back(std::move(variant));
        } else {
            variant["properties"]["name"] = {{"type", "string"}};
            assets.push_back(std::move(variant));
        }
    }
    defs["component"] = OneOf(std::move(components));
    defs["assetFile"] = OneOf(std::move(assets));
    // Nothing is required here, so an empty object is a valid scene file.
    defs["sceneFile"] = {{"type", "object"},
                         {"properties",
                          {{"name", {{"type", "string"}}},
                           {"objects", {{"type", "array"}, {"items", DefRef("sceneObject")}}}}},
                         {"additionalProperties", false}};
    defs["templateFile"] = {{"type", "object"},
                            {"properties", {{"root", DefRef("sceneObject")}}},
                            {"required", {"root"}},
                            {"additionalProperties", false}};
    defs["buildList"] = {
        {"type", "object"},
        {"properties",
         {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}, {"pattern", "\\.scene\\.json$"}}}}}}},
        {"required", {"scenes"}},
        {"additionalProperties", false}};

    Json doc = Json::object();
    doc["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    doc["title"] = "Dronestrike content";
    doc["description"] = "build.json, *.scene.json, *.template.json and *.asset.json files";
    doc["anyOf"] = {DefRef("sceneFile"), DefRef("templateFile"), DefRef("assetFile"), DefRef("buildList")};
    Json all = Json::object();
    for (auto& [name, schema] : defs) all[name] = std::move(schema);
    doc["$defs"] = std::move(all);
    out << doc.dump(2) << '\n';
}

}  // namespace platform
