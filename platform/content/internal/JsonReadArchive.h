#pragma once
// Reads authored fields from a JSON object into an object's Serialize visit, collecting every error
// (wrong kinds, out-of-range numbers and enums, unknown fields, bad references and listeners) instead
// of stopping at the first. Absent fields keep their values.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/internal/Json.h"
#include "platform/core/Archive.h"

namespace platform::content {

// Turns a stored reference (a JSON object such as {"ref": 3}) into an object. On failure it adds an
// error at `path` and returns null.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* Resolve(const Json& value, const std::string& path, ContentErrors& errors) = 0;
    // Checks a deferred template reference that has just been read (its path may be normalised); on
    // failure it adds an error at `path` and returns false. By default every reference is accepted.
    virtual bool CheckDeferred(DeferredTemplateRef& ref, const RefTarget& target, const std::string& path,
                               ContentErrors& errors) {
        (void)ref, (void)target, (void)path, (void)errors;
        return true;
    }
};

// The object a reference field should hold when the stored reference names `found`: the object itself
// when it has the field's type, a GameObject's matching component (or Transform), or a component's
// GameObject. Null when nothing fits.
Object* AdaptToTarget(Object* found, const RefTarget& target);
std::string TypeNameOf(const std::type_info& type);

class JsonReadArchive final : public Archive {
public:
    // `object` is the JSON object whose members are the fields; `structuralKeys` are members that the
    // loader reads itself and that are therefore not unknown fields.
    JsonReadArchive(const Json& object, std::string file, std::string path, ContentErrors& errors,
                    RefResolver& refs, std::span<const std::string_view> structuralKeys = {});

    // Reports the members of the top object that no field took.
    void Finish();
    // Reads numbers without the fields' authored ranges: copies of live objects keep what code set.
    void IgnoreRanges() { ignoreRanges_ = true; }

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
    void VisitDeferredRef(const FieldInfo& f, DeferredTemplateRef& ref, const RefTarget& target) override;
    void VisitEvent(const FieldInfo& f, BindableEventBase& event) override;
    bool BeginStruct(const FieldInfo& f, const std::type_info& type) override;
    void EndStruct() override;
    bool BeginArray(const FieldInfo& f, std::size_t& size, bool fixedSize) override;
    void EndArray() override;

private:
    struct Frame {
        const Json* node;
        std::string path;
        bool array;
        std::size_t next = 0;
        std::vector<std::string> used;
    };

    // The stored value of a field (or the next array element), or null when absent.
    const Json* Take(const FieldInfo& f, std::string& path);
    void Error(const std::string& path, std::string message);
    void ReportUnknown(const Frame& frame);
    bool ReadInteger(const Json& v, const std::string& path, std::int64_t lo, std::int64_t hi,
                     std::int64_t& out);
    bool ReadFloat(const Json& v, const std::string& path, double lo, double hi, double& out);
    // As above, and within the field's authored range.
    bool ReadRangedInteger(const Json& v, const std::string& path, const FieldRange& range, std::int64_t lo,
                           std::int64_t hi, std::int64_t& out);
    bool ReadRangedFloat(const Json& v, const std::string& path, const FieldRange& range, double lo,
                         double hi, double& out);
    ObjectHandle ReadRef(const Json& v, const std::string& path, const RefTarget& target);

    std::string file_;
    ContentErrors& errors_;
    RefResolver& refs_;
    std::vector<Frame> frames_;
    bool ignoreRanges_ = false;
};

}  // namespace platform::content
