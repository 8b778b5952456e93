/*
 * Reads one JSON object into the variables of a Serialize visit: each visiting method asks Take
 * for the value stored for its field, checks kind and range, and leaves the variable alone when
 * the value is absent. A stack of frames marks the object or array being read: BeginStruct and
 * BeginArray push a frame when they return true, and the matching End call pops it. Object frames
 * collect the keys that were taken, so that EndStruct, or Finish for the top object, can report
 * the others as unknown. Errors go to the caller's list and reading goes on; VisitRef and
 * VisitEvent compare the list's size before and after a step to learn whether it failed.
 */
#include "platform/content/internal/JsonReadArchive.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <typeindex>

#include "platform/core/GameObject.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform::content {

namespace {

// Keeps a value quoted in an error within 40 bytes: a dump of 41 or more is cut to its first 37
// plus three dots.
std::string Brief(const Json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Compares against ListenerModeName, so the names accepted here are the ones that messages print.
// An unknown name leaves `mode` as it was.
bool ParseMode(std::string_view name, ListenerMode& mode) {
    for (ListenerMode m : {ListenerMode::Passed, ListenerMode::Void, ListenerMode::Int, ListenerMode::Float,
                           ListenerMode::String, ListenerMode::Bool, ListenerMode::Object}) {
        if (ListenerModeName(m) == name) {
            mode = m;
            return true;
        }
    }
    return false;
}

// An end of a field's range as authors read it: "1000", "0.5", "inf".
std::string RangeEnd(double x) {
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    // Bounds are often float constants: show 0.05f as 0.05, not as its exact double.
    const float f = static_cast<float>(x);
    // The round trip holds only for a bound that a float represents exactly. 0.05f passes and
    // prints as 0.05 rather than 0.05000000074505806; the double 0.1 fails and is printed from the
    // double, which gives 0.1.
    if (static_cast<double>(f) == x) return fmt::format("{}", f);
    return fmt::format("{}", x);
}

bool AcceptsAny(const Object*) {
    return true;
}
// The target for listener references: since it accepts whatever was found, AdaptToTarget returns
// the named object itself and does no search.
constexpr RefTarget kAnyObject{&typeid(Object), &AcceptsAny};

}  // namespace

// The registered name comes first; the fallback lets messages also name a type that the registry
// does not hold.
std::string TypeNameOf(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(type))) return info->fullName;
    return DottedTypeName(type);
}

// The direct match has to come first: a field that accepts any object must get the one the
// reference names, not that object's first component.
Object* AdaptToTarget(Object* found, const RefTarget& target) {
    if (!found) return nullptr;
    if (target.accepts(found)) return found;
    if (auto* g = dynamic_cast<GameObject*>(found)) {
        // When several components fit, the one with the lowest index wins, so component order
        // decides what the field gets.
        for (std::size_t i = 0; i < g->componentCount(); ++i)
            if (target.accepts(&g->componentAt(i))) return &g->componentAt(i);
        return nullptr;
    }
    // A component leads only to its own GameObject. Its sibling components are not searched, so a
    // reference to one component does not fill a field of another component's type.
    if (auto* c = dynamic_cast<Component*>(found)) {
        if (target.accepts(&c->gameObject())) return &c->gameObject();
    }
    return nullptr;
}

// The JSON object, the error list and the resolver are kept by pointer or reference and must
// outlive the archive. Structural keys are entered as already used, which is what keeps Finish
// from reporting them.
JsonReadArchive::JsonReadArchive(const Json& object, std::string file, std::string path,
                                 ContentErrors& errors, RefResolver& refs,
                                 std::span<const std::string_view> structuralKeys)
    : Archive(Mode::Read), file_(std::move(file)), errors_(errors), refs_(refs) {
    Frame top{&object, std::move(path), false};
    for (std::string_view k : structuralKeys) top.used.emplace_back(k);
    frames_.push_back(std::move(top));
}

void JsonReadArchive::Error(const std::string& path, std::string message) {
    errors_.push_back({file_, path, std::move(message)});
}

// Earlier names and structural keys are in `used` as well, so only members that nothing asked for
// are reported. A node that is not an object has no keys to check.
void JsonReadArchive::ReportUnknown(const Frame& frame) {
    if (!frame.node->is_object()) return;
    for (const auto& [key, value] : frame.node->items()) {
        bool known = false;
        for (const auto& u : frame.used) known = known || u == key;
        if (!known) Error(ChildPath(frame.path, key), fmt::format("unknown field '{}'", key));
    }
}

// Call this once, after the whole visit: earlier, fields not yet visited would count as unknown,
// and a second call would add the same errors again. Nested objects were already checked by
// EndStruct.
void JsonReadArchive::Finish() {
    if (!frames_.empty()) ReportUnknown(frames_.front());
}

// The result points into the JSON document, and `path` is set only when a value is returned. A key
// counts as used as soon as it is found, so a value of the wrong kind gives one error and not an
// unknown field as well.
const Json* JsonReadArchive::Take(const FieldInfo& f, std::string& path) {
    Frame& top = frames_.back();
    // Elements go by position and the field's name is ignored, so each visit uses up one element.
    // Past the end the field counts as absent.
    if (top.array) {
        std::size_t i = top.next++;
        if (i >= top.node->size()) return nullptr;
        path = ChildPath(top.path, i);
        return &(*top.node)[i];
    }
    if (!top.node->is_object()) return nullptr;
    const Json* found = nullptr;
    std::string_view foundKey;
    auto it = top.node->find(std::string(f.name));
    if (it != top.node->end()) {
        found = &*it;
        foundKey = f.name;
        top.used.emplace_back(f.name);
    }
    // The loop goes on after a match so that each earlier name present is marked used and reported
    // as a conflict. With aliases "a" and "b" both in the file and the current name missing, "a"
    // supplies the value and "b" gets the error.
    for (std::string_view alias : f.aliases) {
        auto a = top.node->find(std::string(alias));
        if (a == top.node->end()) continue;
        top.used.emplace_back(alias);
        if (found) {
            Error(ChildPath(top.path, alias),
                  fmt::format("both '{}' and its earlier name '{}' are given", foundKey, alias));
            continue;
        }
        found = &*a;
        foundKey = alias;
    }
    // Built from the key that the file really uses, so an error points at the earlier name if that
    // is what was written.
    if (found) path = ChildPath(top.path, foundKey);
    return found;
}

// Both bounds are inclusive, and `out` is written only on success. The library stores parsed
// non-negative integers as unsigned and negative ones as signed, hence two branches.
bool JsonReadArchive::ReadInteger(const Json& v, const std::string& path, std::int64_t lo, std::int64_t hi,
                                  std::int64_t& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // The signs of the bounds are tested before the casts: a `hi` of -1 cast to unsigned would
        // become 18446744073709551615 and let everything through. As `u` is then at most `hi`, the
        // cast back to signed cannot overflow.
        if ((hi < 0 || u > static_cast<std::uint64_t>(hi)) ||
            (lo > 0 && u < static_cast<std::uint64_t>(lo))) {
            Error(path, fmt::format("{} is out of range ({} to {})", u, lo, hi));
            return false;
        }
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto s = v.get<std::int64_t>();
        if (s < lo || s > hi) {
            Error(path, fmt::format("{} is out of range ({} to {})", s, lo, hi));
            return false;
        }
        out = s;
        return true;
    }
    // A number written as 3.0 is stored as floating point and ends up here too; nothing is rounded
    // to an integer.
    Error(path, "expected an integer, got " + KindOfJson(v));
    return false;
}

// Integers are accepted as well, so 1 reads as 1.0.
bool JsonReadArchive::ReadFloat(const Json& v, const std::string& path, double lo, double hi, double& out) {
    if (!v.is_number()) {
        Error(path, "expected a number, got " + KindOfJson(v));
        return false;
    }
    double d = v.get<double>();
    // NaN would pass both comparisons, so finiteness is tested separately. With FLT_MAX as the
    // bound, 1e39 is refused here, before a caller casts it to float.
    if (!std::isfinite(d) || d < lo || d > hi) {
        Error(path, fmt::format("{} is out of range for this number", Brief(v)));
        return false;
    }
    out = d;
    return true;
}

bool JsonReadArchive::ReadRangedInteger(const Json& v, const std::string& path, const FieldRange& range,
                                        std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (ignoreRanges_) return ReadInteger(v, path, lo, hi, out);
    // The authored range narrowed to what the type holds.
    auto whole = [](double d) { return static_cast<std::int64_t>(std::clamp(d, -9.2e18, 9.2e18)); };
    // Rounding goes inward: a range of 0.5 to 10.7 admits 1 to 10. A range without a whole number,
    // such as 0.2 to 0.8, becomes 1 to 0 and refuses every value. The comparisons leave a bound of
    // the type alone when the authored one is wider or infinite; otherwise the clamp above would
    // cut off the ends of the 64-bit range.
    if (range.min > static_cast<double>(lo)) lo = std::max(lo, whole(std::ceil(range.min)));
    if (range.max < static_cast<double>(hi)) hi = std::min(hi, whole(std::floor(range.max)));
    return ReadInteger(v, path, lo, hi, out);
}

// The type's limits are checked first and the authored range second, each with its own message.
// The local `d` keeps `out` untouched when the second check fails.
bool JsonReadArchive::ReadRangedFloat(const Json& v, const std::string& path, const FieldRange& range,
                                      double lo, double hi, double& out) {
    double d = 0;
    if (!ReadFloat(v, path, lo, hi, d)) return false;
    if (!ignoreRanges_ && !range.contains(d)) {
        Error(path, fmt::format("{} is out of range ({} to {})", Brief(v), RangeEnd(range.min),
                                RangeEnd(range.max)));
        return false;
    }
    out = d;
    return true;
}

void JsonReadArchive::Visit(const FieldInfo& f, bool& v) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    // Nothing is converted: 0, 1 and "true" are all refused, and `v` keeps its value.
    if (!j->is_boolean()) return Error(path, "expected true or false, got " + KindOfJson(*j));
    v = j->get<bool>();
}

void JsonReadArchive::Visit(const FieldInfo& f, std::int32_t& v) {
    std::string path;
    const Json* j = Take(f, path);
    std::int64_t x = 0;
    if (j && ReadRangedInteger(*j, path, f.range, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), x))
        v = static_cast<std::int32_t>(x);
}

void JsonReadArchive::Visit(const FieldInfo& f, std::int64_t& v) {
    std::string path;
    const Json* j = Take(f, path);
    std::int64_t x = 0;
    // Numbers above 9223372036854775807 can be stored in JSON as unsigned; ReadInteger refuses
    // them against this upper bound.
    if (j && ReadRangedInteger(*j, path, f.range, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(), x))
        v = x;
}

void JsonReadArchive::Visit(const FieldInfo& f, std::uint32_t& v) {
    std::string path;
    const Json* j = Take(f, path);
    std::int64_t x = 0;
    // The lower bound of 0 stops negative numbers before the cast, which would turn -1 into
    // 4294967295.
    if (j && ReadRangedInteger(*j, path, f.range, 0, std::numeric_limits<std::uint32_t>::max(), x))
        v = static_cast<std::uint32_t>(x);
}

void JsonReadArchive::Visit(const FieldInfo& f, float& v) {
    std::string path;
    const Json* j = Take(f, path);
    double d = 0;
    if (j && ReadRangedFloat(*j, path, f.range, -FLT_MAX, FLT_MAX, d)) v = static_cast<float>(d);
}

void JsonReadArchive::Visit(const FieldInfo& f, double& v) {
    std::string path;
    const Json* j = Take(f, path);
    double d = 0;
    if (j && ReadRangedFloat(*j, path, f.range, -DBL_MAX, DBL_MAX, d)) v = d;
}

void JsonReadArchive::Visit(const FieldInfo& f, std::string& v) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    if (!j->is_string()) return Error(path, "expected a string, got " + KindOfJson(*j));
    v = j->get<std::string>();
}

// All numbers are read into a local array and copied out at the end, so one bad element leaves the
// whole tuple as it was.
void JsonReadArchive::VisitTuple(const FieldInfo& f, float* values, Tuple kind) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    const std::size_t n = TupleSize(kind);
    const Json* numbers = j;
    bool euler = false;
    if (kind == Tuple::Quaternion && j->is_object()) {
        // A rotation may also be written as Euler angles in degrees: {"euler": [x, y, z]}.
        auto it = j->find("euler");
        // "euler" must be the only member. This object gets no frame, so ReportUnknown would not
        // catch extra keys in it.
        if (it == j->end() || j->size() != 1)
            return Error(path, R"(expected [x, y, z, w] or {"euler": [x, y, z]})");
        numbers = &*it;
        path = ChildPath(path, "euler");
        euler = true;
    }
    const std::size_t want = euler ? 3 : n;
    const bool colorWithoutAlpha = kind == Tuple::Color && numbers->is_array() && numbers->size() == 3;
    if (!numbers->is_array() || (numbers->size() != want && !colorWithoutAlpha))
        return Error(path,
                     fmt::format("expected an array of {} numbers, got {}", want, KindOfJson(*numbers)));
    // The last slot starts at 1 so that a colour of three numbers gets full alpha: [1, 0.5, 0]
    // becomes 1, 0.5, 0, 1. The array has four slots, so no tuple kind may be larger than that.
    float read[4] = {0, 0, 0, 1};
    bool ok = true;
    for (std::size_t i = 0; i < numbers->size(); ++i) {
        double d = 0;
        // The field's range applies to the stored components, not to angles in degrees, so Euler
        // input is read with a default range. The loop continues after a failure to give each bad
        // element its own error.
        if (ReadRangedFloat((*numbers)[i], ChildPath(path, i), euler ? FieldRange{} : f.range, -FLT_MAX,
                            FLT_MAX, d))
            read[i] = static_cast<float>(d);
        else
            ok = false;
    }
    if (!ok) return;
    if (euler) {
        Quaternion q = math::Euler(Vector3(read[0], read[1], read[2]));
        read[0] = q.x, read[1] = q.y, read[2] = q.z, read[3] = q.w;
    }
    if (kind == Tuple::Quaternion) {
        // This is the squared length, so 1e-12 stands for a length of 1e-6. It is summed in double
        // because squares of large floats would overflow a float. The negated comparison also
        // catches NaN. The rotation is not normalised here: [0, 0, 0, 2] sums to 4 and is stored
        // as written.
        double len = 0;
        for (float x : read) len += double(x) * double(x);
        if (!(len > 1e-12) || !std::isfinite(len)) return Error(path, "a rotation must not be zero");
    }
    for (std::size_t i = 0; i < n; ++i) values[i] = read[i];
}

// Accepts an exact, case-sensitive name or a number that belongs to an entry. With no entries
// there is nothing to compare with, so names are refused and any 32-bit integer is taken.
void JsonReadArchive::VisitEnum(const FieldInfo& f, std::int64_t& value, std::span<const EnumEntry> entries,
                                const std::type_info& type) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    // A lambda, so the list is put together only when an error needs it.
    auto names = [&] {
        std::string list;
        for (const EnumEntry& e : entries) list += (list.empty() ? "" : ", ") + std::string(e.name);
        return list;
    };
    if (j->is_string()) {
        const auto& s = j->get_ref<const std::string&>();
        for (const EnumEntry& e : entries) {
            if (e.name == s) {
                value = e.value;
                return;
            }
        }
        if (entries.empty())
            return Error(path, fmt::format("'{}' is stored by number, not by name", TypeNameOf(type)));
        return Error(path,
                     fmt::format("'{}' is not a value of {} (one of: {})", s, TypeNameOf(type), names()));
    }
    // True for signed and unsigned storage alike; 2.0 is neither and falls through to the last
    // error.
    if (j->is_number_integer()) {
        std::int64_t x = 0;
        if (!ReadInteger(*j, path, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), x))
            return;
        if (entries.empty()) {
            value = x;
            return;
        }
        for (const EnumEntry& e : entries) {
            if (e.value == x) {
                value = x;
                return;
            }
        }
        return Error(path,
                     fmt::format("{} is out of range for {} (one of: {})", x, TypeNameOf(type), names()));
    }
    Error(path, fmt::format("expected a name of {} or its number, got {}", TypeNameOf(type), KindOfJson(*j)));
}

// An empty handle means either a stored null or a failure. Callers that must tell them apart look
// at whether the error list has grown.
ObjectHandle JsonReadArchive::ReadRef(const Json& v, const std::string& path, const RefTarget& target) {
    if (v.is_null()) return {};
    if (!v.is_object()) {
        Error(
            path,
            "expected a reference ({\"ref\": id}, {\"asset\": path} or {\"template\": path, \"ref\": id}) or "
            "null, got " +
                KindOfJson(v));
        return {};
    }
    Object* found = refs_.Resolve(v, path, errors_);
    // By the resolver's contract it has already added an error, so a second one here would only
    // repeat it.
    if (!found) return {};
    Object* fitting = AdaptToTarget(found, target);
    if (!fitting) {
        Error(path, fmt::format("the reference names a {} where a {} is expected", found->TypeName(),
                                TypeNameOf(*target.type)));
        return {};
    }
    return fitting->handle();
}

void JsonReadArchive::VisitRef(const FieldInfo& f, ObjectHandle& handle, const RefTarget& target) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    const std::size_t before = errors_.size();
    ObjectHandle h = ReadRef(*j, path, target);
    // A stored null adds no error and therefore clears the handle, while a failed reference keeps
    // the old one.
    if (errors_.size() == before) handle = h;
}

// No object is looked up here: only the path and id are stored. They are gathered in a local
// first, so `ref` changes only after all checks pass or when the file says null.
void JsonReadArchive::VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef& ref,
                                       const RefTarget& target) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    if (j->is_null()) {
        ref = {};
        return;
    }
    if (!j->is_object())
        return Error(path, "expected a template reference {\"template\": path, \"ref\": id} or null, got " +
                               KindOfJson(*j));
    DeferredTemplateRef read;
    bool hasPath = false, hasId = false, bad = false;
    for (const auto& [key, value] : j->items()) {
        const std::string kp = ChildPath(path, key);
        if (key == "template") {
            hasPath = value.is_string();
            if (hasPath)
                read.path = value.get<std::string>();
            else
                Error(kp, "expected a path, got " + KindOfJson(value)), bad = true;
        } else if (key == "ref") {
            hasId = ReadLocalId(value, read.id);
            if (!hasId) Error(kp, BadIdMessage(value)), bad = true;
        } else {
            Error(kp, fmt::format("unknown field '{}' in a template reference", key));
            bad = true;
        }
    }
    // A member that was present but wrong has its own error by now; leaving here avoids the
    // misleading extra message that it is missing.
    if (bad) return;
    if (!hasPath || !hasId) return Error(path, "a template reference needs both \"template\" and \"ref\"");
    // The check comes before the move because it may normalise the path inside `read`, and that
    // form is what gets stored.
    if (refs_.CheckDeferred(read, target, path, errors_)) ref = std::move(read);
}

// An array replaces the event's whole listener list, so [] empties it; an absent field or a value
// of another kind leaves the list alone. A listener with an error is dropped and the ones after it
// are still read.
void JsonReadArchive::VisitEvent(const FieldInfo& f, BindableEventBase& event) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return;
    if (!j->is_array()) return Error(path, "expected an array of listeners, got " + KindOfJson(*j));
    auto& listeners = event.listeners();
    listeners.clear();
    for (std::size_t i = 0; i < j->size(); ++i) {
        const Json& node = (*j)[i];
        const std::string at = ChildPath(path, i);
        if (!node.is_object()) {
            Error(at, "expected a listener object, got " + KindOfJson(node));
            continue;
        }
        const std::size_t before = errors_.size();
        PersistentListener l;
        // The default when no "mode" is written: an event that passes nothing calls its listener
        // without an argument, others hand on their value.
        l.mode = event.passedKind() == ArgKind::None ? ListenerMode::Void : ListenerMode::Passed;
        const Json* argument = nullptr;
        bool hasTarget = false;
        for (const auto& [key, value] : node.items()) {
            const std::string kp = ChildPath(at, key);
            if (key == "target") {
                // Set even when the reference is null or fails to resolve, so that the message
                // about a missing target is kept for an absent key.
                hasTarget = true;
                l.target.setHandle(ReadRef(value, kp, kAnyObject));
            } else if (key == "method") {
                if (value.is_string())
                    l.method = value.get<std::string>();
                else
                    Error(kp, "expected a method name, got " + KindOfJson(value));
            } else if (key == "mode") {
                if (!value.is_string() || !ParseMode(value.get<std::string>(), l.mode))
                    Error(kp, "expected one of: passed, void, int, float, string, bool, object");
            } else if (key == "argument") {
                // Only remembered here: how it is read depends on the mode, and "mode" may come
                // later in the object.
                argument = &value;
            } else {
                Error(kp, fmt::format("unknown field '{}'", key));
            }
        }
        if (!hasTarget) Error(at, "the listener has no target");
        // A "method" of the wrong kind was reported in the loop, hence the look at the node. An
        // empty string written in the file passes this test and goes on to event.Resolve.
        if (l.method.empty() && !node.contains("method")) Error(at, "the listener names no method");
        const std::string ap = ChildPath(at, "argument");
        // Without an "argument" member the listener keeps its default argument, whatever the mode.
        if (argument) {
            std::int64_t x = 0;
            double d = 0;
            switch (l.mode) {
                case ListenerMode::Passed:
                case ListenerMode::Void:
                    Error(ap,
                          fmt::format("a listener in mode '{}' takes no argument", ListenerModeName(l.mode)));
                    break;
                case ListenerMode::Int:
                    if (ReadInteger(*argument, ap, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max(), x))
                        l.intArgument = static_cast<std::int32_t>(x);
                    break;
                case ListenerMode::Float:
                    if (ReadFloat(*argument, ap, -FLT_MAX, FLT_MAX, d))
                        l.floatArgument = static_cast<float>(d);
                    break;
                case ListenerMode::String:
                    if (argument->is_string())
                        l.stringArgument = argument->get<std::string>();
                    else
                        Error(ap, "expected a string, got " + KindOfJson(*argument));
                    break;
                case ListenerMode::Bool:
                    if (argument->is_boolean())
                        l.boolArgument = argument->get<bool>();
                    else
                        Error(ap, "expected true or false, got " + KindOfJson(*argument));
                    break;
                case ListenerMode::Object:
                    l.objectArgument.setHandle(ReadRef(*argument, ap, kAnyObject));
                    break;
            }
        }
        // The event sees only listeners whose JSON was read without error, so one mistake does not
        // cause a second message from Resolve.
        if (errors_.size() != before) continue;
        // An empty string means success. Resolve works on the local listener before it is moved
        // into the list.
        std::string problem = event.Resolve(l);
        if (!problem.empty()) {
            Error(ChildPath(at, "method"), problem);
            continue;
        }
        listeners.push_back(std::move(l));
    }
}

// When this returns false no frame was pushed, so the caller must skip EndStruct; an extra pop
// would remove the parent's frame.
bool JsonReadArchive::BeginStruct(const FieldInfo& f, const std::type_info&) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return false;
    if (!j->is_object()) {
        Error(path, "expected an object, got " + KindOfJson(*j));
        return false;
    }
    frames_.push_back(Frame{j, path, false});
    return true;
}

void JsonReadArchive::EndStruct() {
    // Must come before the pop, since the frame holds the list of used keys.
    ReportUnknown(frames_.back());
    frames_.pop_back();
}

// `size` goes both ways: for a fixed-size array it brings the required count, and on success it
// returns the stored count. A fixed array of 3 given [1, 2] is refused whole and `size` stays 3.
bool JsonReadArchive::BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) {
    std::string path;
    const Json* j = Take(f, path);
    if (!j) return false;
    if (!j->is_array()) {
        Error(path, "expected an array, got " + KindOfJson(*j));
        return false;
    }
    if (fixedSize && j->size() != size) {
        Error(path, fmt::format("expected {} elements, got {}", size, j->size()));
        return false;
    }
    size = j->size();
    // The flag makes Take hand out elements by position until EndArray.
    frames_.push_back(Frame{j, path, true});
    return true;
}

// Arrays have no keys to check, so elements that were not visited go unreported.
void JsonReadArchive::EndArray() {
    frames_.pop_back();
}

}  // namespace platform::content
