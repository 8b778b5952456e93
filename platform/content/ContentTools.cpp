#include "platform/content/ContentTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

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
    ManualClock clock;
    std::optional<Engine> engine;
    ToolEngine() {
        if (!Engine::Current()) engine.emplace(&clock);
    }
};

std::vector<std::string> ContentFiles(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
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
    ContentErrors errors;
    AssetDatabase db(root);
    db.activateAssets(false);
    db.SetErrorReporter([&](const ContentError& e) { errors.push_back(e); });

    BuildList::Load(root, errors);
    std::size_t checked = 1;
    for (const std::string& path : ContentFiles(root)) {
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

    std::stable_sort(errors.begin(), errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
    std::set<std::string> badFiles;
    for (const ContentError& e : errors) {
        out << e.ToString() << '\n';
        badFiles.insert(e.file);
    }
    if (errors.empty()) {
        out << fmt::format("content OK: {} file{} checked in {}\n", checked, checked == 1 ? "" : "s",
                           root.generic_string());
        return 0;
    }
    out << fmt::format("{} error{} in {} file{}\n", errors.size(), errors.size() == 1 ? "" : "s",
                       badFiles.size(), badFiles.size() == 1 ? "" : "s");
    return 1;
}

namespace {

Json DefRef(const std::string& def) {
    return Json{{"$ref", "#/$defs/" + def}};
}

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
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->fullName < b->fullName; });
    std::vector<Json> components, assets;
    for (const TypeInfo* t : types) {
        if (t->isAbstract() || t->type == std::type_index(typeid(Transform))) continue;
        const bool isComponent = t->kind == TypeKind::Component || t->kind == TypeKind::Behaviour;
        if (!isComponent && t->kind != TypeKind::DataAsset) continue;
        std::unique_ptr<Object> made = t->factory();
        if (!made) continue;
        const std::string fieldsDef = "fields " + t->fullName;
        defs[fieldsDef] = DescribeFields(*made, defs);
        if (!t->menuPath.empty()) defs[fieldsDef]["description"] = t->menuPath;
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
