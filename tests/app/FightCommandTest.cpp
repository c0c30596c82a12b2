#include "app/FightCommand.h"

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

Outcome Fight(const std::vector<std::string>& arguments)
{
    LogCapture quiet;
    std::ostringstream out;
    std::ostringstream err;
    const int code = FightCommand::Main(arguments, ContentFolder::Path(), out, err);
    return {code, out.str(), err.str()};
}

TEST(FightCommandTest, TheSameArgumentsGiveTheSameBytes)
{
    const std::vector<std::string> arguments{"--level", "1-1", "--heroes", "Kops:5,Brutos:5", "--seed", "11"};
    const Outcome first = Fight(arguments);
    const Outcome second = Fight(arguments);
    ASSERT_EQ(first.code, FightCommand::kSuccess) << first.err;
    EXPECT_EQ(first.out, second.out);

    const auto result = nlohmann::json::parse(first.out);
    EXPECT_EQ(result["seed"], 11);
    EXPECT_GT(result["frames"].get<int>(), 0);
    const auto& entities = result["entities"];
    ASSERT_GE(entities.size(), 3u);
    EXPECT_EQ(entities[0]["id"], "Kops") << "spawn order: the heroes first, on the first ally spots";
    EXPECT_EQ(entities[0]["side"], "player");
    EXPECT_EQ(entities[0]["level"], 5);
    EXPECT_EQ(entities.back()["side"], "enemy");
}

TEST(FightCommandTest, StarterHeroesClearTheFirstLevelAndTheNumbersAddUp)
{
    const Outcome outcome = Fight({"--level", "1-1", "--heroes", "Kops:10,Brutos:10", "--json"});
    ASSERT_EQ(outcome.code, FightCommand::kSuccess) << outcome.err;
    const auto result = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(result["result"], "win");
    EXPECT_EQ(result["reason"], "enemies");
    EXPECT_LT(result["fightTime"].get<double>(), 90.0);
    int dealtByHeroes = 0;
    int takenByEnemies = 0;
    int kills = 0;
    for (const auto& entity : result["entities"])
        if (entity["side"] == "player")
        {
            dealtByHeroes += entity["damageDealt"].get<int>();
            kills += entity["kills"].get<int>();
        }
        else
        {
            takenByEnemies += entity["damageTaken"].get<int>();
            EXPECT_FALSE(entity["alive"].get<bool>());
        }
    EXPECT_GT(dealtByHeroes, 0);
    EXPECT_EQ(dealtByHeroes, takenByEnemies);
    EXPECT_EQ(kills, static_cast<int>(result["entities"].size()) - 2);
}

struct ArgumentCase
{
    const char* name;
    std::vector<std::string> arguments;
    // What the error says; empty for arguments the command fights with.
    const char* reason;
};

const std::vector<ArgumentCase>& ArgumentCases()
{
    static const std::vector<ArgumentCase> cases{
        {"NoHeroes", {"--level", "1-1"}, "usage"},
        {"WorldZero", {"--level", "0-1", "--heroes", "Kops:1"}, "--level"},
        {"LevelNotANumber", {"--level", "1-x", "--heroes", "Kops:1"}, "--level"},
        {"WorldPastTheCampaign", {"--level", "9-1", "--heroes", "Kops:1"}, "unknown level"},
        {"LevelPastTheWorld", {"--level", "1-99", "--heroes", "Kops:1"}, "unknown level"},
        {"UnknownHero", {"--level", "1-1", "--heroes", "Nobody:1"}, "unknown hero"},
        {"MonsterAsHero", {"--level", "1-1", "--heroes", "MonsterSlime:1"}, "unknown hero"},
        {"HeroWithoutLevel", {"--level", "1-1", "--heroes", "Kops"}, "--heroes"},
        {"HeroLevelZero", {"--level", "1-1", "--heroes", "Kops:0"}, "--heroes"},
        {"HeroLevelPastTheCap", {"--level", "1-1", "--heroes", "Kops:301"}, "--heroes"},
        {"HeroLevelAtTheCap", {"--level", "1-1", "--heroes", "Kops:300"}, ""},
        {"TrailingComma", {"--level", "1-1", "--heroes", "Kops:1,"}, "--heroes"},
        {"HeroTwice", {"--level", "1-1", "--heroes", "Kops:1,Kops:2"}, "twice"},
        {"NegativeSeed", {"--level", "1-1", "--heroes", "Kops:1", "--seed", "-3"}, "--seed"},
        {"UnknownArgument", {"--level", "1-1", "--heroes", "Kops:1", "--speed", "2"}, "unknown argument"},
        {"FiveHeroes", {"--level", "1-1", "--heroes", "Kops:1,Brutos:1,Izael:1,Lyra:1,Zhang:1"}, ""},
        {"SixHeroes",
         {"--level", "1-1", "--heroes", "Kops:1,Brutos:1,Izael:1,Lyra:1,Zhang:1,Psilo:1"},
         "at most 5"},
        {"ThirteenHeroes",
         {"--level", "1-1", "--heroes",
          "Kops:1,Brutos:1,Izael:1,Lyra:1,Zhang:1,Psilo:1,Neit:1,Damian:1,Sahator:1,Runar:1,Yola:1,Kops:1,"
          "Brutos:1"},
         "at most 5"},
    };
    return cases;
}

class FightCommandArgumentsTest : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(FightCommandArgumentsTest, RefusedWithTwoAndAReasonOrFought)
{
    const ArgumentCase& c = GetParam();
    const Outcome outcome = Fight(c.arguments);
    if (*c.reason == '\0')
    {
        EXPECT_EQ(outcome.code, FightCommand::kSuccess) << outcome.err;
        EXPECT_TRUE(nlohmann::json::accept(outcome.out)) << outcome.out;
        return;
    }
    EXPECT_EQ(outcome.code, FightCommand::kBadArguments);
    EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FightCommandArgumentsTest, ::testing::ValuesIn(ArgumentCases()),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

} // namespace
} // namespace ostrel::testing
