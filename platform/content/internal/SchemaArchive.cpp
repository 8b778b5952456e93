/*
 * Builds a JSON Schema from the same kind of visit that reads or writes an object, using the
 * declared fields rather than their values. Put stores each field's schema in the frame on top of
 * frames_, either as a named property or as the items of an array. Structs become entries in the
 * shared defs_ and are referred to by $ref, while arrays are described in place. Aliases are
 * copies of a finished schema, so they are added at once for most fields but at EndArray for
 * arrays.
 */
#include "platform/content/internal/SchemaArchive.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/internal/JsonReadArchive.h"
#include "platform/reflect/BindableEvent.h"

namespace platform::content {

namespace {

// With additionalProperties false, a key that is not listed is rejected, so every accepted name,
// aliases included, must be put in properties.
Json ObjectSchema() {
    Json s = Json::object();
    s["type"] = "object";
    s["properties"] = Json::object();
    s["additionalProperties"] = false;
    return s;
}

// A number schema with the field's range as minimum and maximum, narrowed to what the type holds.
// An integer field shows whole bounds.
Json Ranged(Json s, const FieldRange& range) {
    const bool integer = s["type"] == "integer";
    // Keeps the tighter of the bound already in the schema and the field's own. For an int32 field
    // with range 0.5 to 1e12, the minimum becomes 1, while the maximum stays 2147483647 because
    // that is below 1e12.
    auto put = [&](const char* key, double bound, bool lower) {
        // An infinite bound means no limit. It must not reach the integer cast below, where the
        // result would be undefined.
        if (std::isinf(bound)) return;
        if (s.contains(key)) {
            const double own = s[key].get<double>();
            if (lower ? own >= bound : own <= bound) return;
        }
        // Rounding goes inwards, up for the minimum and down for the maximum, so no whole number
        // outside the range is let in.
        if (integer)
            s[key] = static_cast<std::int64_t>(lower ? std::ceil(bound) : std::floor(bound));
        else
            s[key] = bound;
    };
    put("minimum", range.min, true);
    put("maximum", range.max, false);
    return s;
}

Json NumberArray(std::size_t n, const FieldRange& range = {}) {
    return Json{
        {"type", "array"}, {"items", Ranged({{"type", "number"}}, range)}, {"minItems", n}, {"maxItems", n}};
}

}  // namespace

SchemaArchive::SchemaArchive(Json& schema, SchemaDefs& defs) : Archive(Mode::Describe), defs_(defs) {
    // A schema that already has properties is kept and added to, so its earlier fields survive.
    if (!schema.is_object() || !schema.contains("properties")) schema = ObjectSchema();
    // The outermost frame fills no field, so it has no name, aliases or parent.
    frames_.push_back(Frame{&schema, false, {}, {}, nullptr});
}

void SchemaArchive::AddCommonDefs(SchemaDefs& defs) {
    Json local = ObjectSchema();
    local["properties"]["ref"] = {{"type", "integer"}, {"description", "local id of an object in this file"}};
    local["properties"]["inside"] = {{"type", "integer"},
                                     {"description", "local id inside the template instance named by ref"}};
    local["required"] = {"ref"};
    Json asset = ObjectSchema();
    asset["properties"]["asset"] = {{"type", "string"}, {"pattern", "\\.asset\\.json$"}};
    asset["required"] = {"asset"};
    Json tmpl = ObjectSchema();
    tmpl["properties"]["template"] = {{"type", "string"}, {"pattern", "\\.template\\.json$"}};
    tmpl["properties"]["ref"] = {{"type", "integer"},
                                 {"description", "local id inside the template (default: its root)"}};
    tmpl["required"] = {"template"};
    // oneOf needs exactly one form to match. The forms stay apart through their required keys and
    // the ban on extra ones: {"ref": 3} fits only the local form, and adding "template" to it
    // leaves only the template form.
    defs["reference"] = {{"oneOf", {Json{{"type", "null"}}, local, asset, tmpl}}};

    Json listener = ObjectSchema();
    listener["properties"]["target"] = {{"$ref", "#/$defs/reference"}};
    listener["properties"]["method"] = {{"type", "string"}};
    listener["properties"]["mode"] = {
        {"enum", {"passed", "void", "int", "float", "string", "bool", "object"}}};
    // An empty schema accepts any value, because the argument's type depends on the mode. It is
    // not required, as passed and void listeners have none.
    listener["properties"]["argument"] = Json::object();
    listener["required"] = {"target", "method"};
    defs["listener"] = listener;
}

// The property called name must be complete before this runs, since each alias gets a copy and
// later changes would not reach it. A field "speed" with alias "velocity" gives two equal
// properties, except that "velocity" is marked deprecated and its description is replaced.
void SchemaArchive::PutAliases(Json& properties, const std::string& name,
                               const std::vector<std::string>& aliases) {
    for (const std::string& alias : aliases) {
        Json copy = properties[name];
        copy["deprecated"] = true;
        copy["description"] = "earlier name of '" + name + "'";
        properties[alias] = std::move(copy);
    }
}

Json& SchemaArchive::Put(const FieldInfo& f, Json value) {
    Frame& top = frames_.back();
    // All elements of an array share one items schema, so a later element overwrites what an
    // earlier one put there, and the field's name is not used.
    if (top.array) {
        (*top.schema)["items"] = std::move(value);
        return (*top.schema)["items"];
    }
    Json& properties = (*top.schema)["properties"];
    const std::string name(f.name);
    properties[name] = std::move(value);
    return properties[name];
}

void SchemaArchive::Visit(const FieldInfo& f, bool&) {
    Put(f, {{"type", "boolean"}});
    // Inside an array there is no property name that an alias could stand for.
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

// SCHEMA holds the limits of the C++ type, which Ranged then narrows by the field's range. Callers
// wrap it in parentheses because the preprocessor would otherwise split it at the commas within
// the braces.
#define DS_SCHEMA_SCALAR(T, SCHEMA)                                                 \
    void SchemaArchive::Visit(const FieldInfo& f, T&) {                             \
        Put(f, Ranged(SCHEMA, f.range));                                            \
        if (!frames_.back().array)                                                  \
            PutAliases((*frames_.back().schema)["properties"], std::string(f.name), \
                       {f.aliases.begin(), f.aliases.end()});                       \
    }
// The 32-bit types state their limits here. The other types state none, so their bounds come from
// the field's range alone.
DS_SCHEMA_SCALAR(std::int32_t, (Json{{"type", "integer"},
                                     {"minimum", std::numeric_limits<std::int32_t>::min()},
                                     {"maximum", std::numeric_limits<std::int32_t>::max()}}))
DS_SCHEMA_SCALAR(std::int64_t, (Json{{"type", "integer"}}))
DS_SCHEMA_SCALAR(std::uint32_t, (Json{{"type", "integer"},
                                      {"minimum", 0},
                                      {"maximum", std::numeric_limits<std::uint32_t>::max()}}))
DS_SCHEMA_SCALAR(float, (Json{{"type", "number"}}))
DS_SCHEMA_SCALAR(double, (Json{{"type", "number"}}))
#undef DS_SCHEMA_SCALAR

void SchemaArchive::Visit(const FieldInfo& f, std::string&) {
    Put(f, {{"type", "string"}});
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

void SchemaArchive::VisitTuple(const FieldInfo& f, float*, Tuple kind) {
    Json s;
    switch (kind) {
        case Tuple::Vector2:
            s = NumberArray(2, f.range);
            break;
        case Tuple::Vector3:
            s = NumberArray(3, f.range);
            break;
        case Tuple::Vector4:
            s = NumberArray(4, f.range);
            break;
        case Tuple::Color:
            // A colour may leave out its fourth number, so three or four items are accepted.
            s = {{"type", "array"},
                 {"items", Ranged({{"type", "number"}}, f.range)},
                 {"minItems", 3},
                 {"maxItems", 4}};
            break;
        case Tuple::Quaternion: {
            // A rotation is either four numbers or {"euler": [x, y, z]}. The field's range limits
            // the four numbers but not the angles.
            Json euler = ObjectSchema();
            euler["properties"]["euler"] = NumberArray(3);
            euler["required"] = {"euler"};
            s = {{"oneOf", {NumberArray(4, f.range), euler}}};
            break;
        }
    }
    Put(f, std::move(s));
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

void SchemaArchive::VisitEnum(const FieldInfo& f, std::int64_t&, std::span<const EnumEntry> entries,
                              const std::type_info& type) {
    Json s;
    // Without entries there are no names to offer, so any integer is accepted.
    if (entries.empty()) {
        s = {{"type", "integer"}};
    } else {
        Json names = Json::array(), values = Json::array();
        for (const EnumEntry& e : entries) {
            names.push_back(std::string(e.name));
            values.push_back(e.value);
        }
        // Either the name or the number of an entry is valid; strings and integers never match the
        // same branch.
        s = {{"oneOf", {Json{{"enum", names}}, Json{{"enum", values}}}}};
    }
    s["description"] = TypeNameOf(type);
    Put(f, std::move(s));
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

void SchemaArchive::VisitRef(const FieldInfo& f, ObjectHandle&, const RefTarget& target) {
    // The target type appears only in the description. The shared definition checks the form of a
    // reference, not what it points to.
    Put(f, {{"$ref", "#/$defs/reference"}, {"description", "reference to a " + TypeNameOf(*target.type)}});
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

void SchemaArchive::VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef&, const RefTarget& target) {
    Put(f, {{"$ref", "#/$defs/reference"},
            {"description",
             "template reference to a " + TypeNameOf(*target.type) + ", loaded when first followed"}});
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

// The schema is the same list of listeners for every event; the kind of value passed shows only in
// the description.
void SchemaArchive::VisitEvent(const FieldInfo& f, BindableEventBase& event) {
    Json s = {{"type", "array"}, {"items", {{"$ref", "#/$defs/listener"}}}};
    s["description"] = event.passedKind() == ArgKind::None
                           ? std::string("event without argument")
                           : "event passing " + std::string(ArgKindName(event.passedKind()));
    Put(f, std::move(s));
    if (!frames_.back().array)
        PutAliases((*frames_.back().schema)["properties"], std::string(f.name),
                   {f.aliases.begin(), f.aliases.end()});
}

bool SchemaArchive::BeginStruct(const FieldInfo& f, const std::type_info& type) {
    const std::string def = "struct " + TypeNameOf(type);
    Json& slot = Put(f, {{"$ref", "#/$defs/" + def}});
    Json* parentProperties = frames_.back().array ? nullptr : &(*frames_.back().schema)["properties"];
    // The $ref is already the field's whole schema, so aliases can be copied before the struct
    // itself is described.
    if (parentProperties)
        PutAliases(*parentProperties, std::string(f.name), {f.aliases.begin(), f.aliases.end()});
    (void)slot;
    // False tells the caller not to describe the fields again, and no frame is pushed, so
    // EndStruct must not follow. For a Node that holds a Node, the inner visit finds the
    // definition begun by the outer one and leaves just the $ref, which ends the recursion.
    if (defs_.count(def) || std::find(open_.begin(), open_.end(), def) != open_.end()) return false;
    Json& schema = defs_[def];  // std::map: stays put while other definitions are added
    schema = ObjectSchema();
    open_.push_back(def);
    frames_.push_back(Frame{&schema, false, {}, {}, nullptr});
    return true;
}

void SchemaArchive::EndStruct() {
    frames_.pop_back();
    open_.pop_back();
}

bool SchemaArchive::BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) {
    // The empty items schema accepts anything and stays if no element is visited.
    Json s = {{"type", "array"}, {"items", Json::object()}};
    // The current size becomes a rule only for arrays of fixed length; otherwise any length is
    // valid.
    if (fixedSize) {
        s["minItems"] = size;
        s["maxItems"] = size;
    }
    Json& slot = Put(f, std::move(s));
    // The name and aliases wait in the frame until EndArray, because the items are not described
    // yet. For an array within an array the parent pointer is null and no aliases are written.
    Frame frame{&slot,
                true,
                std::string(f.name),
                {f.aliases.begin(), f.aliases.end()},
                frames_.back().array ? nullptr : &(*frames_.back().schema)["properties"]};
    frames_.push_back(std::move(frame));
    return true;
}

void SchemaArchive::EndArray() {
    // The frame is moved out before the pop, since its name and aliases are still needed for the
    // copies.
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (frame.parentProperties) PutAliases(*frame.parentProperties, frame.name, frame.aliases);
}

}  // namespace platform::content
