/*
 * Registers the condition checkers and the value incrementer under their type names and menu
 * paths, along with the methods that events can be bound to. One helper template serves the
 * checkers, because they inherit Check and CanCheck from the same base template.
 */
#include "Game/Conditions/ConditionsTypes.h"

#include "Game/Conditions/ConditionCheckers.h"
#include "Game/Utility/ValueIncrementer.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Conditions {

namespace {

// Check takes a different parameter in each instantiation: bool, integer and float by value,
// std::string by const reference. Taking the address through Checker lets the compiler supply the
// matching signature, so no call below has to spell it out.
template <class Checker>
void RegisterChecker(platform::TypeRegistry& r, const char* fullName, const char* menuPath) {
    // The result of Register depends on Checker, so the template keyword is needed for Method to
    // parse as a member template.
    r.Register<Checker, platform::Behaviour>(fullName, menuPath)
        .template Method<&Checker::Check>("Check")
        .template Method<&Checker::CanCheck>("CanCheck");
}

}  // namespace

void RegisterConditionsTypes(platform::TypeRegistry& r) {
    RegisterChecker<BoolConditionChecker>(r, "Game.Conditions.BoolConditionChecker",
                                          "Game/Conditions/Bool Condtion");
    RegisterChecker<IntConditionChecker>(r, "Game.Conditions.IntConditionChecker",
                                         "Game/Conditions/Int Condition");
    RegisterChecker<FloatConditionChecker>(r, "Game.Conditions.FloatConditionChecker",
                                           "Game/Conditions/Float Condition");
    RegisterChecker<PercentageConditionChecker>(r, "Game.Conditions.PercentageConditionChecker",
                                                "Game/Conditions/Percentage Condition");
    RegisterChecker<StringConditionChecker>(r, "Game.Conditions.StringConditionChecker",
                                            "Game/Conditions/String Condition");

    using Utility::ValueIncrementer;
    r.Register<ValueIncrementer, platform::Behaviour>("Game.Utility.ValueIncrementer",
                                                      "Game/Conditions/Value Incrementer")
        .Method<&ValueIncrementer::ResetCurrentValue>("ResetCurrentValue")
        .Method<&ValueIncrementer::SetCurrentValue>("SetCurrentValue")
        .Method<&ValueIncrementer::IncrementValue>("IncrementValue")
        .Method<&ValueIncrementer::DecrementValue>("DecrementValue");
}

}  // namespace Game::Conditions
