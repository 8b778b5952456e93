/*
 * Turns the fields of one object into JSON as its Serialize visit calls in. Each visit asks Slot
 * for the place to write, and Slot looks at the top of frames_, a stack of the containers now
 * open. BeginStruct and BeginArray push a new container and the matching End call pops it, so the
 * calls must be balanced. While a child is open its parent does not grow, which keeps the stacked
 * pointers valid.
 */
#include "platform/content/internal/JsonWriteArchive.h"

#include "platform/reflect/BindableEvent.h"

namespace platform::content {

JsonWriteArchive::JsonWriteArchive(Json& object, RefEncoder& refs) : Archive(Mode::Write), refs_(refs) {
    // An object passed in keeps its other keys; any other value, null included, is replaced by an
    // empty object.
    if (!object.is_object()) object = Json::object();
    frames_.push_back(&object);
}

Json& JsonWriteArchive::Slot(const FieldInfo& f) {
    Json& top = *frames_.back();
    if (top.is_array()) {
        // Elements have no key, so the field's name is ignored and a null is appended for the
        // caller to overwrite.
        top.push_back(nullptr);
        return top.back();
    }
    return top[std::string(f.name)];
}

Json JsonWriteArchive::EncodeRef(ObjectHandle handle) {
    const Object* o = Object::Resolve(handle);
    return o ? refs_.Encode(*o) : Json(nullptr);
}

void JsonWriteArchive::Visit(const FieldInfo& f, bool& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, std::int32_t& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, std::int64_t& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, std::uint32_t& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, float& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, double& v) {
    Slot(f) = v;
}
void JsonWriteArchive::Visit(const FieldInfo& f, std::string& v) {
    Slot(f) = v;
}

void JsonWriteArchive::VisitTuple(const FieldInfo& f, float* values, Tuple kind) {
    const std::size_t n = TupleSize(kind);
    Json a = Json::array();
    for (std::size_t i = 0; i < n; ++i) a.push_back(values[i]);
    Slot(f) = std::move(a);
}

void JsonWriteArchive::VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry> entries,
                                 const std::type_info&) {
    // When two entries share a value, the name of the first is written. A value that no entry has
    // is kept as a plain number, so it is not lost.
    for (const EnumEntry& e : entries) {
        if (e.value == value) {
            Slot(f) = std::string(e.name);
            return;
        }
    }
    Slot(f) = value;
}

void JsonWriteArchive::VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget&) {
    Slot(f) = EncodeRef(handle);
}

void JsonWriteArchive::VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef& ref, const RefTarget&) {
    // The path and id are written as they stand, without the encoder and without loading the
    // template.
    if (ref.path.empty())
        Slot(f) = nullptr;
    else
        Slot(f) = Json{{"template", ref.path}, {"ref", ref.id}};
}

void JsonWriteArchive::VisitEvent(const FieldInfo& f, BindableEventBase& event) {
    Json list = Json::array();
    for (const PersistentListener& l : event.listeners()) {
        Json j = Json::object();
        j["target"] = EncodeRef(l.target.handle());
        j["method"] = l.method;
        j["mode"] = std::string(ListenerModeName(l.mode));
        // The argument's JSON type follows the mode; passed and void listeners get no "argument"
        // key.
        switch (l.mode) {
            case ListenerMode::Passed:
            case ListenerMode::Void:
                break;
            case ListenerMode::Int:
                j["argument"] = l.intArgument;
                break;
            case ListenerMode::Float:
                j["argument"] = l.floatArgument;
                break;
            case ListenerMode::String:
                j["argument"] = l.stringArgument;
                break;
            case ListenerMode::Bool:
                j["argument"] = l.boolArgument;
                break;
            case ListenerMode::Object:
                j["argument"] = EncodeRef(l.objectArgument.handle());
                break;
        }
        list.push_back(std::move(j));
    }
    Slot(f) = std::move(list);
}

bool JsonWriteArchive::BeginStruct(const FieldInfo& f, const std::type_info&) {
    Json& slot = Slot(f);
    slot = Json::object();
    frames_.push_back(&slot);
    return true;
}

void JsonWriteArchive::EndStruct() {
    frames_.pop_back();
}

bool JsonWriteArchive::BeginArray(const FieldInfo& f, std::size_t&, bool) {
    // The given size is not needed, since Slot appends one element per visit; with no visits the
    // result is an empty array.
    Json& slot = Slot(f);
    slot = Json::array();
    frames_.push_back(&slot);
    return true;
}

void JsonWriteArchive::EndArray() {
    frames_.pop_back();
}

}  // namespace platform::content
