// Content names these types, menus and methods exactly: a typo breaks authored files.
#include <gtest/gtest.h>

#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {
namespace {

using platform::ArgKind;

// Adds the pooling types to the foundation types, which the base constructor has registered by
// then. Both go into the one global registry that the tests search. The framework builds a new
// fixture for each test, so these registrations are repeated when several tests run in one
// process.
class RegistrationTest : public FoundationTest {
protected:
    RegistrationTest() { Game::ObjectPoolingSystem::RegisterObjectPoolingTypes(platform::TypeRegistry::Global()); }
};

// Looks each type up by its full name and compares the menu path and abstractness stored with it.
TEST_F(RegistrationTest, TypesCarryTheirFullNamesMenuPathsAndAbstractness) {
    struct Case {
        const char* name;
        // An empty string expects no menu path. The abstract types in the table all have none, but
        // the reverse does not hold: Game.GameState is concrete and has no menu path either.
        const char* menu;
        bool abstract;
    };
    // The strings are compared exactly as spelled, so a change of spelling, case or spacing on one
    // side only makes its row fail.
    const Case cases[] = {
        {"Game.BoolVariableSO", "Game/Variables/Bool", false},
        {"Game.ColorVariableSO", "Game/Variables/Color", false},
        {"Game.FloatVariableSO", "Game/Variables/Float", false},
        {"Game.GameObjectVariableSO", "Game/Variables/GameObject", false},
        {"Game.IntVariableSO", "Game/Variables/Int", false},
        {"Game.StringVariableSO", "Game/Variables/String", false},
        {"Game.Vector3VariableSO", "Game/Variables/Vector3", false},
        {"Game.TransformVariableSO", "Game/Variables/Transform", false},
        {"Game.TransformHook", "Game/Variable Hooks/Transform Hook", false},
        {"Game.VariableListener", "", true},
        {"Game.IntVariableListener", "Game/Variable Listeners/Int Variable Listener", false},
        {"Game.Index", "Game/Index", false},
        {"Game.GameState", "", false},
        {"Game.Player", "", true},
        {"Game.IDSO", "", true},
        {"Game.GameObjectCollectionSO", "Game/Collections/GameObject", false},
        {"Game.GameObjectCollectionBehaviour", "Game/Collections/GameObject Collection", false},
        {"Game.ObjectPoolingSystem.PoolSO", "Game/Object Pooling/Pool", false},
        {"Game.ObjectPoolingSystem.PoolableObject", "", true},
        {"Game.ObjectPoolingSystem.PoolableObjectBehaviour", "Game/Object Pooling/Poolable Object", false},
        {"Game.ObjectPoolingSystem.PoolInitalizer", "Game/Object Pooling/Pool Intializer", false},
    };
    for (const Case& c : cases) {
        const platform::TypeInfo* info = platform::TypeRegistry::Global().Find(c.name);
        // An unknown name yields null, and the lines below read through the pointer, so the test
        // stops here and leaves later rows unchecked. A wrong menu or flag fails only its own row
        // and the loop goes on.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->menuPath, c.menu) << c.name;
        EXPECT_EQ(info->isAbstract(), c.abstract) << c.name;
    }
}

TEST_F(RegistrationTest, BindableOperationsAreInTheMethodTables) {
    struct Case {
        const char* type;
        const char* method;
        // Part of the lookup key along with the method name, so overloads need a row each:
        // EnableAll is listed once without an argument and once with a Bool.
        ArgKind arg;
    };
    // The transform variable's setter is looked up as set_value, while the other variable rows use
    // SetValue. Methods that take an asset or scene object are listed with ArgKind::Object.
    const Case cases[] = {
        {"Game.BoolVariableSO", "SetValue", ArgKind::Bool},
        {"Game.FloatVariableSO", "SetValue", ArgKind::Float},
        {"Game.IntVariableSO", "SetValue", ArgKind::Int},
        {"Game.StringVariableSO", "SetValue", ArgKind::String},
        {"Game.Vector3VariableSO", "SetValue", ArgKind::Vector3},
        {"Game.GameObjectVariableSO", "SetValue", ArgKind::Object},
        {"Game.TransformVariableSO", "set_value", ArgKind::Object},
        {"Game.TransformHook", "Hook", ArgKind::None},
        {"Game.GameObjectCollectionBehaviour", "EnableAll", ArgKind::None},
        {"Game.GameObjectCollectionBehaviour", "EnableAll", ArgKind::Bool},
        {"Game.GameObjectCollectionBehaviour", "DisableAll", ArgKind::None},
        {"Game.GameObjectCollectionBehaviour", "EnableRandom", ArgKind::None},
        {"Game.GameObjectCollectionBehaviour", "DisableRandom", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolSO", "Spawn", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolSO", "Dump", ArgKind::Object},
        {"Game.ObjectPoolingSystem.PoolSO", "Initialize", ArgKind::Object},
        {"Game.ObjectPoolingSystem.PoolSO", "Terminate", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolableObjectBehaviour", "Dump", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolableObjectBehaviour", "Spawn", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolInitalizer", "Initialize", ArgKind::None},
        {"Game.ObjectPoolingSystem.PoolInitalizer", "Terminate", ArgKind::None},
    };
    for (const Case& c : cases) {
        const platform::TypeInfo* info = platform::TypeRegistry::Global().Find(c.type);
        // A missing type ends the test, because FindMethod is called through this pointer.
        ASSERT_NE(info, nullptr) << c.type;
        // Only the presence of a matching entry is checked; the method is not invoked. A missing
        // one fails its row and the remaining rows still run.
        EXPECT_NE(info->FindMethod(c.method, c.arg), nullptr) << c.type << "." << c.method;
    }
}

}  // namespace
}  // namespace foundationtest
