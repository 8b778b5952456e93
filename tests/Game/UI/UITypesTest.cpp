// The widgets are registered under their names and menu paths, with their bindable operations.
#include <string>

#include "Game/UI/UI.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

// Checks two tables of literal names against the process-wide registry: first the types with their
// menu paths, then the methods by name and argument kind. A type that is renamed or moved to
// another menu in its registration fails here until its row is changed to match.
TEST_F(GameUiTest, WidgetsAndTheirBindableOperationsAreRegistered) {
    const TypeRegistry& r = TypeRegistry::Global();
    const struct {
        const char* type;
        const char* menu;
    } types[] = {
        {"Game.UI.IndicatorUI", "Game/UI/Indicators/Indicator"},
        {"Game.UI.AuthorIndicatorUI", "Game/UI/Indicators/Indicator Authorer"},
        {"Game.UI.IndicatorTargetProvider", "Game/UI/Indicators/Indicator Target Provider"},
        {"Game.UI.ImageFiller", "Game/UI/Image Filler"},
        {"Game.UI.SliderFiller", "Game/UI/Slider Filler"},
        {"Game.UI.ScrollBarIncrementer", "Game/UI/Misc/Scroll Bar Incrementer"},
        {"Game.UI.ScrollBarIncrementerSteps", "Game/UI/Misc/Scroll Bar Incrementer Steps"},
        {"Game.Utility.ImageEditor", "Game/Utility/Image Editor"},
        {"Game.UI.Tab", "Game/UI/Tab"},
        {"Game.UI.TabGroup", "Game/UI/Tab Group"},
        {"Game.UI.TextSetter", "Game/UI/Text Setter"},
        {"Game.UI.TextTyper", "Game/UI/Misc/Text Typer"},
        {"Game.UI.UIFollowAnimation", "Game/UI/UI Follow Animation"},
        {"Game.MaterialsCollectionSO", "Game/Collections/Material"},
        {"Game.MeshCollectionBehaviour", "Game/Collections/Mesh Collection"},
    };
    // The rows run in order, and a row can fail on its path or on being abstract without hiding
    // the rows after it. Only a type that is not found stops the loop.
    for (const auto& t : types) {
        const TypeInfo* info = r.Find(t.type);
        // This has to be an ASSERT because the next lines read through info. A missing type
        // therefore ends the whole test, and neither the later rows nor the method table is
        // checked in that run.
        ASSERT_NE(info, nullptr) << t.type;
        EXPECT_EQ(info->menuPath, t.menu);
        EXPECT_FALSE(info->isAbstract()) << t.type;
    }
    // The argument kind is part of the key, so overloads need a row each: SetText of TextSetter is
    // listed five times, for None, String, Int, Float and Bool. ArgKind::Object tells only that an
    // object is taken, so a row such as SetTarget does not pin which class it accepts.
    const struct {
        const char* type;
        const char* method;
        ArgKind arg;
    } methods[] = {
        {"Game.UI.IndicatorUI", "UpdatePosition", ArgKind::Vector3},
        {"Game.UI.IndicatorUI", "ClampIndicatorPosition", ArgKind::Vector3},
        {"Game.UI.IndicatorUI", "Enable", ArgKind::Bool},
        {"Game.UI.IndicatorUI", "SetTarget", ArgKind::Object},
        {"Game.UI.AuthorIndicatorUI", "Author", ArgKind::None},
        {"Game.UI.AuthorIndicatorUI", "Disauthor", ArgKind::None},
        {"Game.UI.IndicatorTargetProvider", "ProvideTarget", ArgKind::None},
        {"Game.UI.IndicatorTargetProvider", "ProvideTarget", ArgKind::Object},
        {"Game.UI.ImageFiller", "Fill", ArgKind::Float},
        {"Game.UI.SliderFiller", "Fill", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementer", "Increment", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementer", "Decrement", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementer", "SetTargetValue", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementer", "Move", ArgKind::None},
        {"Game.UI.ScrollBarIncrementer", "CancelMove", ArgKind::None},
        {"Game.UI.ScrollBarIncrementer", "SetButtonsStatus", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementer", "SetButtonsStatus", ArgKind::Vector3},
        {"Game.UI.ScrollBarIncrementerSteps", "Increment", ArgKind::None},
        {"Game.UI.ScrollBarIncrementerSteps", "Increment", ArgKind::Float},
        {"Game.UI.ScrollBarIncrementerSteps", "Decrement", ArgKind::None},
        {"Game.UI.ScrollBarIncrementerSteps", "MoveToCurrentStep", ArgKind::None},
        {"Game.UI.ScrollBarIncrementerSteps", "UpdateScrollRect", ArgKind::None},
        {"Game.UI.Tab", "ChangeSprite", ArgKind::Object},
        {"Game.UI.TabGroup", "Select", ArgKind::Int},
        {"Game.UI.TextSetter", "SetText", ArgKind::None},
        {"Game.UI.TextSetter", "SetText", ArgKind::String},
        {"Game.UI.TextSetter", "SetText", ArgKind::Int},
        {"Game.UI.TextSetter", "SetText", ArgKind::Float},
        {"Game.UI.TextSetter", "SetText", ArgKind::Bool},
        {"Game.UI.TextTyper", "Play", ArgKind::String},
        {"Game.UI.UIFollowAnimation", "ResetPosition", ArgKind::None},
    };
    for (const auto& m : methods) {
        // The type is looked up afresh for each row, so rows can be added or reordered without
        // regard to their neighbours.
        const TypeInfo* info = r.Find(m.type);
        ASSERT_NE(info, nullptr) << m.type;
        // A null result means that no overload of that name takes that kind of argument, even if
        // another overload exists. EXPECT lets one run list the missing methods together, and the
        // message spells out type, method and kind because the pointer alone would not tell which
        // row failed.
        EXPECT_NE(info->FindMethod(m.method, m.arg), nullptr)
            << m.type << "." << m.method << "(" << ArgKindName(m.arg) << ")";
    }
}

}  // namespace
}  // namespace gameui_test
