#pragma once
// Describes the authored fields of an object's Serialize visit as a JSON Schema object. Nested struct
// types go to shared definitions, so a struct that contains itself is described once and referenced.
#include <map>
#include <string>
#include <vector>

#include "platform/content/internal/Json.h"
#include "platform/core/Archive.h"

namespace platform::content {

using SchemaDefs = std::map<std::string, Json>;

class SchemaArchive final : public Archive {
public:
    // Fills `schema` (made an object schema) with one property per visited field.
    SchemaArchive(Json& schema, SchemaDefs& defs);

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

    // Definitions every content schema needs: "reference" and "listener".
    static void AddCommonDefs(SchemaDefs& defs);

private:
    struct Frame {
        Json* schema;
        bool array;
        std::string name;  // the field this container fills (for its aliases)
        std::vector<std::string> aliases;
        Json* parentProperties;  // where aliases go
    };
    Json& Put(const FieldInfo& f, Json value);
    void PutAliases(Json& properties, const std::string& name, const std::vector<std::string>& aliases);

    SchemaDefs& defs_;
    std::vector<Frame> frames_;
    std::vector<std::string> open_;  // struct definitions being described
};

}  // namespace platform::content
