// Content can name every animation type: registered with its base, a factory and its authored fields.
#include <string>
#include <vector>

#include "platform/core/Archive.h"
#include "tests/platform/animation/AnimationTestSupport.h"

namespace platform::testing {
namespace {

// Lists the top-level field names a Serialize visit writes.
class FieldLister final : public Archive {
public:
    // Write mode makes Serialize hand out the object's fields. The overrides ignore the value
    // references, so listing leaves the object unchanged.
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
    void VisitEnum(const FieldInfo& f, std::int64_t&, std::span<const EnumEntry>,
                   const std::type_info&) override {
        Add(f);
    }
    void VisitRef(const FieldInfo& f, ObjectHandle&, const RefTarget&) override { Add(f); }
    void VisitEvent(const FieldInfo& f, BindableEventBase&) override { Add(f); }
    bool BeginStruct(const FieldInfo& f, const std::type_info&) override {
        Add(f);
        // Add runs before the depth rises, so the struct's own name is still taken at depth 0
        // while the fields inside it are dropped until EndStruct. Swapping the two lines would
        // lose the struct's name.
        ++depth_;
        return true;
    }
    void EndStruct() override { --depth_; }
    bool BeginArray(const FieldInfo& f, std::size_t&, bool) override {
        Add(f);
        // The same order as in BeginStruct: an array visited at the top level adds one name,
        // however many elements follow before EndArray.
        ++depth_;
        return true;
    }
    void EndArray() override { --depth_; }

private:
    // Every override ends up here. Only fields met at depth 0 count, so each Begin must be matched
    // by its End or later top-level fields would be missed.
    void Add(const FieldInfo& f) {
        if (depth_ == 0) names.emplace_back(f.name);
    }
    int depth_ = 0;
};

// Returns the names in the order Serialize visits them. The tests below compare whole vectors, so
// that order matters as much as the names.
std::vector<std::string> FieldsOf(Object& o) {
    FieldLister lister;
    o.Serialize(lister);
    return lister.names;
}

class AnimationRegistrationTest : public AnimationTest {};

TEST_F(AnimationRegistrationTest, TypesAreRegisteredWithTheirBases) {
    // A registry local to the test shows that RegisterAnimationTypes alone brings in these types,
    // whatever other code has registered globally.
    TypeRegistry registry;
    RegisterAnimationTypes(registry);
    struct Case {
        const char* name;
        const char* base;
        // False only for TransformConstraint, the shared base of the six constraints, which must
        // be abstract.
        bool concrete;
    };
    const Case cases[] = {
        {"AnimationClip", "DataAsset", true},
        {"AnimatorController", "DataAsset", true},
        {"Animator", "Behaviour", true},
        {"TransformConstraint", "Behaviour", false},
        {"PositionConstraint", "TransformConstraint", true},
        {"RotationConstraint", "TransformConstraint", true},
        {"ScaleConstraint", "TransformConstraint", true},
        {"ParentConstraint", "TransformConstraint", true},
        {"AimConstraint", "TransformConstraint", true},
        {"LookAtConstraint", "TransformConstraint", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeInfo* info = registry.Find(c.name);
        // Both asserts guard the dereferences below. A failure ends the whole test, so later rows
        // are not checked, and the trace tells which row stopped it.
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->base, nullptr);
        EXPECT_EQ(info->base->fullName, c.base);
        EXPECT_EQ(!info->isAbstract(), c.concrete);
        if (c.concrete) {
            // Abstract types are left out because there is nothing to construct. The object made
            // by the factory is a temporary that lasts until the end of this expression, long
            // enough for isInstance to look at it.
            EXPECT_TRUE(info->isInstance(info->factory().get()));
        }
    }
    // Used without a null check: the loop has already asserted that "Animator" is found.
    const TypeInfo* animator = registry.Find("Animator");
    EXPECT_EQ(animator->phases, 0u);  // driven by the animation system, not the Update list
    EXPECT_NE(animator->FindMethod("SetTrigger", ArgKind::String), nullptr);
    EXPECT_NE(animator->FindMethod("set_speed", ArgKind::Float), nullptr);
}

// Exact lists: adding, renaming or reordering a field makes this test fail, which flags that
// content written with the old names may be affected.
TEST_F(AnimationRegistrationTest, AuthoredFieldsAreVisitedByName) {
    using Names = std::vector<std::string>;
    GameObject& g = CreateObject("g");
    EXPECT_EQ(FieldsOf(g.AddComponent<Animator>()),
              (Names{"controller", "speed", "updateMode", "keepAnimatorStateOnDisable"}));
    EXPECT_EQ(FieldsOf(g.AddComponent<AimConstraint>()),
              (Names{"weight", "constraintActive", "sources", "aimVector", "upVector", "worldUpType",
                     "worldUpVector", "worldUpObject", "rotationOffset", "rotationAxis"}));
    AnimationClip& clip = MakeClip("c");
    EXPECT_EQ(FieldsOf(clip), (Names{"length", "loop", "curves", "events"}));
    AnimatorController& controller = MakeController();
    EXPECT_EQ(FieldsOf(controller), (Names{"parameters", "states", "defaultState", "anyStateTransitions"}));
}

}  // namespace
}  // namespace platform::testing
