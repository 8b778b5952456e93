#pragma once
// Private to the content module: the fast path of copying one object's fields into a fresh object of
// the same type. `TapeWriter` records the original's field visit as a flat list of values; `TapeReader`
// plays it back into the copy's visit. Both visits are the same type's Serialize, so they meet the same
// fields in the same order; each entry also keeps a hash of its field's name and its kind, and the
// reader gives up at the first entry that does not match what the copy asks for (a visit that depends
// on state it did not read first). The caller then copies that object through JSON instead, which
// matches fields by name.
//
// References are remapped as the JSON copy does: objects of the copied hierarchy to their copies,
// anything else kept, a destroyed object to null. Listeners are resolved again against their new
// targets.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/core/Archive.h"
#include "platform/reflect/BindableEvent.h"

namespace platform::content {

class FieldTape {
public:
    enum class Op : std::uint8_t {
        Bool,
        Int32,
        Int64,
        UInt32,
        Float,
        Double,
        String,
        Tuple,
        Enum,
        Ref,
        Event,
        BeginStruct,
        EndStruct,
        BeginArray,
        EndArray
    };
    struct Entry {
        Op op;
        std::uint8_t kind = 0;  // the tuple kind of a Tuple entry
        std::uint64_t name;     // hash of the field name
        union {
            bool b;
            std::int32_t i32;
            std::int64_t i64;
            std::uint32_t u32;
            float f;
            double d;
            float tuple[4];
            std::size_t index;  // into strings or events; the element count of an array
        };
        ObjectHandle handle;
    };

    void Clear();
    std::vector<Entry> entries;
    std::vector<std::string> strings;
    std::vector<std::vector<PersistentListener>> events;
};

class TapeWriter final : public Archive {
public:
    explicit TapeWriter(FieldTape& tape) : Archive(Mode::Write), tape_(tape) {}

    void Visit(const FieldInfo& f, bool& v) override;
    void Visit(const FieldInfo& f, std::int32_t& v) override;
    void Visit(const FieldInfo& f, std::int64_t& v) override;
    void Visit(const FieldInfo& f, std::uint32_t& v) override;
    void Visit(const FieldInfo& f, float& v) override;
    void Visit(const FieldInfo& f, double& v) override;
    void Visit(const FieldInfo& f, std::string& v) override;
    void VisitTuple(const FieldInfo& f, float* values, Tuple kind) override;
    void VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry> entries,
                   const std::type_info& type) override;
    void VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget& target) override;
    void VisitEvent(const FieldInfo& f, BindableEventBase& event) override;
    bool BeginStruct(const FieldInfo& f, const std::type_info& type) override;
    void EndStruct() override;
    bool BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) override;
    void EndArray() override;

private:
    FieldTape::Entry& Push(FieldTape::Op op, const FieldInfo& f);
    FieldTape& tape_;
};

class TapeReader final : public Archive {
public:
    // `copies` maps HandleKey(original) to the copy's handle.
    TapeReader(const FieldTape& tape, const std::unordered_map<std::uint64_t, ObjectHandle>& copies,
               ContentErrors& errors)
        : Archive(Mode::Read), tape_(tape), copies_(copies), errors_(errors) {}

    // True when the copy's visit met every entry, in order, and nothing else.
    bool complete() const { return !failed_ && next_ == tape_.entries.size(); }

    void Visit(const FieldInfo& f, bool& v) override;
    void Visit(const FieldInfo& f, std::int32_t& v) override;
    void Visit(const FieldInfo& f, std::int64_t& v) override;
    void Visit(const FieldInfo& f, std::uint32_t& v) override;
    void Visit(const FieldInfo& f, float& v) override;
    void Visit(const FieldInfo& f, double& v) override;
    void Visit(const FieldInfo& f, std::string& v) override;
    void VisitTuple(const FieldInfo& f, float* values, Tuple kind) override;
    void VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry> entries,
                   const std::type_info& type) override;
    void VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget& target) override;
    void VisitEvent(const FieldInfo& f, BindableEventBase& event) override;
    bool BeginStruct(const FieldInfo& f, const std::type_info& type) override;
    void EndStruct() override;
    bool BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) override;
    void EndArray() override;

private:
    // The next entry when it is `op` for field `f`; otherwise null, and the reader has failed.
    const FieldTape::Entry* Take(FieldTape::Op op, const FieldInfo& f);
    ObjectHandle Remap(ObjectHandle original) const;

    const FieldTape& tape_;
    const std::unordered_map<std::uint64_t, ObjectHandle>& copies_;
    ContentErrors& errors_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace platform::content
