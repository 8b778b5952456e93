/*
 * Checks what the physics types expose to the reflection and serialization code. One test
 * registers them in a fresh registry and looks up names, bases and factories. The other runs
 * Serialize with an archive that stores no values and only notes the top-level field names, then
 * compares these with the expected lists. Order counts in that comparison, so adding, renaming or
 * moving a serialized field means updating the list here.
 */
#include <string>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

// Lists the top-level field names a Serialize visit writes.
class FieldLister final : public Archive {
public:
    // Write mode has the object hand its values out, and the overrides ignore them, so listing the
    // fields leaves the object unchanged.
    FieldLister() : Archive(Mode::Write) {}
    std::vector<std::string> names;

    void Visit(const FieldInfo& f, bool&) override { Add(f); }
    void Visit(const FieldInfo& f, std::int32_t&) override { Add(f); }
    void Visit(const FieldInfo& f, std::int64_t&) override { Add(f); }
    void Visit(const FieldInfo& f, std::uint32_t&) override { Add(f); }
    void Visit(const FieldInfo& f, float&) override { Add(f); }
    void Visit(const FieldInfo& f, double&) override { Add(f); }
    void Visit(const FieldInfo& f, std::string&) override { Add(f); }
    void VisitTuple(const FieldInfo& f, float*, Tuple) override { Add(f); }
    void VisitEnum(const FieldInfo& f, std::int64_t&, std::span<const EnumEntry>, const std::type_info&) override {
        Add(f);
    }
    void VisitRef(const FieldInfo& f, ObjectHandle&, const RefTarget&) override { Add(f); }
    void VisitEvent(const FieldInfo& f, BindableEventBase&) override { Add(f); }
    // The name is added before the depth goes up, so the struct itself is listed and its members
    // are not. EndStruct must undo the increment, or later top-level fields would be skipped.
    bool BeginStruct(const FieldInfo& f, const std::type_info&) override {
        Add(f);
        ++depth_;
        return true;
    }
    void EndStruct() override { --depth_; }
    // An array counts as one name however many elements it holds, by the same depth rule as a
    // struct.
    bool BeginArray(const FieldInfo& f, std::size_t&, bool) override {
        Add(f);
        ++depth_;
        return true;
    }
    void EndArray() override { --depth_; }

private:
    void Add(const FieldInfo& f) {
        if (depth_ == 0) names.emplace_back(f.name);
    }
    // Number of structs and arrays currently open; 0 means the visit is at the object's own
    // fields.
    int depth_ = 0;
};

// Uses a new lister for each object, so names and depth never carry over. Names come back in visit
// order.
std::vector<std::string> FieldsOf(Object& o) {
    FieldLister lister;
    o.Serialize(lister);
    return lister.names;
}

class RegistrationTest : public PhysicsTest {};

TEST_F(RegistrationTest, TypesAreRegisteredWithTheirBases) {
    TypeRegistry registry;
    RegisterPhysicsTypes(registry);
    struct Case {
        const char* name;
        const char* base;
        bool concrete;
    };
    const Case cases[] = {
        {"Collider", "Behaviour", false},     {"BoxCollider", "Collider", true},
        {"SphereCollider", "Collider", true}, {"CapsuleCollider", "Collider", true},
        {"MeshCollider", "Collider", true},   {"Rigidbody", "Behaviour", true},
        {"PhysicsSettings", "DataAsset", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeInfo* info = registry.Find(c.name);
        // Ends the test here on an unknown name, because the checks below dereference info and
        // then its base.
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->base, nullptr);
        EXPECT_EQ(info->base->fullName, c.base);
        EXPECT_EQ(!info->isAbstract(), c.concrete);
        // Collider is abstract and has nothing to build, so the factory is called for concrete
        // types alone.
        if (c.concrete) {
            auto made = info->factory();
            EXPECT_TRUE(info->isInstance(made.get()));
        }
    }
}

TEST_F(RegistrationTest, EveryAuthoredFieldIsVisitedByName) {
    using Names = std::vector<std::string>;
    GameObject& g = CreateObject("g");
    // The isTrigger and center fields come first for each collider type, followed by the fields of
    // the particular shape.
    EXPECT_EQ(FieldsOf(g.AddComponent<BoxCollider>()), (Names{"isTrigger", "center", "size"}));
    EXPECT_EQ(FieldsOf(g.AddComponent<SphereCollider>()), (Names{"isTrigger", "center", "radius"}));
    EXPECT_EQ(FieldsOf(g.AddComponent<CapsuleCollider>()),
              (Names{"isTrigger", "center", "radius", "height", "direction"}));
    EXPECT_EQ(FieldsOf(g.AddComponent<MeshCollider>()), (Names{"isTrigger", "center", "vertices", "indices"}));
    EXPECT_EQ(FieldsOf(g.AddComponent<Rigidbody>()),
              (Names{"mass", "drag", "angularDrag", "useGravity", "isKinematic", "collisionDetectionMode", "velocity",
                     "angularVelocity"}));
    // The settings are a plain local object; listing their fields needs no game object or
    // registry.
    PhysicsSettings settings;
    EXPECT_EQ(FieldsOf(settings), (Names{"layerNames", "ignoredCollisions", "gravity", "queriesHitTriggers"}));
}

}  // namespace
}  // namespace platform::testing
