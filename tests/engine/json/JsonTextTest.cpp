#include "engine/json/JsonText.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrel
{
namespace
{

std::string Nested(std::size_t depth, const std::string& inner = "")
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonText, RefusesNestingPastTheLimitBeforeParsing)
{
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth)).has_value());
    std::string error;
    EXPECT_FALSE(JsonText::Parse(Nested(JsonText::kMaxDepth + 1), &error).has_value());
    EXPECT_EQ(error, "nested deeper than 64 levels");

    // A deep member followed by another one: the shape of the save file that crashed at start.
    const std::string deep = R"({"campaignGrid":)" + Nested(52500) + R"(,"vip":true})";
    EXPECT_FALSE(JsonText::Parse<nlohmann::ordered_json>(deep, &error).has_value());
    EXPECT_EQ(error, "nested deeper than 64 levels");

    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string quoted = R"({"a":")" + std::string(100, '[') + R"(\"[[[","b":[1]})";
    const auto parsed = JsonText::Parse(quoted);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["b"][0], 1);

    EXPECT_FALSE(JsonText::Parse("{\"a\":", &error).has_value());
    EXPECT_EQ(error, "not valid JSON");
}

TEST(JsonText, FileReaderNamesWhatWentWrong)
{
    testing::TempDataDir folder;
    std::ofstream(folder.path() / "good.json") << R"({"a": 1})";
    std::ofstream(folder.path() / "broken.json") << R"({"a": )";
    std::ofstream(folder.path() / "deep.json") << Nested(100);
    std::ofstream(folder.path() / "large.json") << R"({"a": ")" << std::string(300, 'x') << R"("})";

    struct Case
    {
        const char* file;
        const char* problem; // nullptr: read
    };
    const Case cases[] = {
        {"good.json", nullptr},
        {"broken.json", "content/x.json: not valid JSON"},
        {"deep.json", "content/x.json: nested deeper than 64 levels"},
        {"large.json", "content/x.json: file too large"},
        {"absent.json", "content/x.json: no such file"},
        {"", "content/x.json: not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        JsonProblems problems;
        const auto read = JsonText::ReadFile<nlohmann::ordered_json>(folder.path() / c.file, "content/x.json",
                                                                     problems, 256);
        EXPECT_EQ(read.has_value(), c.problem == nullptr);
        if (c.problem)
            EXPECT_EQ(problems.Lines(), std::vector<std::string>{c.problem});
        else
            EXPECT_TRUE(problems.empty());
    }
}

} // namespace
} // namespace ostrel
