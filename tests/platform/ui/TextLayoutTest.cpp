// Text layout: line breaks at "\n", word wrap inside the rect's width, long words, sizes of a label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace uitest {
namespace {

// Every character half the font size wide; lines 1.25 font sizes apart.
class MonoMetrics final : public TextMetrics {
public:
    float Advance(char32_t) const override { return 0.5f; }
    float Ascent() const override { return 1.0f; }
    float LineHeight() const override { return 1.25f; }
};

std::vector<std::string> Lines(std::string_view text, float width, HorizontalWrapMode mode) {
    static const MonoMetrics metrics;
    std::vector<TextLine> lines;
    const TextBlock block = LayoutText(text, 10.0f, width, mode, metrics, &lines);
    EXPECT_EQ(block.lineCount, int(lines.size()));
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

using V = std::vector<std::string>;
constexpr auto kWrap = HorizontalWrapMode::Wrap;
constexpr auto kOverflow = HorizontalWrapMode::Overflow;

TEST(TextLayoutTest, BreaksAtNewlinesAndWordsThatCrossTheWidth) {
    struct Case {
        const char* text;
        float width;  // 5 units per character
        HorizontalWrapMode mode;
        V lines;
    };
    const Case cases[] = {
        {"hello world", 40, kOverflow, {"hello world"}},
        {"hello world", 40, kWrap, {"hello", "world"}},
        {"one two three", 40, kWrap, {"one two", "three"}},
        {"abcd efgh", 20, kWrap, {"abcd", "efgh"}},  // a word that fits exactly stays
        {"ab   cd", 15, kWrap, {"ab", "cd"}},        // a run of spaces belongs to no line
        {"abcdefghijkl", 25, kWrap, {"abcde", "fghij", "kl"}},
        {"a abcdefghij", 25, kWrap, {"a", "abcde", "fghij"}},
        {"line one\nline two", 1000, kOverflow, {"line one", "line two"}},
        {"aaa bbb\nccc ddd", 20, kWrap, {"aaa", "bbb", "ccc", "ddd"}},
        {"ab\n", 100, kWrap, {"ab", ""}},
        {"\n\n", 100, kOverflow, {"", "", ""}},
        {"hello world", 0, kWrap, {"hello world"}},  // a rect without width does not wrap
        {"  indented text", 50, kWrap, {"  indented", "text"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9",
         15,
         kWrap,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"}},
        {"", 10, kWrap, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width, c.mode), c.lines) << c.text << " @" << c.width;
}

TEST(TextLayoutTest, LinesCarryTheirWidthsAndTheBlockItsSize) {
    const MonoMetrics metrics;
    std::vector<TextLine> lines;
    const TextBlock block = LayoutText("one two three", 10.0f, 40.0f, kWrap, metrics, &lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 35);  // "one two" without the space after it
    EXPECT_FLOAT_EQ(lines[1].width, 25);
    EXPECT_FLOAT_EQ(block.width, 35);
    EXPECT_FLOAT_EQ(block.height, 2 * 12.5f);
    // Sizes only: the same answer without a line list.
    const TextBlock sizes = LayoutText("one two three", 10.0f, 40.0f, kWrap, metrics, nullptr);
    EXPECT_EQ(sizes.lineCount, 2);
    EXPECT_FLOAT_EQ(sizes.height, block.height);
}

class TextLabelLayoutTest : public UiTest {};

TEST_F(TextLabelLayoutTest, ALabelWrapsToItsRectOnlyWhenAskedAndReusesItsLineStorage) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas, "Box", {0, 0}, {40, 100});
    auto& label = box.gameObject().AddComponent<Text>();
    label.fontSize(10);
    label.SetText("one two three four");
    const MonoMetrics metrics;
    EXPECT_EQ(label.horizontalOverflow(), HorizontalWrapMode::Overflow);  // as labels always were
    EXPECT_EQ(label.lineCount(metrics), 1);

    label.horizontalOverflow(HorizontalWrapMode::Wrap);
    EXPECT_EQ(label.lineCount(metrics), 3);  // "one two", "three", "four"
    EXPECT_FLOAT_EQ(label.preferredHeight(metrics), 3 * 12.5f);
    box.sizeDelta({1000, 100});
    EXPECT_EQ(label.lineCount(metrics), 1);

    // The default metrics (approximate DejaVu Sans) wrap a sentence in a narrow box too.
    box.sizeDelta({120, 100});
    label.fontSize(20);
    EXPECT_GT(label.lineCount(), 1);

    std::vector<TextLine> lines;
    label.Layout(&lines, metrics);
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < 10; ++i) label.Layout(&lines, metrics);
    EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace uitest
