/*
 * Builds scene objects from JSON nodes, recursing through children, and keeps the work for later
 * passes in lists. The create pass makes each object, notes its id in the LoadContext and queues
 * its JSON in pending_; ReadFields then plays that queue in order, and RunAfterLoad walks
 * ctx_.created. Both lists hold raw pointers, and the queue also points into the JSON document, so
 * the returned objects and the document must outlive the later passes. Most failures are recorded
 * and building goes on with the next node, so one load can report many errors.
 */
#include "platform/content/internal/HierarchyBuilder.h"

#include <fmt/format.h>

#include <array>
#include <exception>

#include "platform/content/internal/Cloner.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform::content {

namespace {

// Keys that the create pass handles itself. ReadFields passes the set that suits the node to the
// archive as structural keys, so a key newly read by the create pass has to be added here too.
constexpr std::array<std::string_view, 4> kObjectKeys{"id", "transform", "components", "children"};
constexpr std::array<std::string_view, 6> kInstanceKeys{"id",         "template", "transform",
                                                        "components", "children", "overrides"};
constexpr std::array<std::string_view, 1> kTransformKeys{"id"};

}  // namespace

// The id is optional, and an object without one simply cannot be named by a local reference.
// Objects, transforms and components share one id space, so a transform and a component may not
// both use id 7.
void HierarchyBuilder::RegisterId(const Json& node, const std::string& path, Object& object) {
    auto it = node.find("id");
    if (it == node.end()) return;
    std::int64_t id = 0;
    const std::string at = ChildPath(path, "id");
    if (!ReadLocalId(*it, id)) return ctx_.Error(at, BadIdMessage(*it));
    // emplace leaves an existing entry alone: on a duplicate the first object keeps the id, and
    // idPaths still holds the first place for the message.
    auto [pos, fresh] = ctx_.ids.emplace(id, object.handle());
    if (!fresh) return ctx_.Error(at, fmt::format("id {} is already used at {}", id, ctx_.idPaths[id]));
    ctx_.idPaths[id] = path;
}

// The presence of "template" alone decides between a placed instance and a plain object. The
// default name is used only for a plain object.
std::unique_ptr<GameObject> HierarchyBuilder::Create(const Json& node, const std::string& path,
                                                     std::string_view defaultName) {
    if (!node.is_object()) {
        ctx_.Error(path, "expected an object (a scene object), got " + KindOfJson(node));
        return nullptr;
    }
    if (!node.contains("template")) return CreatePlain(node, path, defaultName);
    std::unique_ptr<GameObject> instance = CreateInstance(node, path);
    if (!instance) {
        // Its error is reported; references to it would only repeat it.
        std::int64_t id = 0;
        // Resolve returns null without an error for ids in this set.
        if (auto it = node.find("id"); it != node.end() && ReadLocalId(*it, id)) ctx_.brokenIds.insert(id);
    }
    return instance;
}

// The object is queued before its transform, components and children, which puts parents ahead of
// their descendants in both pending_ and ctx_.created.
std::unique_ptr<GameObject> HierarchyBuilder::CreatePlain(const Json& node, const std::string& path,
                                                          std::string_view defaultName) {
    auto object = GameObject::CreateDetached(std::string(defaultName));
    RegisterId(node, path, *object);
    ctx_.created.push_back(object.get());
    // Moving the unique_ptr to the caller or into a parent does not move the object itself, so
    // this pointer stays valid.
    pending_.push_back({object.get(), &node, path, Kind::GameObjectNode});
    CreateTransform(*object, node, path);
    CreateComponents(*object, node, path);
    CreateChildren(*object, node, path);
    return object;
}

// No transform is made here: the object already has one, and the node only gives it an id and
// queues its fields.
void HierarchyBuilder::CreateTransform(GameObject& object, const Json& node, const std::string& path) {
    auto it = node.find("transform");
    if (it == node.end()) return;
    const std::string at = ChildPath(path, "transform");
    if (!it->is_object()) return ctx_.Error(at, "expected an object, got " + KindOfJson(*it));
    RegisterId(*it, at, object.transform());
    pending_.push_back({&object.transform(), &*it, at, Kind::TransformNode});
}

void HierarchyBuilder::CreateComponents(GameObject& object, const Json& node, const std::string& path) {
    auto it = node.find("components");
    if (it == node.end()) return;
    const std::string at = ChildPath(path, "components");
    if (!it->is_array()) return ctx_.Error(at, "expected an array of components, got " + KindOfJson(*it));
    for (std::size_t i = 0; i < it->size(); ++i) CreateComponent(object, (*it)[i], ChildPath(at, i));
}

void HierarchyBuilder::CreateChildren(GameObject& object, const Json& node, const std::string& path) {
    auto it = node.find("children");
    if (it == node.end()) return;
    const std::string at = ChildPath(path, "children");
    if (!it->is_array()) return ctx_.Error(at, "expected an array of scene objects, got " + KindOfJson(*it));
    for (std::size_t i = 0; i < it->size(); ++i) {
        // A child that cannot be made is left out and its siblings are still built. The child's
        // whole subtree is complete before it is attached.
        if (auto child = Create((*it)[i], ChildPath(at, i), "GameObject")) object.AddChild(std::move(child));
    }
}

// Checks run from the shape of the node to the registered type, and the component is attached only
// once all of them pass. Problems with "enabled" or "fields" come later and leave the component in
// place.
void HierarchyBuilder::CreateComponent(GameObject& object, const Json& node, const std::string& path) {
    if (!node.is_object()) return ctx_.Error(path, "expected a component object, got " + KindOfJson(node));
    // A component that cannot be made has its error; references to its id would only repeat it.
    auto fail = [&](const std::string& at, std::string message) {
        ctx_.Error(at, std::move(message));
        std::int64_t id = 0;
        if (auto it = node.find("id"); it != node.end() && ReadLocalId(*it, id)) ctx_.brokenIds.insert(id);
    };
    const Json* fields = nullptr;
    const Json* enabled = nullptr;
    const Json* type = nullptr;
    // An unknown key is reported but does not stop the component from being made, so its id
    // remains usable by references.
    for (const auto& [key, value] : node.items()) {
        if (key == "type")
            type = &value;
        else if (key == "fields")
            fields = &value;
        else if (key == "enabled")
            enabled = &value;
        else if (key != "id")
            ctx_.Error(ChildPath(path, key),
                       fmt::format("unknown field '{}' (a component has id, type, enabled and "
                                   "fields)",
                                   key));
    }
    if (!type) return fail(path, "a component needs a \"type\"");
    const std::string typePath = ChildPath(path, "type");
    if (!type->is_string()) return fail(typePath, "expected a type name, got " + KindOfJson(*type));
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Global().Find(name);
    if (!info) return fail(typePath, fmt::format("unknown type '{}'", name));
    // Tested before the kind, so that a Transform gets the advice on where to write its fields.
    if (info->type == std::type_index(typeid(Transform)))
        return fail(typePath,
                    "every scene object has a Transform already: write its fields under \"transform\"");
    if (info->kind != TypeKind::Component && info->kind != TypeKind::Behaviour)
        return fail(typePath, fmt::format("type '{}' is not a component", name));
    if (info->isAbstract()) return fail(typePath, fmt::format("type '{}' is abstract", name));
    std::unique_ptr<Object> made;
    try {
        made = info->factory();
    } catch (const std::exception& e) {
        return fail(typePath, fmt::format("making a '{}' failed: {}", name, e.what()));
    }
    // Ownership passes from `made` to `owned` only after the cast succeeds; on failure `made`
    // still owns the object and destroys it.
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return fail(typePath, fmt::format("type '{}' did not make a component", name));
    made.release();
    std::unique_ptr<Component> owned(component);
    Component& added = object.AddComponent(std::move(owned), info->phases);
    if (enabled) {
        // The object is detached here, so changing the flag runs no callbacks.
        auto* behaviour = dynamic_cast<Behaviour*>(&added);
        if (!enabled->is_boolean())
            ctx_.Error(ChildPath(path, "enabled"), "expected true or false, got " + KindOfJson(*enabled));
        else if (!behaviour)
            ctx_.Error(ChildPath(path, "enabled"), fmt::format("type '{}' has no enabled flag", name));
        else
            behaviour->enabled(enabled->get<bool>());
    }
    // Registered after the last call to `fail`, so a component that fails puts its id in brokenIds
    // and not in ids.
    RegisterId(node, path, added);
    ctx_.created.push_back(&added);
    // A component without "fields" is not queued and keeps the values its factory gave it.
    if (fields) {
        const std::string at = ChildPath(path, "fields");
        if (!fields->is_object())
            return ctx_.Error(at, "expected an object of fields, got " + KindOfJson(*fields));
        pending_.push_back({&added, fields, at, Kind::Fields});
    }
}

// Clones the template's hierarchy, then adds the node's own components and children on top and
// queues the overrides. Null is returned only before the clone is made; later errors are recorded
// and the instance is kept.
std::unique_ptr<GameObject> HierarchyBuilder::CreateInstance(const Json& node, const std::string& path) {
    const Json& t = node["template"];
    const std::string at = ChildPath(path, "template");
    if (!t.is_string()) {
        ctx_.Error(at, "expected a template path, got " + KindOfJson(t));
        return nullptr;
    }
    auto r = ctx_.db.Template(t.get<std::string>());
    if (r.status != AssetDatabase::Impl::Status::Ok) {
        ctx_.FailureOf(r, "template", at);
        return nullptr;
    }
    // A lookup can succeed while the template is still being built, which happens when its own
    // file leads back to it. Cloning it then would copy an unfinished hierarchy.
    if (!ctx_.db.TemplateReady(r.path)) {
        ctx_.Error(
            at, fmt::format(
                    "template '{}' places an instance of itself (directly or through the files it refers to)",
                    r.path));
        return nullptr;
    }
    const auto* entry = ctx_.db.FindTemplate(r.path);
    CloneResult clone = CloneHierarchy(*entry->root);
    // Clone errors are placed at this node's "template" key, since that is the spot in this file
    // that caused the copy.
    for (ContentError& e : clone.errors) ctx_.Error(at, e.message);
    std::unique_ptr<GameObject> object = std::move(clone.root);
    RegisterId(node, path, *object);
    std::int64_t instanceId = 0;
    // RegisterId has already reported an unreadable id, so here it only means that the instance
    // cannot be recorded for "inside" references.
    const bool hasId = node.contains("id") && ReadLocalId(node["id"], instanceId);
    AssetDatabase::Impl::IdMap ids;
    // Joins two maps: template id to original, and original to copy. If id 3 names an original
    // whose copy has handle H, then ids[3] becomes H. An original without a copy is left out and
    // later counts as an unknown id.
    for (const auto& [localId, original] : entry->ids) {
        auto it = clone.copies.find(HandleKey(original));
        if (it != clone.copies.end()) ids[localId] = it->second;
    }
    // The copies were not made by this builder, so they are added here for RunAfterLoad to reach
    // them.
    ctx_.created.insert(ctx_.created.end(), clone.created.begin(), clone.created.end());
    pending_.push_back({object.get(), &node, path, Kind::InstanceNode});
    CreateTransform(*object, node, path);
    CreateComponents(*object, node, path);
    CreateChildren(*object, node, path);
    // Queued after the instance node, so an override aimed at the instance's root is read after
    // the node's own fields.
    if (auto it = node.find("overrides"); it != node.end())
        CreateOverrides(*it, ChildPath(path, "overrides"), instanceId, hasId, ids, r.path);
    // The map is moved away, so this has to follow CreateOverrides, which still reads it.
    if (hasId) ctx_.instances[instanceId] = std::move(ids);
    return object;
}

// Each override is checked alone, and a bad one is skipped without affecting the rest. Targets are
// ids of the template file, looked up through `ids`, so the fields go to this instance's copy and
// the template stays unchanged.
void HierarchyBuilder::CreateOverrides(const Json& list, const std::string& path, std::int64_t, bool,
                                       const AssetDatabase::Impl::IdMap& ids,
                                       const std::string& templatePath) {
    if (!list.is_array()) return ctx_.Error(path, "expected an array of overrides, got " + KindOfJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        const std::string at = ChildPath(path, i);
        if (!o.is_object()) {
            ctx_.Error(at, "expected an override object, got " + KindOfJson(o));
            continue;
        }
        const Json* target = nullptr;
        const Json* fields = nullptr;
        for (const auto& [key, value] : o.items()) {
            if (key == "target")
                target = &value;
            else if (key == "fields")
                fields = &value;
            else
                ctx_.Error(ChildPath(at, key),
                           fmt::format("unknown field '{}' (an override has target and fields)", key));
        }
        std::int64_t id = 0;
        // A number that is no valid id, such as 1.5, gets the detailed id message; a missing
        // target or another kind of value gets the general one.
        if (!target || !ReadLocalId(*target, id)) {
            ctx_.Error(ChildPath(at, "target"),
                       target && target->is_number()
                           ? BadIdMessage(*target)
                           : "an override needs the integer id of an object of the template");
            continue;
        }
        auto it = ids.find(id);
        Object* object = it == ids.end() ? nullptr : Object::Resolve(it->second);
        if (!object) {
            ctx_.Error(ChildPath(at, "target"),
                       fmt::format("template '{}' has no object with id {}", templatePath, id));
            continue;
        }
        if (!fields) continue;
        if (!fields->is_object()) {
            ctx_.Error(ChildPath(at, "fields"), "expected an object of fields, got " + KindOfJson(*fields));
            continue;
        }
        pending_.push_back({object, fields, ChildPath(at, "fields"), Kind::Fields});
    }
}

// Must run after the whole file has been created, because references look in the finished id and
// instance tables. Entries are read in queue order, and one that fails does not stop the others.
void HierarchyBuilder::ReadFields() {
    for (const Pending& p : pending_) {
        std::span<const std::string_view> structural;
        switch (p.kind) {
            case Kind::GameObjectNode:
                structural = kObjectKeys;
                break;
            case Kind::InstanceNode:
                structural = kInstanceKeys;
                break;
            case Kind::TransformNode:
                structural = kTransformKeys;
                break;
            // These nodes hold nothing but fields, so the structural list stays empty.
            case Kind::Fields:
                break;
        }
        // The test is on the object and not on the kind of node, so an override of a GameObject is
        // checked too. Layer 31 passes; 32 or -1 is reported, and none of that entry's fields are
        // read.
        if (auto* g = dynamic_cast<GameObject*>(p.object)) {
            auto layer = p.node->find("layer");
            if (layer != p.node->end() && layer->is_number_integer()) {
                std::int64_t l = 0;
                if (ReadLocalId(*layer, l) && (l < 0 || l > 31)) {
                    ctx_.Error(ChildPath(p.path, "layer"),
                               fmt::format("layer {} is out of range (0 to 31)", l));
                    continue;
                }
            }
            (void)g;
        }
        JsonReadArchive archive(*p.node, ctx_.file, p.path, ctx_.errors, resolver_, structural);
        try {
            p.object->Serialize(archive);
        } catch (const std::exception& e) {
            ctx_.Error(p.path, fmt::format("reading the fields failed: {}", e.what()));
            continue;
        }
        // Skipped when Serialize throws, since the visit then stopped partway.
        archive.Finish();
    }
}

// An exception is recorded against the object's type and name, and the remaining objects still get
// their call. The path is "/" because ctx_.created keeps no paths.
void HierarchyBuilder::RunAfterLoad() {
    for (Object* o : ctx_.created) {
        try {
            o->OnAfterLoad();
        } catch (const std::exception& e) {
            ctx_.Error("/", fmt::format("the after-load step of {} '{}' failed: {}", o->TypeName(), o->name(),
                                        e.what()));
        }
    }
}

}  // namespace platform::content
