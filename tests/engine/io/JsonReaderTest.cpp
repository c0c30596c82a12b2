#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

template <class T>
bool Converts(const char* text, T& out)
{
    return JsonReader::Get(nlohmann::json::parse(text), out);
}

TEST(JsonReader, ConvertsOnlyValuesOfTheRightKindAndRange)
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
}

TEST(JsonReader, ObjectReaderNamesTheKeyThatFailed)
{
    const auto object = nlohmann::json::parse(R"({"rate": "fast", "count": 3})");
    JsonReader reader(object, "config.ads");
    int count = 0;
    float rate = 1.0f;
    int missing = 5;
    EXPECT_TRUE(reader.Require("count", count));
    EXPECT_TRUE(reader.Read("absent", missing));
    EXPECT_FALSE(reader.Read("rate", rate));
    EXPECT_FALSE(reader.Require("delay", missing));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(missing, 5);
    ASSERT_EQ(reader.errors().size(), 2u);
    EXPECT_EQ(reader.errors()[0], "config.ads.rate: expected a finite number");
    EXPECT_EQ(reader.errors()[1], "config.ads.delay: missing");

    EXPECT_FALSE(JsonReader::Parse("{\"a\":").has_value());
    const auto notObject = nlohmann::json::parse("[1]");
    JsonReader list(notObject, "config");
    EXPECT_FALSE(list.Read("a", count));
    EXPECT_EQ(list.errors(), std::vector<std::string>{"config: expected an object"});
}

} // namespace
} // namespace ostrel
