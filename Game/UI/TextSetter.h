#pragma once
// TextSetter: writes a value (text, integer, float or bool) into a text label, between an optional
// prefix and suffix. Screens write their numbers and names through it.
//
// Numbers are formatted into a fixed buffer and the shown text is composed in storage reserved up
// front, so setting a number allocates nothing as long as prefix, value and suffix fit in
// kReservedLength characters (a label whose text is unchanged is not touched at all). Floats take the
// general form with at most 7 significant digits and the decimal separator of the current numeric
// culture; NaN and the infinities show as "NaN", "Infinity" and "-Infinity".
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Optional.h"
#include "Game/RenderDependencies.h"
#include "platform/core/Behaviour.h"

namespace Game::UI {

class TextSetter : public platform::Behaviour {
public:
    static constexpr std::size_t kReservedLength = 63;

    TextSetter();

    platform::Ref<platform::Text> text() { return _text.Resolve(this); }

    // Rebuilds the label from prefix, targetText and suffix.
    void SetText();
    void SetText(std::string_view value);
    void SetText(const char* value) { SetText(std::string_view(value ? value : "")); }
    void SetText(std::int32_t value);
    void SetText(float value);
    void SetText(bool value);

    void Serialize(platform::Archive& archive) override;
    void OnAfterLoad() override;

    TextDependency _text;
    std::string targetText;
    OptionalString prefix;
    OptionalString suffix;

private:
    std::string composed_;
};

// Formats a float the way TextSetter shows it; returns the length written (at most 47 bytes).
std::size_t FormatFloatText(float value, char (&buffer)[48]);

}  // namespace Game::UI
