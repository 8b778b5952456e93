/*
 * Records the fields an object visits as a flat list of entries and replays them into another
 * object. Strings and event listeners live in side lists, and their entries hold an index into
 * these. Replay works when the second visit asks for the same operations and names in the same
 * order; the first mismatch ends it for good, with the fields read so far already changed. The
 * caller therefore has to check complete() after the visit and copy the object another way if it
 * fails.
 */
#include "platform/content/internal/FieldTape.h"

#include "platform/content/internal/Cloner.h"

namespace platform::content {

namespace {

// Reduces a name to 64 bits so that an entry need not store its text; equal hashes are taken as
// equal names. The cast makes the result independent of whether char is signed, and the
// multiplication wraps around as unsigned arithmetic does.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ name.size();
}

}  // namespace

// The three lists are emptied together because entries index into the other two.
void FieldTape::Clear() {
    entries.clear();
    strings.clear();
    events.clear();
}

// ---- writer ----

FieldTape::Entry& TapeWriter::Push(FieldTape::Op op, const FieldInfo& f) {
    FieldTape::Entry& e = tape_.entries.emplace_back();
    e.op = op;
    e.name = NameHash(f.name);
    // Struct markers and EndArray store no value after this, so the entry still starts out
    // defined.
    e.i64 = 0;
    return e;
}

void TapeWriter::Visit(const FieldInfo& f, bool& v) {
    Push(FieldTape::Op::Bool, f).b = v;
}
void TapeWriter::Visit(const FieldInfo& f, std::int32_t& v) {
    Push(FieldTape::Op::Int32, f).i32 = v;
}
void TapeWriter::Visit(const FieldInfo& f, std::int64_t& v) {
    Push(FieldTape::Op::Int64, f).i64 = v;
}
void TapeWriter::Visit(const FieldInfo& f, std::uint32_t& v) {
    Push(FieldTape::Op::UInt32, f).u32 = v;
}
void TapeWriter::Visit(const FieldInfo& f, float& v) {
    Push(FieldTape::Op::Float, f).f = v;
}
void TapeWriter::Visit(const FieldInfo& f, double& v) {
    Push(FieldTape::Op::Double, f).d = v;
}
void TapeWriter::Visit(const FieldInfo& f, std::string& v) {
    // The size before the push is the slot the string is about to take: 0 for the first one.
    Push(FieldTape::Op::String, f).index = tape_.strings.size();
    tape_.strings.push_back(v);
}

void TapeWriter::VisitTuple(const FieldInfo& f, float* values, Tuple kind) {
    FieldTape::Entry& e = Push(FieldTape::Op::Tuple, f);
    // The kind decides how many floats are valid, so the reader compares it before copying any.
    e.kind = static_cast<std::uint8_t>(kind);
    for (std::size_t i = 0; i < TupleSize(kind); ++i) e.tuple[i] = values[i];
}

void TapeWriter::VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry>,
                           const std::type_info&) {
    Push(FieldTape::Op::Enum, f).i64 = value;
}

void TapeWriter::VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget&) {
    Push(FieldTape::Op::Ref, f).handle = handle;
}

void TapeWriter::VisitEvent(const FieldInfo& f, BindableEventBase& event) {
    Push(FieldTape::Op::Event, f).index = tape_.events.size();
    // Copies the whole listener list under one entry. Its targets are still those of the original;
    // the reader remaps them.
    tape_.events.push_back(event.listeners());
}

bool TapeWriter::BeginStruct(const FieldInfo& f, const std::type_info&) {
    Push(FieldTape::Op::BeginStruct, f);
    return true;
}
void TapeWriter::EndStruct() {
    // End markers have no field of their own. Writer and reader both pass a default FieldInfo, so
    // the hashes agree.
    Push(FieldTape::Op::EndStruct, FieldInfo{});
}
bool TapeWriter::BeginArray(const FieldInfo& f, std::size_t& size, bool) {
    // Stores the element count; the elements follow as entries of their own up to EndArray.
    Push(FieldTape::Op::BeginArray, f).index = size;
    return true;
}
void TapeWriter::EndArray() {
    Push(FieldTape::Op::EndArray, FieldInfo{});
}

// ---- reader ----

const FieldTape::Entry* TapeReader::Take(FieldTape::Op op, const FieldInfo& f) {
    // A failure is permanent. If the tape holds Int32 "a" then Float "b" and the visit asks for
    // "b" first, that request fails and so does a later one for "a", which leaves both fields as
    // they were.
    if (failed_) return nullptr;
    if (next_ < tape_.entries.size()) {
        const FieldTape::Entry& e = tape_.entries[next_];
        if (e.op == op && e.name == NameHash(f.name)) {
            ++next_;
            return &e;
        }
    }
    failed_ = true;
    return nullptr;
}

ObjectHandle TapeReader::Remap(ObjectHandle original) const {
    // A handle whose object is gone becomes an empty one instead of being carried into the copy.
    if (!Object::Resolve(original)) return {};
    auto it = copies_.find(HandleKey(original));
    return it == copies_.end() ? original : it->second;
}

void TapeReader::Visit(const FieldInfo& f, bool& v) {
    if (auto* e = Take(FieldTape::Op::Bool, f)) v = e->b;
}
void TapeReader::Visit(const FieldInfo& f, std::int32_t& v) {
    if (auto* e = Take(FieldTape::Op::Int32, f)) v = e->i32;
}
void TapeReader::Visit(const FieldInfo& f, std::int64_t& v) {
    if (auto* e = Take(FieldTape::Op::Int64, f)) v = e->i64;
}
void TapeReader::Visit(const FieldInfo& f, std::uint32_t& v) {
    if (auto* e = Take(FieldTape::Op::UInt32, f)) v = e->u32;
}
void TapeReader::Visit(const FieldInfo& f, float& v) {
    if (auto* e = Take(FieldTape::Op::Float, f)) v = e->f;
}
void TapeReader::Visit(const FieldInfo& f, double& v) {
    if (auto* e = Take(FieldTape::Op::Double, f)) v = e->d;
}
void TapeReader::Visit(const FieldInfo& f, std::string& v) {
    if (auto* e = Take(FieldTape::Op::String, f)) v = tape_.strings[e->index];
}

void TapeReader::VisitTuple(const FieldInfo& f, float* values, Tuple kind) {
    const FieldTape::Entry* e = Take(FieldTape::Op::Tuple, f);
    if (!e) return;
    if (e->kind != static_cast<std::uint8_t>(kind)) {
        failed_ = true;
        return;
    }
    for (std::size_t i = 0; i < TupleSize(kind); ++i) values[i] = e->tuple[i];
}

void TapeReader::VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry>,
                           const std::type_info&) {
    if (auto* e = Take(FieldTape::Op::Enum, f)) value = e->i64;
}

void TapeReader::VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget& target) {
    const FieldTape::Entry* e = Take(FieldTape::Op::Ref, f);
    if (!e) return;
    const ObjectHandle mapped = Remap(e->handle);
    const Object* o = Object::Resolve(mapped);
    // Checked before the field is written: a target of the wrong type fails the replay. A
    // reference that resolves to nothing is accepted.
    if (o && !target.accepts(o)) {
        failed_ = true;
        return;
    }
    handle = mapped;
}

void TapeReader::VisitEvent(const FieldInfo& f, BindableEventBase& event) {
    const FieldTape::Entry* e = Take(FieldTape::Op::Event, f);
    if (!e) return;
    auto& listeners = event.listeners();
    // The recorded listeners replace those the new object started with.
    listeners.clear();
    for (const PersistentListener& original : tape_.events[e->index]) {
        PersistentListener l = original;
        l.target.setHandle(Remap(original.target.handle()));
        l.objectArgument.setHandle(Remap(original.objectArgument.handle()));
        // The binding came from the original's listener; it is cleared so that Resolve binds to
        // the remapped target.
        l.resolved = nullptr;
        std::string problem = event.Resolve(l);
        // A listener that cannot be bound is reported and left out, without failing the replay or
        // losing the others.
        if (!problem.empty()) {
            errors_.push_back({"(copy)", std::string(f.name), std::move(problem)});
            continue;
        }
        listeners.push_back(std::move(l));
    }
}

bool TapeReader::BeginStruct(const FieldInfo& f, const std::type_info&) {
    return Take(FieldTape::Op::BeginStruct, f) != nullptr;
}
void TapeReader::EndStruct() {
    Take(FieldTape::Op::EndStruct, FieldInfo{});
}
bool TapeReader::BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) {
    const FieldTape::Entry* e = Take(FieldTape::Op::BeginArray, f);
    if (!e) return false;
    // An array of fixed size cannot take another count: 3 recorded elements against a size of 4
    // fail the replay. Otherwise the recorded count is handed back through `size` for the visit to
    // use.
    if (fixedSize && e->index != size) {
        failed_ = true;
        return false;
    }
    size = e->index;
    return true;
}
void TapeReader::EndArray() {
    Take(FieldTape::Op::EndArray, FieldInfo{});
}

}  // namespace platform::content
