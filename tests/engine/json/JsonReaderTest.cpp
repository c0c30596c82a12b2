#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

template <class T>
bool Converts(const char* text, T& out, const JsonOptions& options = {})
{
    return JsonValue::Get(nlohmann::json::parse(text), out, options);
}

TEST(JsonValue, ConvertsOnlyValuesOfTheRightKindAndRange)
{
    std::uint32_t u = 9;
    EXPECT_TRUE(Converts("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    for (const char* bad : {"-1", "4294967296", "1.5", "\"3\"", "true", "null"})
    {
        u = 9;
        EXPECT_FALSE(Converts(bad, u)) << bad;
        EXPECT_EQ(u, 9u) << "untouched after " << bad;
    }

    std::int32_t i = 0;
    EXPECT_TRUE(Converts("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
    EXPECT_FALSE(Converts("2147483648", i));
    EXPECT_FALSE(Converts("-2147483649", i));

    bool b = false;
    EXPECT_TRUE(Converts("true", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(Converts("1", b));

    float f = 0;
    EXPECT_TRUE(Converts("2", f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_FALSE(Converts("1e39", f));

    std::vector<std::string> list{"kept"};
    EXPECT_FALSE(Converts(R"(["a", 1])", list));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
    EXPECT_TRUE(Converts(R"(["a", "b"])", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));

    // The same conversions hold over the ordered type that catalogs and saves keep.
    std::int32_t ordered = 0;
    EXPECT_TRUE(JsonValue::Get(nlohmann::ordered_json::parse("-7"), ordered));
    EXPECT_EQ(ordered, -7);
}

TEST(JsonReader, ObjectReaderNamesTheKeyThatFailed)
{
    const auto object = nlohmann::json::parse(R"({"rate": "fast", "count": 3})");
    JsonProblems problems;
    JsonReader reader(object, "config.ads", problems);
    int count = 0;
    float rate = 1.0f;
    int missing = 5;
    EXPECT_TRUE(reader.Require("count", count));
    EXPECT_TRUE(reader.Read("absent", missing));
    EXPECT_FALSE(reader.Read("rate", rate));
    EXPECT_FALSE(reader.Require("delay", missing));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(missing, 5);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{"config.ads.rate: expected a finite number",
                                                          "config.ads.delay: missing"}));
    EXPECT_EQ(problems.problems()[0].path, "config.ads.rate");
    EXPECT_TRUE(problems.HasErrors());

    const auto notObject = nlohmann::json::parse("[1]");
    JsonProblems listProblems;
    JsonReader list(notObject, "config", listProblems);
    EXPECT_FALSE(list.Read("a", count));
    EXPECT_FALSE(list.Require("b", count));
    EXPECT_EQ(listProblems.Lines(), std::vector<std::string>{"config: expected an object"});
}

// One source's way of writing a member, read with and without the option it needs.
struct OptionCase
{
    const char* name;
    const char* member; // the value of "v" in {"v": ...}; nullptr: no member
    JsonOptions options;
    bool accepted;
    std::int32_t whole; // what an int32 field holds afterwards (starting from 7)
};

class JsonReaderOptions : public testing::TestWithParam<OptionCase>
{
};

TEST_P(JsonReaderOptions, ReadsWhatItsOptionsAllowAndKeepsTheRest)
{
    const OptionCase& row = GetParam();
    const auto text = row.member ? std::string(R"({"v":)") + row.member + "}" : std::string("{}");
    // Both JSON types read the same way.
    for (const bool ordered : {false, true})
    {
        SCOPED_TRACE(ordered ? "ordered_json" : "json");
        JsonProblems problems;
        std::int32_t whole = 7;
        bool read = false;
        if (ordered)
        {
            const auto object = nlohmann::ordered_json::parse(text);
            read = JsonReader(object, "record", problems, row.options).Read("v", whole);
        }
        else
        {
            const auto object = nlohmann::json::parse(text);
            read = JsonReader(object, "record", problems, row.options).Read("v", whole);
        }
        EXPECT_EQ(read, row.accepted);
        EXPECT_EQ(problems.empty(), row.accepted);
        EXPECT_EQ(whole, row.whole);
    }
}

constexpr JsonOptions kPlain{};
constexpr JsonOptions kTextNumbers{.textNumbers = true};
constexpr JsonOptions kNullIsMissing{.nullIsMissing = true};

const OptionCase kOptionCases[] = {
    {"NumberReads", "12", kPlain, true, 12},
    {"TextNumberRefusedByDefault", R"("12")", kPlain, false, 7},
    {"TextNumberReadWithTheOption", R"("12")", kTextNumbers, true, 12},
    {"TextNumberWithSpacesAndSign", R"(" +12 ")", kTextNumbers, true, 12},
    {"TextThatIsNoNumberRefused", R"("lots")", kTextNumbers, false, 7},
    {"TextDecimalRefusedForAWholeNumber", R"("1.5")", kTextNumbers, false, 7},
    {"MissingKeepsTheValue", nullptr, kPlain, true, 7},
    {"MissingKeepsTheValueWithText", nullptr, kTextNumbers, true, 7},
    {"NullRefusedByDefault", "null", kPlain, false, 7},
    {"NullRefusedWithTextNumbers", "null", kTextNumbers, false, 7},
    {"NullIsMissingWithTheOption", "null", kNullIsMissing, true, 7},
};

INSTANTIATE_TEST_SUITE_P(Rows, JsonReaderOptions, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(JsonReader, TextNumbersCoverFloatsFlagsAndUnsignedValues)
{
    const auto object = nlohmann::ordered_json::parse(
        R"({"rate":"0.8","flag":"TRUE","count":"4294967295","negative":"-1","comma":"0,5","plain":true})");
    JsonProblems problems;
    JsonReader reader(object, "character Kops", problems, {.textNumbers = true, .quotedKeys = true});
    float rate = 0;
    bool flag = false;
    bool plain = false;
    std::uint32_t count = 0;
    std::uint32_t negative = 3;
    float comma = 2.0f;
    EXPECT_TRUE(reader.Read("rate", rate));
    EXPECT_TRUE(reader.Read("flag", flag));
    EXPECT_TRUE(reader.Read("plain", plain));
    EXPECT_TRUE(reader.Read("count", count));
    EXPECT_FALSE(reader.Read("negative", negative));
    EXPECT_FALSE(reader.Read("comma", comma));
    EXPECT_FLOAT_EQ(rate, 0.8f);
    EXPECT_TRUE(flag && plain);
    EXPECT_EQ(count, 4294967295u);
    EXPECT_EQ(negative, 3u);
    EXPECT_FLOAT_EQ(comma, 2.0f);
    ASSERT_EQ(problems.problems().size(), 2u);
    EXPECT_EQ(problems.problems()[0].path, "character Kops \"negative\"");
    EXPECT_TRUE(problems.Contains("\"comma\""));
}

enum class Rarity
{
    Common,
    Rare,
    Epic,
};

enum class Slot
{
    None = -1,
    Weapon,
    Head,
};

constexpr auto kRarityNames = JsonEnumNamesTo<Rarity::Epic>({"Common", "Rare", "Epic"});
constexpr auto kSlotNames = JsonEnumNamesFrom<Slot::None, Slot::Head>({"None", "Weapon", "Head"});
static_assert(kSlotNames.Find("Head") == Slot::Head && kSlotNames.FromNumber(-1) == Slot::None);
static_assert(!kSlotNames.FromNumber(2) && kRarityNames.Name(Rarity::Rare) == "Rare");

TEST(JsonReader, EnumsReadByNameAndByNumberOnlyWhereAllowed)
{
    struct Case
    {
        const char* member;
        bool numbers;
        bool accepted;
        Slot slot;
    };
    const Case cases[] = {
        {R"("Head")", false, true, Slot::Head},
        {R"("None")", false, true, Slot::None},
        {R"("head")", false, false, Slot::Weapon},
        {"1", false, false, Slot::Weapon},
        {"1", true, true, Slot::Head},
        {"-1", true, true, Slot::None},
        {R"("-1")", true, true, Slot::None},
        {"2", true, false, Slot::Weapon},
        {"-2", true, false, Slot::Weapon},
        {R"("Body")", true, false, Slot::Weapon},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.member) + (c.numbers ? " with numbers" : ""));
        const auto object = nlohmann::json::parse(std::string(R"({"slot":)") + c.member + "}");
        JsonProblems problems;
        JsonReader reader(object, "item", problems, {.textNumbers = c.numbers, .enumNumbers = c.numbers});
        Slot slot = Slot::Weapon;
        EXPECT_EQ(reader.ReadEnum("slot", slot, kSlotNames), c.accepted);
        EXPECT_EQ(slot, c.slot);
        if (!c.accepted)
        {
            ASSERT_EQ(problems.problems().size(), 1u);
            EXPECT_EQ(problems.Lines()[0].rfind("item.slot: expected one of None, Weapon, Head", 0), 0u);
        }
    }
}

TEST(JsonReader, ReportsKeysNoReadAskedFor)
{
    const auto object = nlohmann::json::parse(R"({"count": 1, "dealy": 2, "spare": null})");
    JsonProblems problems;
    JsonReader reader(object, "spells.Bad", problems);
    int count = 0;
    reader.Read("count", count);
    reader.Member("spare");
    reader.ReportUnknownKeys();
    EXPECT_EQ(problems.Lines(), std::vector<std::string>{"spells.Bad.dealy: unknown key"});

    JsonProblems listed;
    JsonReader<nlohmann::json>::ReportUnknownKeys(object, {"count", "spare"}, "config", listed);
    EXPECT_EQ(listed.Lines(), std::vector<std::string>{"config.dealy: unknown key"});
}

TEST(JsonReader, RangeReadKeepsTheValueOutsideIt)
{
    const auto object = nlohmann::json::parse(R"({"rate": 0, "delay": 1.5})");
    JsonProblems problems;
    JsonReader reader(object, "config.application", problems);
    int rate = 60;
    float delay = 0;
    int absent = 4;
    EXPECT_FALSE(reader.ReadInRange("rate", rate, 1, 1000));
    EXPECT_TRUE(reader.ReadInRange("delay", delay, 0.0f, 60.0f));
    EXPECT_TRUE(reader.ReadInRange("absent", absent, 1, 2));
    EXPECT_EQ(rate, 60);
    EXPECT_FLOAT_EQ(delay, 1.5f);
    EXPECT_EQ(absent, 4);
    EXPECT_EQ(problems.Lines(),
              std::vector<std::string>{"config.application.rate: expected a value from 1 to 1000"});
}

} // namespace
} // namespace ostrel
