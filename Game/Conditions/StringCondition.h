#pragma once
// StringCondition: equality of a text with `comparedTo` under one of the six comparison modes of the
// device's culture (0 current culture, 1 current culture ignoring case, 2 invariant culture, 3 invariant
// culture ignoring case, 4 ordinal, 5 ordinal ignoring case; see platform/culture/TextComparison.h).
//
// Absent text: the game stores and passes text as std::string, which is always present (possibly
// empty): authored fields and bindable events cannot carry an absent text. Code that can have no text
// passes std::nullopt to the std::optional overload: two absent texts are equal, an absent and a present
// text (even an empty one) are not, in every mode.
//
// A mode outside 0-5 is an authoring error: CanEvaluate() is false and a checker then raises nothing;
// IsValid itself answers false.
#include <optional>
#include <string>
#include <string_view>

#include "Game/Conditions/Condition.h"
#include "platform/core/Archive.h"
#include "platform/culture/TextComparison.h"

namespace Game::Conditions {

class StringCondition : public Condition<std::string> {
public:
    bool IsValid(const std::string& value) const override;
    bool IsValid(std::optional<std::string_view> value) const;
    bool CanEvaluate() const override;

    // The rule for possibly absent texts; nothing when `mode` is not one of the six.
    static std::optional<bool> TextsEqual(std::optional<std::string_view> a,
                                          std::optional<std::string_view> b, platform::StringComparison mode);

    void Serialize(platform::Archive& archive) override;

    // Stored by number, as listed above.
    platform::StringComparison type = platform::StringComparison::CurrentCulture;
};

}  // namespace Game::Conditions
