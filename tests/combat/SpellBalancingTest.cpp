#include "combat/SpellBalancing.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

using Json = SpellBalancing::Json;

Json Content()
{
    return Json::parse(R"({
        "effects": {
            "E.Hit": {"class": "DamageInfo",
                      "valueScaling": {"balancingDocScalingCollumn": 4, "balancingDocBaseValueCollumn": 5,
                                       "rankScaling": [9, 9, 9, 9, 9, 9, 9, 9],
                                       "maximumScaling": {"balancingDocBaseValueCollumn": 6}},
                      "durationScaling": {"balancingDocScalingCollumn": 40}},
            "E.Mark": {"class": "MarkInfo", "maxCountScaling": {"balancingDocBaseValueCollumn": 6},
                       "spellToCastInfo": "Boom"}
        },
        "spells": {
            "Strike": {"spellName": "old", "aoe": {"areaBalancingCollumns": [6, 0, 99], "areaParameters": [1, 2, 3],
                       "effects2": [{"effectInfo": "E.Hit"}, {"effectInfo": "E.Mark"}],
                       "endTravelRecursions": [{"spellInfo": "Strike"}, {}]}},
            "Boom": {"aoe": {"effects2": [{"effectInfo": "E.Mark"}]}}
        },
        "passives": {"P": {"chance": {"balancingDocScalingCollumn": 5}}},
        "balancing": {"Kops": {"activeSpell": "Strike", "passive": "P"}}
    })");
}

const SpellBalancing::Row kRow = {"Kops", "Warrior", "Cleave", "Hits hard", "1,2,3", "12.5", "7"};

TEST(SpellBalancing, FillsTheColumnsTheAssetsName)
{
    Json content = Content();
    LogCapture log;
    SpellBalancing balancing(content);
    ASSERT_TRUE(balancing.ImportRow(kRow));

    const Json& strike = content["spells"]["Strike"];
    EXPECT_EQ(strike["spellName"], "Cleave");
    EXPECT_EQ(strike["description"], "Hits hard");
    EXPECT_EQ(strike["aoe"]["areaParameters"], Json::parse("[7.0, 2, 3]"))
        << "column 0 and columns past the row stay";

    const Json& value = content["effects"]["E.Hit"]["valueScaling"];
    EXPECT_EQ(value["rankScaling"], Json::parse("[1.0, 2.0, 3.0, 9, 9, 9, 9, 9]"));
    EXPECT_EQ(value["baseValue"], 12.5);
    EXPECT_EQ(value["maximumScaling"]["baseValue"], 7.0);
    EXPECT_EQ(content["effects"]["E.Mark"]["maxCountScaling"]["baseValue"], 7.0);

    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Kops_pb", "index:40"}));
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Kops_pb", "12.5", "index:5", "P"}));
    EXPECT_EQ(content["passives"]["P"]["chance"]["ratioMultiplier"], 12.5);
}

TEST(SpellBalancing, SpellsThatCastEachOtherAreImportedOnce)
{
    Json content = Content();
    LogCapture log;
    SpellBalancing balancing(content);
    balancing.ImportRow(kRow);
    // A follow-up naming its own spell logs the spell; one naming none logs the hero.
    bool selfLogged = false;
    bool heroLogged = false;
    for (const auto& line : log.lines())
    {
        selfLogged = selfLogged || line.text == "Strike";
        heroLogged = heroLogged || line.text == "Kops";
    }
    EXPECT_TRUE(selfLogged);
    EXPECT_TRUE(heroLogged);
}

TEST(SpellBalancing, UnknownHeroesAndBadNumbersAreReported)
{
    Json content = Content();
    LogCapture log;
    SpellBalancing balancing(content);
    EXPECT_FALSE(balancing.ImportRow({"Nobody", "x"}));
    EXPECT_TRUE(log.Contains("Nobody"));

    SpellBalancing::Row row = kRow;
    row[5] = "lots";
    balancing.ImportRow(row);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Kops_pb", "lots", "index:5", "E.Hit"}));
    EXPECT_FALSE(content["effects"]["E.Hit"]["valueScaling"].contains("baseValue"));
}

} // namespace
} // namespace ostrel
