#include "engine/locale/LocalisationTable.h"

#include "engine/io/Log.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace ostrel
{
namespace
{

const std::filesystem::path kShippedContent =
    std::filesystem::path(__FILE__).parent_path() / "../../../content";

LocalisationTable TableOf(const char* json, std::vector<std::string>& errors)
{
    return LocalisationTable::FromJson(nlohmann::json::parse(json), "en", "l10n/en.json", errors);
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LocalisationTable, ShippedEnglishTableLoadsWithoutErrors)
{
    std::vector<std::string> errors;
    const auto table = LocalisationTable::Load(kShippedContent, "en", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(table.language(), "en");
    for (const char* term : {"LOADING", "TOUCH_TO_START", "CONNECTION_FAILED", "VERSION_MISSMACH_TITLE",
                             "VERSION_MISSMACH_MESSAGE", "QUESTS", "LVL_COUNT", "LVL", "TWO_DOTS", "POWER"})
        EXPECT_TRUE(table.Has(term)) << term;
}

TEST(LocalisationTable, NamedParameters)
{
    std::vector<std::string> errors;
    const auto table =
        TableOf(R"json({"QUEST_STARTBATTLE": "Start {count} battles", "RESET": "Resets in {TIME} ({TIME})",
                    "DESC": "{TYPE} lv {LEVEL} {unknown} {", "PLAIN": "no braces"})json",
                errors);
    ASSERT_TRUE(errors.empty());
    const LocalisationTable::Parameter count[] = {{"count", "5"}};
    EXPECT_EQ(table.Translate("QUEST_STARTBATTLE", count), "Start 5 battles");
    const LocalisationTable::Parameter time[] = {{"TIME", "01:02:03"}};
    EXPECT_EQ(table.Translate("RESET", time), "Resets in 01:02:03 (01:02:03)");
    // A parameter value is put in as it stands, even when it looks like a parameter itself.
    const LocalisationTable::Parameter desc[] = {{"TYPE", "{LEVEL}"}, {"LEVEL", "3"}};
    EXPECT_EQ(table.Translate("DESC", desc), "{LEVEL} lv 3 {unknown} {");
    // Parameter names keep their letter case.
    const LocalisationTable::Parameter wrongCase[] = {{"COUNT", "5"}};
    EXPECT_EQ(table.Translate("QUEST_STARTBATTLE", wrongCase), "Start {count} battles");
    EXPECT_EQ(table.Translate("PLAIN", time), "no braces");
}

TEST(LocalisationTable, TermsAreLookedUpInAsciiUpperCase)
{
    std::vector<std::string> errors;
    const auto table = TableOf(R"({"HERO/KOPS_TITLE": "The Wanderer"})", errors);
    EXPECT_EQ(table.Translate("Hero/Kops_Title"), "The Wanderer");
    EXPECT_EQ(LocalisationTable::ToUpperAscii("straße_i"), "STRAßE_I") << "only ASCII letters change";
}

TEST(LocalisationTable, MissingTermShowsTheKeyAndIsReportedOnce)
{
    std::vector<std::string> errors;
    const auto table = TableOf(R"({"LOADING": "Loading"})", errors);
    LogCapture log;
    EXPECT_EQ(table.Translate("quest_unknown"), "QUEST_UNKNOWN");
    EXPECT_EQ(table.Translate("QUEST_UNKNOWN"), "QUEST_UNKNOWN");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("QUEST_UNKNOWN"));
}

TEST(LocalisationTable, ContentErrorsNameTheirPathAndKeepSoundTerms)
{
    std::vector<std::string> errors;
    const auto table = TableOf(R"({"GOOD": "fine", "Lower": "x", "NUMBER": 3, "": "empty"})", errors);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(errors.size(), 3u);
    for (const auto& error : errors)
        EXPECT_EQ(error.rfind("l10n/en.json: ", 0), 0u) << error;

    errors.clear();
    TableOf("[1, 2]", errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(LocalisationTable, LanguageChoiceFallsBackToEnglish)
{
    testing::TempDataDir folder;
    WriteFile(folder.path() / "l10n/en.json", R"({"LOADING": "Loading"})");
    WriteFile(folder.path() / "l10n/fr.json", R"({"LOADING": "Chargement"})");
    WriteFile(folder.path() / "l10n/de.json", "{ not json");

    std::vector<std::string> errors;
    EXPECT_EQ(LocalisationTable::Load(folder.path(), "fr", errors).Translate("LOADING"), "Chargement");
    EXPECT_EQ(LocalisationTable::Load(folder.path(), "es", errors).Translate("LOADING"), "Loading");
    // A language code is never used as a path before it is checked.
    EXPECT_EQ(LocalisationTable::Load(folder.path(), "../en", errors).language(), "en");
    EXPECT_TRUE(errors.empty());

    const auto broken = LocalisationTable::Load(folder.path(), "de", errors);
    EXPECT_EQ(broken.size(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "l10n/de.json: not valid JSON");
}

} // namespace
} // namespace ostrel
