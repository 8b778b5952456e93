#pragma once
// Writes authored fields of an object's Serialize visit into a JSON object. How a reference is written
// (an id in the same file, an asset path, a raw handle for cloning) is up to the RefEncoder.
#include <vector>

#include "platform/content/internal/Json.h"
#include "platform/core/Archive.h"

namespace platform::content {

class RefEncoder {
public:
    virtual ~RefEncoder() = default;
    // The stored form of a reference to a live object (never called for empty or destroyed references).
    virtual Json Encode(const Object& object) = 0;
};

class JsonWriteArchive final : public Archive {
public:
    JsonWriteArchive(Json& object, RefEncoder& refs);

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
    Json& Slot(const FieldInfo& f);
    Json EncodeRef(ObjectHandle handle);

    RefEncoder& refs_;
    std::vector<Json*> frames_;
};

}  // namespace platform::content
