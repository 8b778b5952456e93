/*
 * Turns the reference objects written in a content file into live objects. Resolve picks one of
 * three forms (asset, template or local id) and looks it up in the asset database or in the id
 * tables of the shared LoadContext. HierarchyBuilder fills those tables in its create pass, so
 * local ids can be resolved only after that pass. CheckDeferred handles a template reference held
 * as a path and an id, either following it through Resolve or checking only that the file is
 * there.
 */
#include "platform/content/internal/LoadContext.h"

#include <fmt/format.h>

namespace platform::content {

std::string DescribeFailure(const AssetDatabase::Impl::Result& r, std::string_view what) {
    using S = AssetDatabase::Impl::Status;
    switch (r.status) {
        case S::Ok:
            return {};
        case S::BadPath:
            return r.message;
        case S::Missing:
            // An empty message and the plain not-found message give the same sentence, such as
            // "template 'a' does not exist"; another message is kept as the reason the file cannot
            // be read.
            if (r.message.empty() || r.message == "the file does not exist")
                return fmt::format("{} '{}' does not exist", what, r.path);
            return fmt::format("{} '{}' cannot be read: {}", what, r.path, r.message);
        case S::WrongKind:
            return r.message;
        case S::Failed:
            return r.message.empty() ? fmt::format("{} '{}' failed to load", what, r.path) : r.message;
    }
    return {};
}

// Null means the reference did not resolve. An error is added unless the id is in brokenIds, whose
// object has already had its own error.
Object* FileRefResolver::Resolve(const Json& v, const std::string& path, ContentErrors& errors) {
    auto error = [&](const std::string& at, std::string message) {
        errors.push_back({ctx_.file, at, std::move(message)});
        return nullptr;
    };
    // The last field of the error carries the path of the other file when that file has errors of
    // its own, and is empty otherwise.
    auto followOn = [&](const AssetDatabase::Impl::Result& r, std::string_view what, const std::string& at) {
        errors.push_back({ctx_.file, at, DescribeFailure(r, what), r.fileHasErrors ? r.path : std::string()});
        return nullptr;
    };
    const bool hasRef = v.contains("ref"), hasAsset = v.contains("asset"),
               hasTemplate = v.contains("template");
    // Unknown keys are refused before a form is chosen, so a misspelt key is named itself instead
    // of showing up as a missing one.
    for (const auto& [key, value] : v.items()) {
        if (key != "ref" && key != "asset" && key != "template" && key != "inside")
            return error(ChildPath(path, key), fmt::format("unknown field '{}' in a reference", key));
    }
    if (hasAsset) {
        if (hasRef || hasTemplate || v.contains("inside"))
            return error(path, "an asset reference has only \"asset\"");
        const Json& p = v["asset"];
        if (!p.is_string()) return error(ChildPath(path, "asset"), "expected a path, got " + KindOfJson(p));
        auto r = ctx_.db.Asset(p.get<std::string>());
        if (r.status != AssetDatabase::Impl::Status::Ok)
            return followOn(r, "asset", ChildPath(path, "asset"));
        return r.object;
    }
    // The id stays 0 when there is no "ref"; both paths below return before using it in that case.
    std::int64_t id = 0;
    if (hasRef && !ReadLocalId(v["ref"], id)) return error(ChildPath(path, "ref"), BadIdMessage(v["ref"]));
    if (hasTemplate) {
        if (v.contains("inside"))
            return error(ChildPath(path, "inside"), "a template reference has no \"inside\"");
        const Json& p = v["template"];
        if (!p.is_string())
            return error(ChildPath(path, "template"), "expected a path, got " + KindOfJson(p));
        auto r = ctx_.db.Template(p.get<std::string>());
        if (r.status != AssetDatabase::Impl::Status::Ok)
            return followOn(r, "template", ChildPath(path, "template"));
        // Without "ref" the template reference means the object the database returned; with it,
        // the id is looked up among the template's own ids, not this file's.
        if (!hasRef) return r.object;
        const auto* entry = ctx_.db.FindTemplate(r.path);
        auto it = entry->ids.find(id);
        Object* o = it == entry->ids.end() ? nullptr : Object::Resolve(it->second);
        if (!o)
            return error(ChildPath(path, "ref"),
                         fmt::format("template '{}' has no object with id {}", r.path, id));
        return o;
    }
    if (!hasRef)
        return error(
            path, R"(expected a reference: {"ref": id}, {"asset": path} or {"template": path, "ref": id})");
    // With {"ref": 5, "inside": 2}, 5 selects the instance's map and 2, an id from the template
    // file, selects the copy made for that instance. A plain {"ref": 5} gives the instance's root.
    if (v.contains("inside")) {
        std::int64_t inside = 0;
        if (!ReadLocalId(v["inside"], inside))
            return error(ChildPath(path, "inside"), BadIdMessage(v["inside"]));
        auto inst = ctx_.instances.find(id);
        if (inst == ctx_.instances.end() && ctx_.brokenIds.count(id)) return nullptr;
        if (inst == ctx_.instances.end())
            return error(ChildPath(path, "ref"),
                         fmt::format("no template instance with id {} in this file", id));
        auto it = inst->second.find(inside);
        Object* o = it == inst->second.end() ? nullptr : Object::Resolve(it->second);
        if (!o)
            return error(ChildPath(path, "inside"),
                         fmt::format("the template instance {} has no object with id {}", id, inside));
        return o;
    }
    auto it = ctx_.ids.find(id);
    Object* o = it == ctx_.ids.end() ? nullptr : Object::Resolve(it->second);
    // Checked only after the lookup fails, so an id that did get an object still resolves.
    if (!o && ctx_.brokenIds.count(id)) return nullptr;
    if (!o) return error(ChildPath(path, "ref"), fmt::format("no object with id {} in this file", id));
    return o;
}

// On success ref.path holds the path as AdmitPath returned it; ref.resolved is set only when the
// database follows deferred references.
bool FileRefResolver::CheckDeferred(DeferredTemplateRef& ref, const RefTarget& target,
                                    const std::string& path, ContentErrors& errors) {
    const std::string at = ChildPath(path, "template");
    AssetDatabase::Impl::Result r;
    if (!AssetDatabase::Impl::AdmitPath(ref.path, ContentKind::Template,
                                        "an object template file (*.template.json)", r)) {
        errors.push_back({ctx_.file, at, r.message});
        return false;
    }
    ref.path = r.path;
    if (ctx_.db.followDeferred) {
        // Rebuilt in the file's own form so that Resolve does the lookup and reports its errors,
        // which is why a null result adds none here.
        const Json whole = {{"template", ref.path}, {"ref", ref.id}};
        Object* found = Resolve(whole, path, errors);
        if (!found) return false;
        Object* fitting = AdaptToTarget(found, target);
        if (!fitting) {
            errors.push_back({ctx_.file, path,
                              fmt::format("the reference names a {} where a {} is expected",
                                          TypeNameOf(typeid(*found)), TypeNameOf(*target.type))});
            return false;
        }
        // The handle is that of the adapted object, which is the one that fits the target type.
        ref.resolved = fitting->handle();
        return true;
    }
    // A template already known to the database needs no look at the disk. In this mode the id is
    // not checked, only the file.
    if (ctx_.db.templateByPath.count(r.path) || ctx_.db.prefetched.count(r.path)) return true;
    if (!ContentFileExists(ctx_.db.root, r.path)) {
        errors.push_back({ctx_.file, at, fmt::format("template '{}' does not exist", r.path)});
        return false;
    }
    return true;
}

}  // namespace platform::content
