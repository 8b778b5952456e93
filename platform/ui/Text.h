#pragma once
// Text: a text label (text, font, size, alignment; the tint is the Graphic's colour).
//
// Labels that show numbers every frame use SetNumber: it formats into a fixed buffer and does
// nothing when the value is the one shown already, and the label's storage is reserved up front, so
// neither an unchanged nor a changed number allocates (up to kReservedLength characters). Floats are
// shown in general format with up to 7 significant digits and '.' as the separator; text in the
// player's culture goes through the culture module before it reaches SetText.
// `version()` increases whenever the shown text changes, for backends that cache glyph layouts.
// `horizontalOverflow` Wrap breaks lines at word boundaries to fit the rect's width (TextLayout.h);
// Overflow, the default, breaks only at "\n". Layout() is the backends' and the game's single rule.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Font;

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const EnumEntry> EnumEntries(TextAnchor*);

class Text : public Graphic {
public:
    static constexpr std::size_t kReservedLength = 63;

    Text();

    const std::string& text() const { return text_; }
    void text(std::string_view value) { SetText(value); }
    void SetText(std::string_view value);
    void SetNumber(std::int64_t value);
    void SetNumber(double value);
    void SetNumber(std::int32_t value) { SetNumber(std::int64_t(value)); }
    void SetNumber(float value);

    Font* font() const;
    void font(Font* f);
    // The family name of the font, or "" for the backend's default font.
    std::string_view fontName() const;
    std::int32_t fontSize() const { return fontSize_; }
    void fontSize(std::int32_t size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void horizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    std::uint64_t version() const { return version_; }

    // The lines of the text in this label's rect (its width, font size and overflow mode), measured
    // with `metrics`; `lines` may be null when only the sizes are wanted.
    TextBlock Layout(std::vector<TextLine>* lines, const TextMetrics& metrics = TextMetrics::Default()) const;
    int lineCount(const TextMetrics& metrics = TextMetrics::Default()) const {
        return Layout(nullptr, metrics).lineCount;
    }
    // The height the laid-out lines need, in rect units.
    float preferredHeight(const TextMetrics& metrics = TextMetrics::Default()) const {
        return Layout(nullptr, metrics).height;
    }

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    enum class Shown : std::uint8_t { Text, Int, Float };
    void Assign(const char* data, std::size_t size);

    std::string text_;
    Ref<Font> font_;
    std::int32_t fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Overflow;
    std::uint64_t version_ = 0;
    Shown shown_ = Shown::Text;
    std::int64_t shownInt_ = 0;
    double shownFloat_ = 0;
};

}  // namespace platform
