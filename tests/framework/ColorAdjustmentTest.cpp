#include "framework/ColorAdjustment.h"
#include "framework/ExtendedColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string>

namespace ostrel
{
namespace
{

void ExpectColor(Color actual, Color expected, const std::string& what)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}

TEST(ColorAdjustment, RecolourTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    struct Case
    {
        const char* what;
        Color in;
        ColorAdjustment adjust;
        Color out;
    };
    const Case cases[] = {
        {"neutral", Color{0.2f, 0.4f, 0.6f, 0.7f}, {}, Color{0.2f, 0.4f, 0.6f, 0.7f}},
        {"a third of a turn", red, {1.0f / 3.0f}, Color{0.0f, 1.0f, 0.0f, 0.5f}},
        {"two thirds", red, {2.0f / 3.0f}, Color{0.0f, 0.0f, 1.0f, 0.5f}},
        {"half a turn", red, {0.5f}, Color{0.0f, 1.0f, 1.0f, 0.5f}},
        {"negative wraps", red, {-1.0f / 3.0f}, Color{0.0f, 0.0f, 1.0f, 0.5f}},
        {"whole turns change nothing", red, {3.0f}, red},
        {"quill yellow half a turn", ExtendedColor::QuillYellow, {0.5f}, Color{0.0f, 59.0f / 255.0f, 1.0f}},
        {"no saturation", red, {0.0f, 0.0f}, Color{1.0f, 1.0f, 1.0f, 0.5f}},
        {"half saturation", red, {0.0f, 0.5f}, Color{1.0f, 0.5f, 0.5f, 0.5f}},
        {"saturation is capped", Color{1.0f, 0.5f, 0.5f}, {0.0f, 4.0f}, Color{1.0f, 0.0f, 0.0f}},
        {"half value", red, {0.0f, 1.0f, 0.5f}, Color{0.5f, 0.0f, 0.0f, 0.5f}},
        {"value is capped", Color{0.5f, 0.25f, 0.0f}, {0.0f, 1.0f, 4.0f}, Color{1.0f, 0.5f, 0.0f}},
        {"full grey", red, {0.0f, 1.0f, 1.0f, 1.0f}, Color{0.299f, 0.299f, 0.299f, 0.5f}},
        {"half grey", red, {0.0f, 1.0f, 1.0f, 0.5f}, Color{0.6495f, 0.1495f, 0.1495f, 0.5f}},
        {"grey is capped", red, {0.0f, 1.0f, 1.0f, 7.0f}, Color{0.299f, 0.299f, 0.299f, 0.5f}},
        {"grey after the hue", red, {1.0f / 3.0f, 1.0f, 1.0f, 1.0f}, Color{0.587f, 0.587f, 0.587f, 0.5f}},
        {"not-a-number counts as neutral", red, {nan, nan, nan, nan}, red},
        {"black stays black", Color::Black(), {0.3f, 2.0f, 2.0f}, Color::Black()},
    };
    for (const Case& c : cases)
        ExpectColor(c.adjust.Apply(c.in), c.out, c.what);

    EXPECT_TRUE(ColorAdjustment{}.IsNeutral());
    EXPECT_TRUE(ColorAdjustment{2.0f}.IsNeutral());
    EXPECT_FALSE(ColorAdjustment{0.25f}.IsNeutral());
    EXPECT_FALSE((ColorAdjustment{0.0f, 1.0f, 1.0f, 0.1f}.IsNeutral()));
}

TEST(ColorAdjustment, ImagesArePaintedPixelByPixelBetweenTwoTints)
{
    Image image(2, 1, Color::Clear());
    image.SetPixel(0, 0, Color{1.0f, 0.0f, 0.0f, 1.0f});
    image.SetPixel(1, 0, Color{1.0f, 1.0f, 1.0f, 0.5f});
    const Image out =
        ColorAdjustment{1.0f / 3.0f}.Apply(image, Color::White(), Color{1.0f, 1.0f, 0.5f, 0.5f});
    EXPECT_EQ(out.width, 2);
    // Green, tinted: blue halved (already 0) and alpha halved.
    ExpectColor(out.GetPixel(0, 0), Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}, "red turned green");
    ExpectColor(out.GetPixel(1, 0), Color{1.0f, 1.0f, 128.0f / 255.0f, 64.0f / 255.0f}, "white stays white");

    // A colour multiplied in before the adjustment is recoloured with the texture.
    const Image grey = ColorAdjustment{0.0f, 1.0f, 1.0f, 1.0f}.Apply(image, Color{1.0f, 0.0f, 0.0f, 1.0f});
    ExpectColor(grey.GetPixel(1, 0), Color{76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 128.0f / 255.0f},
                "white under red, greyed");
}

TEST(ExtendedColor, NamedColoursAsTheContentSpellsThem)
{
    const auto& all = ExtendedColor::All();
    ASSERT_EQ(all.size(), 142u);
    EXPECT_EQ(all[0].name, "QuillYellow");
    EXPECT_EQ(all[1].name, "BestRed");
    EXPECT_EQ(all[2].name, "AliceBlue");
    EXPECT_EQ(all.back().name, "YellowGreen");
    EXPECT_EQ(ExtendedColor::BestRed, Color(1.0f, 24.0f / 255.0f, 0.0f));

    struct Case
    {
        const char* name;
        std::uint32_t rgb;
    };
    for (const Case& c :
         {Case{"LightGoldenodYellow", 0xFAFAD2}, Case{"Burlywood", 0xDEB887}, Case{"Lavenderblush", 0xFFF0F5},
          Case{"Mintcream", 0xF5FFFA}, Case{"Olivedrab", 0x6B8E23}, Case{"Orangered", 0xFF4500},
          Case{"PaleVioletred", 0xDB7093}, Case{"Gray", 0x808080}, Case{"DarkSlateGray", 0x2F4F4F},
          Case{"LightSlateGray", 0x778899}, Case{"Cyan", 0x00FFFF}, Case{"Fuchsia", 0xFF00FF},
          Case{"Crimson", 0xDC143C}})
        EXPECT_EQ(ExtendedColor::Find(c.name), Color::FromRgb(c.rgb)) << c.name;
    for (const char* absent : {"RebeccaPurple", "Grey", "DarkGrey", "LightGoldenrodYellow", "aliceblue"})
        EXPECT_FALSE(ExtendedColor::Find(absent).has_value()) << absent;

    // The web colours run in alphabetical order, each name once, all opaque.
    std::set<std::string_view> names;
    auto lower = [](std::string_view name)
    {
        std::string out(name);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        return out;
    };
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_TRUE(names.insert(all[i].name).second) << all[i].name;
        EXPECT_EQ(all[i].color.a, 1.0f) << all[i].name;
        if (i > 2)
        {
            EXPECT_LT(lower(all[i - 1].name), lower(all[i].name));
        }
    }

    EXPECT_EQ(ExtendedColor::Alphaise(ExtendedColor::Red, 0.25f), Color(1.0f, 0.0f, 0.0f, 0.25f));
}

} // namespace
} // namespace ostrel
