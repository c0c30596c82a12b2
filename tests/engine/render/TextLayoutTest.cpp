#include "engine/render/TextLayout.h"
#include "engine/render/NullRenderBackend.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

const Color kWhite = Color::White();
const Color kRed = Color::FromRgb(0xFF0000);
const Color kGreen = Color::FromRgb(0x00FF00);

TEST(RichText, ReadsColourAndBoldTagsAndKeepsEverythingElseAsText)
{
    struct Case
    {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", kWhite, false}}},
        {"a<color=#FF0000>b</color>c", {{"a", kWhite, false}, {"b", kRed, false}, {"c", kWhite, false}}},
        {"<b>x<color=#ff0000>y<color=#00FF00>z</color>w</color></b>v",
         {{"x", kWhite, true},
          {"y", kRed, true},
          {"z", kGreen, true},
          {"w", kRed, true},
          {"v", kWhite, false}}},
        {"<color=#FF000080>half</color>", {{"half", Color::FromRgb(0xFF0000, 128.0f / 255.0f), false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x", kWhite, false}}},
        {"1 < 2 <i>", {{"1 < 2 <i>", kWhite, false}}},
        {"</b></color>end<b", {{"end<b", kWhite, false}}},
        {"<b></b>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs) << c.text;
}

// With the null measure every character is 11 pixels at size 20 (13 px high lines at 10).
TextLayout Lay(TextCommand text)
{
    const auto measure = [&](std::string_view run, bool bold)
    { return static_cast<float>(Utf8Length(run)) * NullRenderBackend::Advance(text.fontSize, bold); };
    return TextLayout::Build(text, measure, NullRenderBackend::LineHeight(text.fontSize));
}

TEST(TextLayout, WrapsAtSpacesAndAligns)
{
    TextCommand text;
    text.text = "aaa bb cccc";
    text.fontSize = 20.0f;
    text.rect = {10.0f, 100.0f, 80.0f, 200.0f}; // room for 7 characters a line
    text.horizontalAlign = TextCommand::HorizontalAlign::Right;
    text.verticalAlign = TextCommand::VerticalAlign::Bottom;
    const TextLayout layout = Lay(text);

    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[0].text, "aaa bb");
    EXPECT_EQ(layout.pieces[1].text, "cccc");
    EXPECT_EQ(layout.size, (Vec2{66.0f, 48.0f}));
    EXPECT_FLOAT_EQ(layout.pieces[0].position.x, 10.0f + 80.0f - 66.0f);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.x, 10.0f + 80.0f - 44.0f);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.y, 100.0f + 200.0f - 24.0f);
}

TEST(TextLayout, NewlinesBreakAndLongWordsStandAloneWithoutWrap)
{
    TextCommand text;
    text.text = "averyveryverylongword x\nnext";
    text.fontSize = 20.0f;
    text.rect = {0.0f, 0.0f, 50.0f, 50.0f};
    EXPECT_EQ(Lay(text).lineCount, 3);
    text.wrap = false;
    EXPECT_EQ(Lay(text).lineCount, 2);
}

TEST(TextLayout, RichRunsOnOneLineArePlacedSideBySide)
{
    TextCommand text;
    text.text = "ab<b>cd</b>";
    text.richText = true;
    text.fontSize = 20.0f;
    text.rect = {0.0f, 0.0f, 500.0f, 50.0f};
    text.horizontalAlign = TextCommand::HorizontalAlign::Center;
    const TextLayout layout = Lay(text);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_TRUE(layout.pieces[1].bold);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.x - layout.pieces[0].position.x, 22.0f);
    EXPECT_FLOAT_EQ(layout.size.x, 22.0f + 24.0f);
    EXPECT_FLOAT_EQ(layout.pieces[0].position.x, (500.0f - 46.0f) / 2.0f);
}

} // namespace
} // namespace ostrel
