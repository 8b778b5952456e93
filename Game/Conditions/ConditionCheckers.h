/*
 * Each class here only pairs a value type with the condition that tests it; the check, the events
 * and the serialization all come from the base template, so a class body stays empty.
 */
#pragma once
// The condition checker component types.
#include <cstdint>
#include <string>

#include "Game/Conditions/BaseConditionChecker.h"
#include "Game/Conditions/Conditions.h"
#include "Game/Conditions/StringCondition.h"

namespace Game::Conditions {

class BoolConditionChecker : public BaseConditionChecker<bool, BoolCondition> {};
class IntConditionChecker : public BaseConditionChecker<std::int32_t, IntCondition> {};
class FloatConditionChecker : public BaseConditionChecker<float, FloatCondition> {};
class PercentageConditionChecker : public BaseConditionChecker<float, PercentageCondition> {};
class StringConditionChecker : public BaseConditionChecker<std::string, StringCondition> {};

}  // namespace Game::Conditions
