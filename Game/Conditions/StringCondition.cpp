/*
 * Both IsValid forms end in TextsEqual, which holds the rules for the mode and for absent text.
 */
#include "Game/Conditions/StringCondition.h"

namespace Game::Conditions {

std::optional<bool> StringCondition::TextsEqual(std::optional<std::string_view> a,
                                                std::optional<std::string_view> b,
                                                platform::StringComparison mode) {
    // The mode is tested first, so an unknown one gives no answer even for two absent texts.
    if (!platform::ToStringComparison(static_cast<int>(mode))) return std::nullopt;
    if (!a || !b) return !a && !b;
    return platform::TextEquals(*a, *b, mode);
}

bool StringCondition::IsValid(const std::string& value) const {
    // The explicit optional selects the other overload; passing the string itself would call this
    // one again without end.
    return IsValid(std::optional<std::string_view>(value));
}

bool StringCondition::IsValid(std::optional<std::string_view> value) const {
    return TextsEqual(value, std::string_view(comparedTo), type).value_or(false);
}

bool StringCondition::CanEvaluate() const {
    return platform::ToStringComparison(static_cast<int>(type)).has_value();
}

void StringCondition::Serialize(platform::Archive& archive) {
    Condition::Serialize(archive);
    archive.Field("type", type);
}

}  // namespace Game::Conditions
