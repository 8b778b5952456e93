/*
 * Turns a live scene, object hierarchy or data asset into JSON text in the content file format.
 * Scenes and templates take two passes over the same hierarchy: AssignIds numbers the objects and
 * components, then WriteObject emits the JSON and has the same FileEncoder turn references into
 * ids or paths. The passes must run in this order, because a reference may point forward to an
 * object that has not been written yet. Problems in a hierarchy are collected in the result's
 * errors while writing goes on, so there can be text even when ok() is false.
 */
#include "platform/content/ContentWriter.h"

#include <fmt/format.h>

#include <unordered_map>

#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/Cloner.h"
#include "platform/content/internal/JsonWriteArchive.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

using content::HandleKey;
using content::Json;

namespace {

// One encoder serves one output file: ids start at 1 and are unique across all roots it numbers.
// It keeps references to the database and the error list, which both have to outlive it.
class FileEncoder final : public content::RefEncoder {
public:
    FileEncoder(const AssetDatabase& db, std::string file, ContentErrors& errors)
        : db_(db.impl()), file_(std::move(file)), errors_(errors) {}

    std::int64_t Assign(const Object& o) {
        std::int64_t id = next_++;
        ids_[HandleKey(o.handle())] = id;
        return id;
    }
    // Throws std::out_of_range for an object that was not numbered first.
    std::int64_t IdOf(const Object& o) const { return ids_.at(HandleKey(o.handle())); }

    // Local ids are tried first, so a template that is written back refers to its own objects by
    // ref and not through the database. A template's root is tested before its id table and is
    // stored by path alone, without a ref.
    Json Encode(const Object& o) override {
        if (auto it = ids_.find(HandleKey(o.handle())); it != ids_.end()) return Json{{"ref", it->second}};
        for (const auto& a : db_.assets)
            if (a->asset.get() == &o) return Json{{"asset", a->path}};
        for (const auto& t : db_.templates) {
            if (t->root.get() == &o) return Json{{"template", t->path}};
            for (const auto& [id, handle] : t->ids)
                if (handle == o.handle()) return Json{{"template", t->path}, {"ref", id}};
        }
        // A component of a template object that has no id of its own was reached through its object
        // (a reference to an object fills a component field with that object's first fitting
        // component), so it is stored the same way.
        if (auto* c = dynamic_cast<const Component*>(&o)) {
            const GameObject& owner = c->gameObject();
            for (const auto& t : db_.templates) {
                if (t->root.get() == &owner) return Json{{"template", t->path}};
                for (const auto& [id, handle] : t->ids)
                    if (handle == owner.handle()) return Json{{"template", t->path}, {"ref", id}};
            }
        }
        errors_.push_back({file_, "/",
                           fmt::format("a reference to {} '{}' cannot be stored: it is not part of this "
                                       "file, a data asset or a template",
                                       o.TypeName(), o.name())});
        return nullptr;
    }

private:
    const AssetDatabase::Impl& db_;
    std::string file_;
    ContentErrors& errors_;
    std::unordered_map<std::uint64_t, std::int64_t> ids_;
    std::int64_t next_ = 1;
};

// Numbers an object, then its components, then each child's subtree. A root with a Transform and
// one more component takes 1 to 3; its first child becomes 4.
void AssignIds(const GameObject& g, FileEncoder& enc) {
    enc.Assign(g);
    for (std::size_t i = 0; i < g.componentCount(); ++i) enc.Assign(g.componentAt(i));
    for (std::size_t i = 0; i < g.childCount(); ++i) AssignIds(g.childAt(i), enc);
}

Json WriteObject(const GameObject& g, FileEncoder& enc, const std::string& file, ContentErrors& errors) {
    Json node = Json::object();
    node["id"] = enc.IdOf(g);
    {
        content::JsonWriteArchive w(node, enc);
        const_cast<GameObject&>(g).Serialize(w);
    }
    Json transform = Json::object();
    transform["id"] = enc.IdOf(g.transform());
    {
        content::JsonWriteArchive w(transform, enc);
        g.transform().Serialize(w);
    }
    node["transform"] = std::move(transform);
    Json components = Json::array();
    for (std::size_t i = 0; i < g.componentCount(); ++i) {
        Component& c = g.componentAt(i);
        // The Transform is in the component list too, but already stands under its own key.
        if (&c == &g.transform()) continue;
        const TypeInfo* info = TypeRegistry::Global().TypeOf(c);
        if (!info) {
            errors.push_back(
                {file, "/",
                 fmt::format("the component {} on '{}' has no registered type", c.TypeName(), g.path())});
            continue;
        }
        Json comp = Json::object();
        comp["id"] = enc.IdOf(c);
        comp["type"] = info->fullName;
        // The enabled flag is stored beside the fields and only for behaviours, matching what
        // WriteSchema allows.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) comp["enabled"] = b->enabled();
        Json fields = Json::object();
        content::JsonWriteArchive w(fields, enc);
        c.Serialize(w);
        comp["fields"] = std::move(fields);
        components.push_back(std::move(comp));
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < g.childCount(); ++i)
        children.push_back(WriteObject(g.childAt(i), enc, file, errors));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

WrittenFile WriteSceneFile(const Scene& scene, const AssetDatabase& db, const std::string& fileName) {
    WrittenFile out;
    FileEncoder enc(db, fileName, out.errors);
    // All roots are numbered before the first is written, so a reference from one root to a later
    // one finds its id.
    for (std::size_t i = 0; i < scene.rootCount(); ++i) AssignIds(scene.rootAt(i), enc);
    Json doc = Json::object();
    doc["name"] = scene.name();
    Json objects = Json::array();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        objects.push_back(WriteObject(scene.rootAt(i), enc, fileName, out.errors));
    doc["objects"] = std::move(objects);
    out.text = doc.dump(2) + "\n";
    return out;
}

WrittenFile WriteTemplateFile(const GameObject& root, const AssetDatabase& db, const std::string& fileName) {
    WrittenFile out;
    FileEncoder enc(db, fileName, out.errors);
    AssignIds(root, enc);
    Json doc = Json::object();
    doc["root"] = WriteObject(root, enc, fileName, out.errors);
    out.text = doc.dump(2) + "\n";
    return out;
}

WrittenFile WriteAssetFile(const DataAsset& asset, const AssetDatabase& db, const std::string& fileName) {
    WrittenFile out;
    // No ids are assigned for an asset, so its references resolve through the database only.
    FileEncoder enc(db, fileName, out.errors);
    const TypeInfo* info = TypeRegistry::Global().TypeOf(asset);
    // An asset file must name its type, so nothing is written and the text stays empty; an
    // unregistered component in a hierarchy is merely left out.
    if (!info) {
        out.errors.push_back(
            {fileName, "/", fmt::format("the data asset type {} is not registered", asset.TypeName())});
        return out;
    }
    Json doc = Json::object();
    doc["type"] = info->fullName;
    doc["name"] = asset.name();
    Json fields = Json::object();
    content::JsonWriteArchive w(fields, enc);
    const_cast<DataAsset&>(asset).Serialize(w);
    doc["fields"] = std::move(fields);
    out.text = doc.dump(2) + "\n";
    return out;
}

}  // namespace platform
