#include "engine/locale/Culture.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostrel
{
namespace
{

Culture Named(std::string_view name)
{
    const auto culture = Culture::FromName(name);
    EXPECT_TRUE(culture.has_value()) << name;
    return culture.value_or(Culture::EnGb());
}

TEST(CultureChoice, FirstNameContainingTheWordElseFirstEnglish)
{
    const std::vector<std::string> names = {"Afrikaans (South Africa)", "English (world)", "French (Belgium)",
                                            "French (France)", "English (United Kingdom)"};
    EXPECT_EQ(Culture::ChooseIndex("French", names), 2u);
    EXPECT_EQ(Culture::ChooseIndex("Klingon", names), 1u);
    // An unknown system language comes as an empty word, which must not match the first name.
    EXPECT_EQ(Culture::ChooseIndex("", names), 1u);
    EXPECT_EQ(Culture::ChooseIndex("Klingon", std::vector<std::string>{"French (France)"}), std::nullopt);
}

TEST(CultureChoice, OverTheLibraryCultures)
{
    const Culture french = Culture::Choose("French");
    EXPECT_NE(french.englishName().find("French"), std::string::npos);
    EXPECT_EQ(french.twoLetterLanguage(), "fr");
    EXPECT_FALSE(french.regionCode().empty());

    const Culture fallback = Culture::Choose("NoSuchLanguage");
    EXPECT_EQ(fallback.name(), "en-001") << "the first English culture in the library's order";
    EXPECT_EQ(fallback.twoLetterLanguage(), "en");

    for (const Culture& culture : Culture::SpecificCultures())
        ASSERT_FALSE(culture.regionCode().empty()) << culture.name();
}

TEST(CultureChoice, SystemLocaleIdentifiers)
{
    struct Case
    {
        const char* id;
        const char* word;
        const char* region;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "French", "FR"},
        {"de_AT", "German", "AT"},
        {"en-GB", "English", "GB"},
        {"sr_Latn_RS@latin", "Serbian", "RS"},
        {"es_419", "Spanish", "419"},
        {"pt", "Portuguese", ""},
        {"C", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"../../etc", "", ""},
        {"qq_ZZ", "", "ZZ"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Culture::LanguageWord(c.id), c.word) << c.id;
        EXPECT_EQ(Culture::RegionCode(c.id), c.region) << c.id;
    }
}

TEST(CultureNames, TagsAndCodes)
{
    const Culture british = Named("en-GB");
    EXPECT_EQ(british.name(), "en-GB");
    EXPECT_EQ(british.englishName(), "English (United Kingdom)");
    EXPECT_EQ(british.twoLetterLanguage(), "en");
    EXPECT_EQ(british.regionCode(), "GB");
    EXPECT_EQ(Named("de_DE").name(), "de-DE");
    EXPECT_FALSE(Culture::FromName("xx-YY").has_value());
    EXPECT_FALSE(Culture::FromName("en").has_value()) << "a neutral culture is not a specific one";
}

TEST(CultureNumbers, PatternsInEachCultureOwnWay)
{
    struct Case
    {
        const char* culture;
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"en-GB", 2.5, "0.##", "2.5"},
        {"en-GB", 2.0, "0.##", "2"},
        {"en-GB", 1.125, "0.##", "1.13"}, // halves go away from zero
        {"en-GB", -1.125, "0.##", "-1.13"},
        {"en-GB", 0.004, "0.##", "0"},
        {"en-GB", 1234.567, "0.##", "1234.57"}, // no grouping asked
        {"fr-FR", 2.5, "0.##", "2,5"},
        {"de-DE", 1234.5, "N0", "1.235"},
        {"en-GB", 1234567.0, "N0", "1,234,567"},
        {"en-GB", 1234.5, "N2", "1,234.50"},
        {"en-GB", 3.14159, "F1", "3.1"},
        {"en-GB", 1234.0, "#,##0", "1,234"},
        {"en-GB", 7.0, "000", "007"},
        {"ar-EG", 2.5, "0.##", "2.5"}, // Latin digits everywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(Named(c.culture).FormatNumber(c.value, c.pattern), c.expected)
            << c.culture << " " << c.pattern;
}

TEST(CultureNumbers, PatternCheck)
{
    for (const char* good : {"0.##", "N0", "n3", "F2", "G", "#,##0", "0.0#", "#"})
        EXPECT_TRUE(Culture::IsNumberPattern(good)) << good;
    for (const char* bad : {"", "0,", "0.#0", "N16", "Nx", "0.0.0", "abc", "0%", ",0"})
        EXPECT_FALSE(Culture::IsNumberPattern(bad)) << bad;
}

TEST(CultureNumbers, GroupedIntegers)
{
    EXPECT_EQ(Named("en-GB").FormatGrouped(12345), "12,345");
    EXPECT_EQ(Named("en-GB").FormatGrouped(-1000000), "-1,000,000");
    EXPECT_EQ(Named("en-GB").FormatGrouped(999), "999");
    EXPECT_EQ(Named("de-DE").FormatGrouped(12345), "12.345");
    EXPECT_EQ(Named("en-GB").FormatGrouped(std::numeric_limits<std::int64_t>::min()),
              "-9,223,372,036,854,775,808");
}

TEST(CultureNumbers, GeneralFormat)
{
    const Culture british = Named("en-GB");
    const Culture french = Named("fr-FR");
    struct Case
    {
        double value;
        const char* british;
    };
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {999.0, "999"},
        {1234567.0, "1234567"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.25e20, "1.25E+20"},
        {-2.5, "-2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(british.FormatGeneral(c.value), c.british) << c.value;
    EXPECT_EQ(french.FormatGeneral(1.5), "1,5");
    EXPECT_EQ(french.FormatGeneral(1234567.0), "1234567") << "the general format never groups";
    // A float keeps its own shortest digits, not those of the double it widens to.
    EXPECT_EQ(british.FormatGeneral(1.23f), "1.23");
    EXPECT_EQ(british.FormatGeneral(1e7f), "1E+07");
    EXPECT_EQ(british.FormatNumber(0.1, "G"), "0.1");
}

TEST(CultureNumbers, ParseEnGb)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3.0},
        {"1,234.5", std::nullopt},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"1e999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {",5", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Culture::ParseEnGb(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CultureTimeSpans, CountdownPatterns)
{
    const Culture british = Named("en-GB");
    EXPECT_EQ(british.FormatTimeSpan(5 * 3600 + 3 * 60 + 9, "hh\\:mm\\:ss"), "05:03:09");
    EXPECT_EQ(british.FormatTimeSpan(43200, "hh\\:mm\\:ss"), "12:00:00");
    // Hours are those within the day; the quest countdown shows the days before them.
    EXPECT_EQ(british.FormatTimeSpan(3 * 86400 + 4 * 3600 + 5, "hh\\:mm\\:ss"), "04:00:05");
    EXPECT_EQ(british.FormatTimeSpan(3 * 86400 + 4 * 3600 + 5, "dd\\.hh\\:mm\\:ss"), "03.04:00:05");
    EXPECT_EQ(british.FormatTimeSpan(123 * 86400, "dd'd'"), "123d");
    EXPECT_EQ(british.FormatTimeSpan(-61, "mm\\:ss"), "01:01");
    EXPECT_EQ(british.FormatTimeSpan(std::numeric_limits<std::int64_t>::min(), "s"), "8");
    EXPECT_EQ(british.FormatTimeSpan(0, "h\\h\\ m\\m"), "0h 0m");

    for (const char* bad : {"", "hh:mm", "h m", "hhh", "x", "'open", "\\"})
        EXPECT_FALSE(Culture::IsTimeSpanPattern(bad)) << bad;
}

TEST(CultureText, UpperCaseOfShownText)
{
    EXPECT_EQ(Named("en-GB").ToUpper("Épée de feu"), "ÉPÉE DE FEU");
    EXPECT_EQ(Named("tr-TR").ToUpper("istanbul"), "İSTANBUL");
    EXPECT_EQ(Named("en-GB").ToUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(Named("de-DE").ToUpper("straße"), "STRASSE");
    EXPECT_EQ(Named("en-GB").ToUpper("ok\xFF"), "OK\xEF\xBF\xBD") << "broken UTF-8 shows a replacement mark";
}

} // namespace
} // namespace ostrel
