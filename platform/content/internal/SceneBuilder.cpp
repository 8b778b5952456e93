/*
 * Builds the detached root objects of a scene from its parsed JSON. Errors from parsing, the
 * top-level keys and the builder gather in one LoadContext, so a single run can report many of
 * them. That list decides the outcome: if it holds anything at the end, the roots are dropped and
 * the load scope is rolled back.
 */
#include "platform/content/internal/SceneBuilder.h"

#include <fmt/format.h>

#include "platform/content/ContentPath.h"
#include "platform/content/internal/HierarchyBuilder.h"

namespace platform::content {

BuiltScene BuildScene(AssetDatabase::Impl& db, const ParsedFile& file) {
    BuiltScene out;
    out.name = StemOf(file.path);
    LoadScope scope(db);
    LoadContext ctx(db, file.path);
    // Starting from the parse errors means that a file with any of these can't succeed, though its
    // objects are still built to find further errors.
    ctx.errors = file.errors;
    if (!file.readError.empty()) ctx.Error("/", file.readError);
    if (file.json) {
        const Json& doc = *file.json;
        const Json* objects = nullptr;
        if (!doc.is_object()) {
            ctx.Error("/", "a scene file holds one object: {\"objects\": [...]}");
        } else {
            for (const auto& [key, value] : doc.items()) {
                if (key == "objects") {
                    objects = &value;
                } else if (key == "name") {
                    if (value.is_string())
                        out.name = value.get<std::string>();
                    else
                        ctx.Error("/name", "expected a string, got " + KindOfJson(value));
                } else {
                    ctx.Error(ChildPath("/", key),
                              fmt::format("unknown field '{}' (a scene file has name and objects)", key));
                }
            }
        }
        HierarchyBuilder builder(ctx);
        if (objects && !objects->is_array()) {
            ctx.Error("/objects", "expected an array of scene objects, got " + KindOfJson(*objects));
        } else if (objects) {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                if (auto root = builder.Create((*objects)[i], ChildPath("/objects", i), "GameObject"))
                    out.roots.push_back(std::move(root));
            }
        }
        // Fields are read after the loop, once creation has been tried for every root.
        builder.ReadFields();
        if (ctx.errors.empty()) builder.RunAfterLoad();
    }
    // Checked again here because the after-load step may add errors too.
    if (!ctx.errors.empty()) {
        out.roots.clear();
        scope.Rollback();
        db.Report(ctx.errors);
        out.errors = std::move(ctx.errors);
    }
    return out;
}

}  // namespace platform::content
