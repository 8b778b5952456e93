/*
 * Binds the UI behaviour classes to a type registry under string names, each with its base class
 * and, for most, chosen methods. One function does it all, keeping no state of its own and writing
 * to the registry passed in. A base registered here comes ahead of the classes that name it. Bound
 * names are strings separate from the member pointers, so renaming a C++ method leaves its bound
 * name unchanged until it is edited here.
 */
#include "Game/UI/UITypes.h"

#include "Game/UI/AuthorIndicatorUI.h"
#include "Game/UI/FillerUI.h"
#include "Game/UI/ImageFiller.h"
#include "Game/UI/IndicatorTargetProvider.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/UI/IndicatorUIBase.h"
#include "Game/UI/ScrollBarIncrementer.h"
#include "Game/UI/ScrollBarIncrementerSteps.h"
#include "Game/UI/SliderFiller.h"
#include "Game/UI/Tab.h"
#include "Game/UI/TabGroup.h"
#include "Game/UI/TextSetter.h"
#include "Game/UI/TextTyper.h"
#include "Game/UI/UIFollowAnimation.h"
#include "Game/Utility/ImageEditor.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::UI {

void RegisterUITypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    using platform::Vector3;

    // The cast picks the 3-vector form of the overloaded ClampIndicatorPosition; a bare member
    // pointer would be ambiguous.
    registry.Register<IndicatorUIBase, Behaviour>("Game.UI.IndicatorUIBase")
        .Method<&IndicatorUIBase::UpdatePosition>("UpdatePosition")
        .Method<static_cast<void (IndicatorUIBase::*)(const Vector3&)>(
            &IndicatorUIBase::ClampIndicatorPosition)>("ClampIndicatorPosition")
        .Method<&IndicatorUIBase::Vector3Min>("Vector3Min")
        .Method<&IndicatorUIBase::Vector3Max>("Vector3Max")
        .Method<&IndicatorUIBase::Vector3Invert>("Vector3Invert")
        .Method<&IndicatorUIBase::Vector3FixEdge>("Vector3FixEdge")
        .Method<&IndicatorUIBase::Enable>("Enable");
    registry.Register<IndicatorUI, IndicatorUIBase>("Game.UI.IndicatorUI", "Game/UI/Indicators/Indicator")
        .Method<&IndicatorUI::SetTarget>("SetTarget");
    registry
        .Register<AuthorIndicatorUI, Behaviour>("Game.UI.AuthorIndicatorUI",
                                                "Game/UI/Indicators/Indicator Authorer")
        .Method<&AuthorIndicatorUI::Author>("Author")
        .Method<&AuthorIndicatorUI::Disauthor>("Disauthor");
    // ProvideTarget is bound twice under one name, once without arguments and once with a
    // Transform pointer, so the two entries differ by signature alone.
    registry
        .Register<IndicatorTargetProvider, Behaviour>("Game.UI.IndicatorTargetProvider",
                                                      "Game/UI/Indicators/Indicator Target Provider")
        .Method<static_cast<void (IndicatorTargetProvider::*)()>(&IndicatorTargetProvider::ProvideTarget)>(
            "ProvideTarget")
        .Method<static_cast<void (IndicatorTargetProvider::*)(platform::Transform*)>(
            &IndicatorTargetProvider::ProvideTarget)>("ProvideTarget");

    // Fill is bound on the base entry; ImageFiller and SliderFiller below name FillerUI as their
    // base and bind nothing more of their own.
    registry.Register<FillerUI, Behaviour>("Game.UI.FillerUI").Method<&FillerUI::Fill>("Fill");
    registry.Register<ImageFiller, FillerUI>("Game.UI.ImageFiller", "Game/UI/Image Filler");
    registry.Register<SliderFiller, FillerUI>("Game.UI.SliderFiller", "Game/UI/Slider Filler");

    using SBI = ScrollBarIncrementer;
    // Increment, Decrement, SetTargetValue, Move and CancelMove are virtual, so a call through
    // these pointers reaches an override in a derived class. SetButtonsStatus is not virtual and
    // is overloaded, hence the casts; its 3-vector form uses x.
    registry.Register<SBI, Behaviour>("Game.UI.ScrollBarIncrementer", "Game/UI/Misc/Scroll Bar Incrementer")
        .Method<&SBI::Increment>("Increment")
        .Method<&SBI::Decrement>("Decrement")
        .Method<&SBI::SetTargetValue>("SetTargetValue")
        .Method<&SBI::Move>("Move")
        .Method<&SBI::CancelMove>("CancelMove")
        .Method<static_cast<void (SBI::*)(float)>(&SBI::SetButtonsStatus)>("SetButtonsStatus")
        .Method<static_cast<void (SBI::*)(const Vector3&)>(&SBI::SetButtonsStatus)>("SetButtonsStatus");
    using SBIS = ScrollBarIncrementerSteps;
    // The using-declarations in the class make Increment and Decrement overload sets, so the casts
    // are needed to choose the forms without arguments, which move one page. The float forms are
    // bound on the base entry above under the same names.
    registry
        .Register<SBIS, SBI>("Game.UI.ScrollBarIncrementerSteps", "Game/UI/Misc/Scroll Bar Incrementer Steps")
        .Method<static_cast<void (SBIS::*)()>(&SBIS::Increment)>("Increment")
        .Method<static_cast<void (SBIS::*)()>(&SBIS::Decrement)>("Decrement")
        .Method<&SBIS::MoveToCurrentStep>("MoveToCurrentStep")
        .Method<&SBIS::GetStepValue>("GetStepValue")
        .Method<&SBIS::UpdateScrollRect>("UpdateScrollRect");

    // ImageEditor belongs to the Utility namespace and is registered here ahead of Tab, which
    // names it as its base. Tab::UpdateTab has no binding; TabGroup calls it directly.
    registry
        .Register<Utility::ImageEditor, Behaviour>("Game.Utility.ImageEditor", "Game/Utility/Image Editor")
        .Method<&Utility::ImageEditor::ChangeSprite>("ChangeSprite");
    registry.Register<Tab, Utility::ImageEditor>("Game.UI.Tab", "Game/UI/Tab");
    // The index form of Select is the one bound: it clamps its argument to the tabs, while the
    // TabElement form shows whatever element it is given.
    registry.Register<TabGroup, Behaviour>("Game.UI.TabGroup", "Game/UI/Tab Group")
        .Method<static_cast<void (TabGroup::*)(std::int32_t)>(&TabGroup::Select)>("Select");

    // Five SetText overloads share one name and are told apart by their parameters. Text goes
    // through the string_view form; the const char* overload is not bound.
    registry.Register<TextSetter, Behaviour>("Game.UI.TextSetter", "Game/UI/Text Setter")
        .Method<static_cast<void (TextSetter::*)()>(&TextSetter::SetText)>("SetText")
        .Method<static_cast<void (TextSetter::*)(std::string_view)>(&TextSetter::SetText)>("SetText")
        .Method<static_cast<void (TextSetter::*)(std::int32_t)>(&TextSetter::SetText)>("SetText")
        .Method<static_cast<void (TextSetter::*)(float)>(&TextSetter::SetText)>("SetText")
        .Method<static_cast<void (TextSetter::*)(bool)>(&TextSetter::SetText)>("SetText");
    // Play is overloaded too, and the cast takes the string_view form, to which the const char*
    // one forwards.
    registry.Register<TextTyper, Behaviour>("Game.UI.TextTyper", "Game/UI/Misc/Text Typer")
        .Method<static_cast<void (TextTyper::*)(std::string_view)>(&TextTyper::Play)>("Play");
    // Following needs no binding, since Update() drives it; ResetPosition is the one operation
    // offered by name.
    registry
        .Register<UIFollowAnimation, Behaviour>("Game.UI.UIFollowAnimation", "Game/UI/UI Follow Animation")
        .Method<&UIFollowAnimation::ResetPosition>("ResetPosition");
}

}  // namespace Game::UI
