#pragma once
// Archive: the one visit of authored fields that serves loading, saving, cloning and schema export.
//
// Every engine object type writes one `void Serialize(Archive& ar)` that calls `ar.Field(name, value)`
// for each authored field in declared order (calling its base class's Serialize first). Concrete
// archives (JSON reader and writer, schema writer) live in the content module; this interface lives in
// core because every Object has a visit.
//
// Supported field types: bool, 32/64-bit integers, float, double, std::string, the math types, Color,
// enums (by name when EnumEntries() is declared for the enum, else by number), Ref<T>, deferred
// template references (TemplateRef<T>), structs with a member Serialize(Archive&), std::vector<T>,
// std::array<T, N>, and bindable events.
//
// A numeric field may carry the range it must lie in: `ar.Field("poolSize", size_, FieldRange{1, 10000})`.
// Loading refuses a stored value outside it as a content error and the schema shows it as minimum and
// maximum. It bounds every number of the field: the elements of a list, the components of a vector.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class BindableEventBase;

// The closed interval a numeric field's stored value must lie in; unbounded by default.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    bool bounded() const {
        return min > -std::numeric_limits<double>::infinity() ||
               max < std::numeric_limits<double>::infinity();
    }
    bool contains(double v) const { return v >= min && v <= max; }
    static FieldRange AtLeast(double lo) { return {lo, std::numeric_limits<double>::infinity()}; }
    static FieldRange AtMost(double hi) { return {-std::numeric_limits<double>::infinity(), hi}; }
};

// A field's name, the earlier names under which stored content may still carry it, and its range.
struct FieldInfo {
    std::string_view name;
    std::initializer_list<std::string_view> aliases = {};
    FieldRange range = {};
};

struct EnumEntry {
    std::string_view name;
    int value;
};

// The referenced type of a Ref<T> field: its type and a test that an object is a T.
struct RefTarget {
    const std::type_info* type;
    bool (*accepts)(const Object*);
};

// The target of a reference field to a T.
template <class T>
inline constexpr RefTarget kRefTargetOf{&typeid(T),
                                        [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};

// The stored form of a reference into a template file that is loaded only when it is first followed
// (platform/content's TemplateRef<T>): the template's content path and the local id of the object in
// it, stored as {"template": path, "ref": id}. `resolved` caches the object once it has been found.
struct DeferredTemplateRef {
    std::string path;
    std::int64_t id = 0;
    ObjectHandle resolved;
    bool failed = false;  // following it failed once (and said why); it is not tried again
};

class Archive {
public:
    enum class Mode { Read, Write, Describe };

    virtual ~Archive() = default;
    Mode mode() const { return mode_; }
    bool isReading() const { return mode_ == Mode::Read; }
    bool isWriting() const { return mode_ == Mode::Write; }
    bool isDescribing() const { return mode_ == Mode::Describe; }

    template <class T>
    void Field(std::string_view name, T& value) {
        VisitValue(*this, FieldInfo{name, {}}, value);
    }
    template <class T>
    void Field(std::string_view name, T& value, std::initializer_list<std::string_view> aliases) {
        VisitValue(*this, FieldInfo{name, aliases}, value);
    }
    template <class T>
    void Field(std::string_view name, T& value, FieldRange range) {
        VisitValue(*this, FieldInfo{name, {}, range}, value);
    }
    template <class T>
    void Field(std::string_view name, T& value, std::initializer_list<std::string_view> aliases,
               FieldRange range) {
        VisitValue(*this, FieldInfo{name, aliases, range}, value);
    }

    // ---- the primitive visits a concrete archive implements ----
    virtual void Visit(const FieldInfo& f, bool& v) = 0;
    virtual void Visit(const FieldInfo& f, std::int32_t& v) = 0;
    virtual void Visit(const FieldInfo& f, std::int64_t& v) = 0;
    virtual void Visit(const FieldInfo& f, std::uint32_t& v) = 0;
    virtual void Visit(const FieldInfo& f, float& v) = 0;
    virtual void Visit(const FieldInfo& f, double& v) = 0;
    virtual void Visit(const FieldInfo& f, std::string& v) = 0;
    // Fixed-size float tuples: vectors, quaternions (x, y, z, w) and colours (r, g, b, a).
    enum class Tuple { Vector2, Vector3, Vector4, Quaternion, Color };
    static constexpr std::size_t TupleSize(Tuple kind) {
        return kind == Tuple::Vector2 ? 2 : kind == Tuple::Vector3 ? 3 : 4;
    }
    virtual void VisitTuple(const FieldInfo& f, float* values, Tuple kind) = 0;
    // `value` holds the enum's underlying value; `entries` is empty for enums without names.
    virtual void VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry> entries,
                           const std::type_info& type) = 0;
    virtual void VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget& target) = 0;
    // By default a deferred reference is visited as the struct it is stored as; loaders that can check
    // it (the file exists, or the whole reference when content is validated) override this.
    virtual void VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef& ref, const RefTarget& target);
    virtual void VisitEvent(const FieldInfo& f, BindableEventBase& event) = 0;
    // A nested struct: returns false when reading and the field is absent (the struct keeps its values).
    virtual bool BeginStruct(const FieldInfo& f, const std::type_info& type) = 0;
    virtual void EndStruct() = 0;
    // A sequence: when reading, `size` receives the stored count (the caller resizes); when writing it
    // gives the count. Each element is then visited with an empty name. Returns false when absent.
    // `fixedSize` is true for std::array. When describing, one default element is visited.
    virtual bool BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) = 0;
    virtual void EndArray() = 0;

protected:
    explicit Archive(Mode mode) : mode_(mode) {}

private:
    Mode mode_;
};

// ---- enum names: declare `std::span<const EnumEntry> EnumEntries(MyEnum*)` next to the enum ----

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
    { EnumEntries(p) } -> std::convertible_to<std::span<const EnumEntry>>;
};

template <class T>
concept SerializableStruct = std::is_class_v<T> && requires(T& t, Archive& ar) {
    t.Serialize(ar);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
concept DeferredRefField = requires(T& t) {
    typename T::element_type;
    { t.deferred() } -> std::same_as<DeferredTemplateRef&>;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
void VisitValue(Archive& ar, const FieldInfo& f, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint32_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        ar.Visit(f, value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        ar.VisitTuple(f, &value.x, Archive::Tuple::Vector2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        ar.VisitTuple(f, &value.x, Archive::Tuple::Vector3);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        ar.VisitTuple(f, &value.x, Archive::Tuple::Vector4);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        float xyzw[4] = {value.x, value.y, value.z, value.w};
        ar.VisitTuple(f, xyzw, Archive::Tuple::Quaternion);
        value = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        ar.VisitTuple(f, &value.r, Archive::Tuple::Color);
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t raw = static_cast<std::int64_t>(value);
        if constexpr (NamedEnum<T>) {
            ar.VisitEnum(f, raw, EnumEntries(static_cast<T*>(nullptr)), typeid(T));
        } else {
            ar.VisitEnum(f, raw, {}, typeid(T));
        }
        value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        ObjectHandle h = value.handle();
        ar.VisitRef(f, h, kRefTargetOf<typename T::element_type>);
        value.setHandle(h);
    } else if constexpr (DeferredRefField<T>) {
        ar.VisitDeferredRef(f, value.deferred(), kRefTargetOf<typename T::element_type>);
    } else if constexpr (std::is_base_of_v<BindableEventBase, T>) {
        ar.VisitEvent(f, value);
    } else if constexpr (IsVector<T>::value) {
        std::size_t size = value.size();
        if (ar.isDescribing()) size = 1;
        if (!ar.BeginArray(f, size, false)) return;
        if (ar.isDescribing()) {
            typename T::value_type element{};
            VisitValue(ar, FieldInfo{{}, {}, f.range}, element);
        } else {
            if (ar.isReading()) value.resize(size);
            for (auto& element : value) VisitValue(ar, FieldInfo{{}, {}, f.range}, element);
        }
        ar.EndArray();
    } else if constexpr (IsStdArray<T>::value) {
        std::size_t size = value.size();
        if (!ar.BeginArray(f, size, true)) return;
        std::size_t n = ar.isDescribing() ? std::min<std::size_t>(1, value.size()) : value.size();
        for (std::size_t i = 0; i < n; ++i) VisitValue(ar, FieldInfo{{}, {}, f.range}, value[i]);
        ar.EndArray();
    } else if constexpr (SerializableStruct<T>) {
        if (!ar.BeginStruct(f, typeid(T))) return;
        value.Serialize(ar);
        ar.EndStruct();
    } else {
        static_assert(sizeof(T) == 0, "this field type has no visit: give it a Serialize(Archive&) member");
    }
}

inline void Archive::VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef& ref, const RefTarget&) {
    if (!BeginStruct(f, typeid(DeferredTemplateRef))) return;
    Visit(FieldInfo{"template"}, ref.path);
    Visit(FieldInfo{"ref"}, ref.id);
    EndStruct();
    if (isReading()) {
        ref.resolved = {};
        ref.failed = false;
    }
}

}  // namespace platform
