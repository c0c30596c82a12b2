#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class ServerFunctionHeroes : public ServerFunctionFixture
{
protected:
    Json LevelTheos(int target)
    {
        return Run("increaseCharacterLevel",
                   {{"characterID", HeroId("Theos")}, {"characterName", "Theos"}, {"targetLevel", target}});
    }
};

TEST_F(ServerFunctionHeroes, LevelUpChargesTheFormulaAndHEAtTheGate)
{
    // floor(10 x sqrt(L)) SC for each level from 1 to 20: 610 SC; the gate at 20 adds
    // floor(20 x 20 x 0.05 + 10) = 30 HE.
    Prepare({{"add", {{"SC", 10'000 - 1000}}}});
    const Json result = LevelTheos(21);
    EXPECT_EQ(result["Level"], 21);
    EXPECT_EQ(result["VirtualCurrency"]["SC"], 10'000 - 610);
    EXPECT_EQ(result["VirtualCurrency"]["HE"], 100 - 30);
    EXPECT_EQ(HeroValue("Theos", "lvl"), "21");
    EXPECT_EQ(Json::parse(result["UserDataChange"]["questCounters"].get<std::string>())[0]["daily"], 20);
}

TEST_F(ServerFunctionHeroes, LevelUpStopsWhereTheBalancesEnd)
{
    struct Case
    {
        const char* name;
        std::int64_t sc;
        std::int64_t he;
        int level;
    };
    const Case cases[] = {
        {"SC for four levels (10 + 14 + 17 + 20)", 61, 100, 5},
        {"no HE for the gate", 10'000, 29, 20},
    };
    for (const Case& c : cases)
    {
        m_lastCustomId = "device-" + std::to_string(c.level);
        NewAccount(m_lastCustomId);
        Prepare({{"add", {{"SC", c.sc - 1000}, {"HE", c.he - 100}}}});
        EXPECT_EQ(LevelTheos(40)["Level"], c.level) << c.name;
    }
    m_lastCustomId = "device-poor";
    NewAccount(m_lastCustomId);
    Prepare({{"add", {{"SC", -1000}}}});
    EXPECT_NE(Refusal("increaseCharacterLevel",
                      {{"characterID", HeroId("Theos")}, {"characterName", "Theos"}, {"targetLevel", 2}})
                  .find("not enough currency"),
              std::string::npos);
}

TEST_F(ServerFunctionHeroes, AscensionSpendsTokensAndKeepsOne)
{
    Prepare({{"offers", {"Character:Theos:5"}}});
    const std::string theos = HeroId("Theos");
    const Json first = Run("increaseCharacterRank", {{"characterId", theos}, {"characterName", "Theos"}});
    EXPECT_EQ(first["Rank"], 1);
    EXPECT_EQ(first["ItemInstance"]["RemainingUses"], 5);
    // ceil(1.5) = 2 tokens, then ceil(2.25) = 3 of the 2 left above the hero's own use.
    EXPECT_EQ(Run("increaseCharacterRank", {{"characterId", theos}, {"characterName", "Theos"}})["Rank"], 2);
    EXPECT_NE(Refusal("increaseCharacterRank", {{"characterId", theos}, {"characterName", "Theos"}})
                  .find("takes 3"),
              std::string::npos);
    EXPECT_EQ(HeroValue("Theos", "ascensionLevel"), "2");
    EXPECT_EQ(Uses("Theos"), 3);
    // Two ascensions raise the Rare hero's cap from 120 to 160.
    Prepare({{"add", {{"SC", 100'000}, {"HE", 100'000}}}});
    EXPECT_EQ(LevelTheos(160)["Level"], 160);
}

TEST_F(ServerFunctionHeroes, ResetChargesFiftyHCAndRefundsTheLevels)
{
    LevelTheos(5);
    EXPECT_EQ(Balance("SC"), 1000 - 61);
    const Json reset = Run("resetCharacter", {{"characterID", HeroId("Theos")}});
    EXPECT_EQ(reset["Level"], 1);
    EXPECT_EQ(reset["VirtualCurrency"]["HC"], 250);
    EXPECT_EQ(reset["VirtualCurrency"]["SC"], 1000);
    EXPECT_EQ(HeroValue("Theos", "lvl"), "1");

    LevelTheos(3);
    Prepare({{"add", {{"HC", -210}}}});
    EXPECT_NE(Refusal("resetCharacter", {{"characterID", HeroId("Theos")}}).find("insufficient HC"),
              std::string::npos);
}

TEST_F(ServerFunctionHeroes, UpgradeUsesItemsUpForExperience)
{
    Prepare({{"offers", {"Item:Sword_Rare:3"}}});
    const std::vector<std::string> swords = InstancesOf("Sword_Rare");
    const Json result =
        Run("upgradeItem", {{"itemID", swords[0]}, {"itemsTodestroy", {swords[1], swords[2]}}});
    // Two Rare items: 2 x 160 SC, 2 x 4 experience; the first Rare level needs 4, the second 6 more.
    EXPECT_EQ(result["VirtualCurrency"]["SC"], 1000 - 320);
    EXPECT_EQ(result["ItemInstance"]["CustomData"], (Json{{"level", "1"}, {"xp", "8"}}));
    EXPECT_EQ(result["DestroyedItems"], (Json{swords[1], swords[2]}));
    EXPECT_EQ(result["CharacterId"], "");
    EXPECT_EQ(InstancesOf("Sword_Rare"), (std::vector<std::string>{swords[0]}));
    EXPECT_EQ(Json::parse(result["UserDataChange"]["questCounters"].get<std::string>())[4]["total"], 1);
}

TEST_F(ServerFunctionHeroes, UpgradeKeepsExperienceBeyondTheTopLevel)
{
    // The Rare top level (9) takes 108 experience; fourteen Epic items give 14 x 8 = 112.
    Prepare({{"offers", {"Item:Sword_Rare:1", "Item:Sword_Epic:14"}}, {"add", {{"SC", 10'000}}}});
    const std::string target = InstancesOf("Sword_Rare").at(0);
    const Json result =
        Run("upgradeItem", {{"itemID", target}, {"itemsTodestroy", InstancesOf("Sword_Epic")}});
    EXPECT_EQ(result["ItemInstance"]["CustomData"], (Json{{"level", "9"}, {"xp", "112"}}));
    EXPECT_EQ(result["VirtualCurrency"]["SC"], 11'000 - 14 * 440);
    Prepare({{"offers", {"Item:Sword_Epic:1"}}});
    EXPECT_NE(Refusal("upgradeItem", {{"itemID", target}, {"itemsTodestroy", InstancesOf("Sword_Epic")}})
                  .find("highest level"),
              std::string::npos);
}

TEST_F(ServerFunctionHeroes, UpgradeRefusesWornDuplicatedOrSelfScraps)
{
    Prepare({{"offers", {"Item:Sword_Rare:3"}}});
    const std::vector<std::string> swords = InstancesOf("Sword_Rare");
    Ok(BackendRequestName::UpdateCharacterData,
       {{"CharacterId", HeroId("Theos")}, {"Data", {{"weaponItemID", swords[1]}}}});
    const Json before = Snapshot();
    struct Case
    {
        Json scraps;
        const char* message;
    };
    const Case cases[] = {
        {{swords[1]}, "worn by a hero"},
        {{swords[2], swords[2]}, "twice"},
        {{swords[0]}, "its own upgrade"},
    };
    for (const Case& c : cases)
    {
        EXPECT_NE(
            Refusal("upgradeItem", {{"itemID", swords[0]}, {"itemsTodestroy", c.scraps}}).find(c.message),
            std::string::npos)
            << c.message;
        EXPECT_EQ(Snapshot(), before) << c.message;
    }
    // The worn item itself may grow; the answer names its wearer.
    EXPECT_EQ(Run("upgradeItem", {{"itemID", swords[1]}, {"itemsTodestroy", {swords[2]}}})["CharacterId"],
              HeroId("Theos"));
}

} // namespace
} // namespace ostrel::testing
