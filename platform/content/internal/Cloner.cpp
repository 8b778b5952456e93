/*
 * Copies a hierarchy of game objects, or one data asset, in two passes. The first creates the new
 * objects and records which copy belongs to which original; the second writes out each original's
 * fields and reads them into its copy. The order matters: a field may refer to an object that
 * comes later in the hierarchy, and its copy must already be in the map when the reference is
 * translated. Errors are collected along the way and do not stop the copy of a hierarchy.
 */
#include "platform/content/internal/Cloner.h"

#include <fmt/format.h>

#include "platform/content/internal/FieldTape.h"
#include "platform/content/internal/JsonReadArchive.h"
#include "platform/content/internal/JsonWriteArchive.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform::content {

namespace {

// A copy refers to objects by their live handles: {"object": [index, generation]}.
class HandleEncoder final : public RefEncoder {
public:
    Json Encode(const Object& o) override {
        return Json{{"object", Json::array({o.handle().index, o.handle().generation})}};
    }
};

// Turns the handles written by HandleEncoder back into objects, preferring the copy when there is
// one. For example, [5, 2] is index 5 of generation 2, looked up under the key 2 * 2^32 + 5 =
// 8589934597; without an entry the reference stays on the original object. The map is held by
// reference and must outlive the resolver.
class CopyResolver final : public RefResolver {
public:
    explicit CopyResolver(const std::unordered_map<std::uint64_t, ObjectHandle>& copies) : copies_(copies) {}
    Object* Resolve(const Json& v, const std::string&, ContentErrors&) override {
        const Json& h = v.at("object");
        ObjectHandle handle{h.at(0).get<std::uint32_t>(), h.at(1).get<std::uint32_t>()};
        auto it = copies_.find(HandleKey(handle));
        return Object::Resolve(it == copies_.end() ? handle : it->second);
    }

private:
    const std::unordered_map<std::uint64_t, ObjectHandle>& copies_;
};

struct Pair {
    Object* original;
    Object* copy;
};

// Objects are written through their non-const visit; writing leaves every field as it was. The tape
// copies almost every object; one whose visit does not replay the same way is copied through JSON.
void CopyFields(const std::vector<Pair>& pairs, const std::unordered_map<std::uint64_t, ObjectHandle>& copies,
                ContentErrors& errors) {
    FieldTape tape;
    for (const Pair& p : pairs) {
        // One tape serves all pairs, so the previous object's entries have to go first.
        tape.Clear();
        TapeWriter tapeWriter(tape);
        p.original->Serialize(tapeWriter);
        const std::size_t errorsBefore = errors.size();
        TapeReader tapeReader(tape, copies, errors);
        p.copy->Serialize(tapeReader);
        if (tapeReader.complete()) continue;
        // Drops the errors added by the abandoned replay. The JSON pass reads the whole object
        // again and could otherwise report the same problem twice.
        errors.resize(errorsBefore);

        HandleEncoder encoder;
        CopyResolver resolver(copies);
        Json fields = Json::object();
        JsonWriteArchive writer(fields, encoder);
        p.original->Serialize(writer);
        JsonReadArchive reader(fields, "(copy)", "/", errors, resolver);
        reader.IgnoreRanges();
        p.copy->Serialize(reader);
    }
}

// Works depth first: an object, its transform, its other components, then its children, which is
// also the order of `created`. Components and children already marked for destruction are left
// out; the mark is not checked on the root itself.
std::unique_ptr<GameObject> CopyStructure(const GameObject& src, CloneResult& out, std::vector<Pair>& pairs) {
    auto dst = GameObject::CreateDetached(src.name());
    dst->hideFlags(src.hideFlags());
    auto note = [&](const Object& original, Object& copy) {
        out.copies[HandleKey(original.handle())] = copy.handle();
        out.created.push_back(&copy);
        pairs.push_back({const_cast<Object*>(&original), &copy});
    };
    note(src, *dst);
    // The new object already has a transform, so the two are paired here and the loop below skips
    // it.
    note(src.transform(), dst->transform());
    const TypeRegistry& registry = TypeRegistry::Global();
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        const Component& c = src.componentAt(i);
        if (&c == &src.transform() || c.destroyRequested()) continue;
        const TypeInfo* info = registry.TypeOf(c);
        if (!info || !info->factory) {
            // The copy goes on without this component. It gets no entry in the map, so references
            // to it from copied objects still lead to the original.
            out.errors.push_back({src.path(), "/",
                                  fmt::format("a component of type '{}' cannot be copied: its type is "
                                              "not registered with a factory",
                                              c.TypeName())});
            continue;
        }
        std::unique_ptr<Object> made = info->factory();
        auto* component = dynamic_cast<Component*>(made.get());
        if (!component) continue;
        // Ownership moves over once the cast has succeeded; until then `made` deletes the object
        // on the way out.
        made.release();
        std::unique_ptr<Component> owned(component);
        component->hideFlags(c.hideFlags());
        Component& added = dst->AddComponent(std::move(owned), info->phases);
        if (auto* b = dynamic_cast<const Behaviour*>(&c))
            static_cast<Behaviour&>(added).enabled(b->enabled());
        note(c, added);
    }
    for (std::size_t i = 0; i < src.childCount(); ++i) {
        const GameObject& child = src.childAt(i);
        if (child.destroyRequested()) continue;
        dst->AddChild(CopyStructure(child, out, pairs));
    }
    return dst;
}

}  // namespace

// Null when the original was not part of the copied hierarchy or was left out of the copy.
Object* CloneResult::CopyOf(const Object& original) const {
    auto it = copies.find(HandleKey(original.handle()));
    return it == copies.end() ? nullptr : Object::Resolve(it->second);
}

CloneResult CloneHierarchy(const GameObject& original) {
    CloneResult out;
    std::vector<Pair> pairs;
    out.root = CopyStructure(original, out, pairs);
    CopyFields(pairs, out.copies, out.errors);
    return out;
}

std::unique_ptr<DataAsset> CloneAsset(const DataAsset& original, ContentErrors& errors) {
    const TypeInfo* info = TypeRegistry::Global().TypeOf(original);
    if (!info || !info->factory) {
        errors.push_back({original.name(), "/",
                          fmt::format("a data asset of type '{}' cannot be copied: its type is "
                                      "not registered with a factory",
                                      original.TypeName())});
        return nullptr;
    }
    std::unique_ptr<Object> made = info->factory();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) return nullptr;
    made.release();
    std::unique_ptr<DataAsset> copy(asset);
    copy->name(original.name());
    copy->hideFlags(original.hideFlags());
    // The single entry makes a reference from the asset to itself lead to the copy; references to
    // other objects are kept.
    std::unordered_map<std::uint64_t, ObjectHandle> copies{{HandleKey(original.handle()), copy->handle()}};
    CopyFields({{const_cast<DataAsset*>(&original), copy.get()}}, copies, errors);
    return copy;
}

}  // namespace platform::content
