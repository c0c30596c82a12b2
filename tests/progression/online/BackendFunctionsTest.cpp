#include "tests/progression/online/ClientFixture.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

using Functions = ClientFixture;
using TextList = BackendManager::TextList;
using ItemList = BackendManager::ItemList;

Json Result(Json result)
{
    return {{"FunctionResult", std::move(result)}};
}

int CountErrors(const LogCapture& log)
{
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [](const LogCapture::Line& line)
                                          { return line.level == LogLevel::Error; }));
}

TEST_F(Functions, ArgumentRecordsUseTheFunctionsOwnKeys)
{
    BackendManager::IncreaseCharacterLevel("c1", "Theos", 20, nullptr);
    BackendManager::IncreaseCharacterRank("c1", "Theos", nullptr);
    BackendManager::UpgradeItem("s1", {"s2", "s3"}, nullptr);
    BackendManager::OpenPack("p1", "ItemContainerReward", true, nullptr);
    BackendManager::ConsumeInappItem("g1", nullptr);
    BackendManager::FinishLevel(nullptr);
    const auto parameter = [this](const char* function)
    { return transport.Last(function)->argument["FunctionParameter"]; };
    EXPECT_EQ(parameter("increaseCharacterLevel"),
              Json({{"characterID", "c1"}, {"characterName", "Theos"}, {"targetLevel", 20}}));
    EXPECT_EQ(parameter("increaseCharacterRank"), Json({{"characterId", "c1"}, {"characterName", "Theos"}}));
    EXPECT_EQ(parameter("upgradeItem"), Json({{"itemID", "s1"}, {"itemsTodestroy", {"s2", "s3"}}}));
    EXPECT_EQ(
        parameter("unlockContainer"),
        Json({{"containerInstanceID", "p1"}, {"containerID", "ItemContainerReward"}, {"paying", true}}));
    EXPECT_EQ(parameter("consumeInappItem"), Json({{"itemInstanceId", "g1"}}));
    EXPECT_EQ(transport.Last("completedLevel")->argument,
              Json({{"FunctionName", "completedLevel"}, {"LogEvent", true}}));
}

TEST_F(Functions, TheResultReachesTheMirrorBeforeTheCallback)
{
    int worldSeen = -1;
    TextList heroesSeen;
    BackendManager::FinishLevel(
        [&](bool success, const TextList& heroes, const ItemList& items, const CurrencyMap& changes)
        {
            EXPECT_TRUE(success);
            worldSeen = profile->currentWorld;
            heroesSeen = heroes;
            EXPECT_EQ(items.size(), 1u);
            EXPECT_EQ(changes.at("SC"), 50);
            EXPECT_EQ(profile->currencies["SC"], 1050);
            EXPECT_NE(profile->GetCharacterData("Wei"), nullptr);
        });
    transport.Succeed("completedLevel",
                      Result({{"VirtualCurrency", {{"SC", 1050}}},
                              {"VirtualCurrencyChanges", {{"SC", 50}}},
                              {"GrantedItemInstances", {Item("Sword_Rare", "s9", "Equipment", "Items")}},
                              {"NewCharactersResult",
                               {{{"CharacterId", "c2"}, {"CharacterType", "Wei"}, {"Data", {{"lvl", "1"}}}},
                                {{"CharacterId", "c3"}, {"CharacterType", "Kops"}}}},
                              {"UserDataChange", {{"currentWorld", "1"}}}}));
    EXPECT_EQ(worldSeen, 1);
    EXPECT_EQ(heroesSeen, (TextList{"Wei", "Kops"}));
    EXPECT_EQ(profile->GetCharacterData("Wei")->level, 1);
    EXPECT_EQ(profile->equipmentInventory.count("s9"), 1u);
}

TEST_F(Functions, ASecondCallOfAKindTakesTheSlotOver)
{
    std::vector<std::string> reports;
    BackendManager::IncreaseQuestCounter(1, [&](bool) { reports.push_back("first"); });
    BackendManager::IncreaseQuestCounter(2, [&](bool) { reports.push_back("second"); });
    transport.Succeed("increaseQuestCounter", Result(Json::object()));
    transport.Fail("increaseQuestCounter");
    EXPECT_EQ(reports, (std::vector<std::string>{"second", "second"}));

    // Level-up and ascension share one slot.
    reports.clear();
    BackendManager::IncreaseCharacterLevel("c1", "Theos", 20, [&](bool) { reports.push_back("level"); });
    BackendManager::IncreaseCharacterRank("c1", "Theos", [&](bool) { reports.push_back("rank"); });
    transport.Succeed("increaseCharacterLevel", Result({{"CharacterId", "c1"}, {"Level", 20}}));
    EXPECT_EQ(reports, (std::vector<std::string>{"rank"}));
    EXPECT_EQ(profile->characters["c1"].level, 20);

    // No callback: the result is still applied.
    BackendManager::IncreaseQuestCounter(1, nullptr);
    transport.Succeed("increaseQuestCounter", Result({{"UserDataChange", {{"tutoStepIndex", "4"}}}}));
    EXPECT_EQ(profile->tutoStepIndex, 4);
}

TEST_F(Functions, FailuresReportEmptyValuesAndIndexMinusOne)
{
    int index = 0;
    bool success = true;
    const auto shop = [&](bool ok, int at, const ItemList& items, const CurrencyMap& changes)
    {
        success = ok;
        index = at;
        EXPECT_TRUE(items.empty());
        EXPECT_TRUE(changes.empty());
    };
    LogCapture log;
    BackendManager::IncreaseShopRVCounter(3, shop);
    transport.Fail("increaseShopRVCounter", "refused");
    EXPECT_FALSE(success);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"Increase Shop RV Counter", "refused"}));

    // A failed server script: its message and stack trace, two error lines.
    log.Clear();
    index = 0;
    BackendManager::ClaimFreeShopReward(1, shop);
    transport.Succeed("claimFreeShopReward",
                      {{"Error", {{"Message", "not claimable"}, {"StackTrace", "at claim"}}}});
    EXPECT_EQ(index, -1);
    EXPECT_EQ(CountErrors(log), 2);
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"not claimable"}));

    // An unreadable result applies nothing.
    bool levelReported = true;
    BackendManager::ResetCharacter("c1", [&](bool ok) { levelReported = ok; });
    transport.Succeed("resetCharacter",
                      Result({{"CharacterId", "c1"}, {"Level", "one"}, {"VirtualCurrency", {{"SC", 9}}}}));
    EXPECT_FALSE(levelReported);
    EXPECT_EQ(profile->characters.count("c1"), 0u);
}

TEST_F(Functions, AnAccountDeletionNeedsNoResultButFailsOnAScriptError)
{
    std::vector<bool> reports;
    BackendManager::DeleteAccount([&](bool ok) { reports.push_back(ok); });
    transport.Succeed("deleteAccount", {{"FunctionName", "deleteAccount"}});
    BackendManager::DeleteAccount([&](bool ok) { reports.push_back(ok); });
    transport.Succeed("deleteAccount",
                      {{"Error", {{"Message", "refused"}, {"StackTrace", "at deleteAccount"}}}});
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(Functions, AnUnreadableConsumeResultIsLoggedWholeAndNothingIsApplied)
{
    LogCapture log;
    bool reported = true;
    BackendManager::ConsumeInappItem("g1",
                                     [&](bool ok, const ItemList&, const CurrencyMap&) { reported = ok; });
    transport.Succeed("consumeInappItem", Result({{"VirtualCurrency", {{"HC", 500}}},
                                                  {"GrantedItemInstances", {{{"ItemId", 5}}}}}));
    EXPECT_FALSE(reported);
    EXPECT_EQ(CountErrors(log), 3);
    EXPECT_TRUE(log.Contains("\"GrantedItemInstances\""));
    EXPECT_EQ(profile->currencies.count("HC"), 0u);
}

TEST_F(Functions, QuestRewardsReportNoItemsAndTheEarnedQuestPoints)
{
    ItemList itemsSeen = {ItemInstance{}};
    CurrencyMap changesSeen;
    BackendManager::ReclaimQuestRewards("daily",
                                        [&](bool, const ItemList& items, const CurrencyMap& changes)
                                        {
                                            itemsSeen = items;
                                            changesSeen = changes;
                                        });
    transport.Succeed("reclaimQuestRewards", Result({{"VirtualCurrency", {{"SC", 300}, {"QP", 99}}},
                                                     {"VirtualCurrencyChanges", {{"SC", 100}, {"QP", 1}}},
                                                     {"EarnedQuestPoints", 10}}));
    EXPECT_TRUE(itemsSeen.empty());
    EXPECT_EQ(changesSeen.at("QP"), 10);
    EXPECT_EQ(changesSeen.at("SC"), 100);
    EXPECT_EQ(profile->currencies["SC"], 300);
}

TEST_F(Functions, APackListsHeroTokensByTheirIncrementInShuffledOrder)
{
    TextList heroes;
    TextList ids;
    BackendManager::OpenPack("p1", "CharacterContainerReward", false,
                             [&](bool ok, const TextList& h, const TextList& i)
                             {
                                 EXPECT_TRUE(ok);
                                 heroes = h;
                                 ids = i;
                             });
    Json token = Item("Theos", "t1", "Character", "Characters", 4);
    token["UsesIncrementedBy"] = 3;
    Json bare = Item("Wei", "t2", "Character", "Characters", 1);
    transport.Succeed(
        "unlockContainer",
        Result({{"UnlockedItemInstanceId", "p1"},
                {"GrantedItemInstances", {token, bare, Item("Sword_Rare", "s1", "Equipment", "Items")}},
                {"NewCharactersResult", {{{"CharacterId", "c5"}, {"CharacterType", "Wei"}}}}}));
    TextList sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (TextList{"Sword_Rare", "Theos", "Theos", "Theos"}));
    EXPECT_EQ(heroes, (TextList{"Wei"}));
    EXPECT_EQ(profile->characterTokenInventory["t1"].uses, 4);

    // The order comes from the seed: another seed gives some other order of the same ids.
    bool someOtherOrder = false;
    for (std::uint64_t seed = 1; seed < 20 && !someOtherOrder; ++seed)
    {
        BackendManager::SetShuffleSeedSource([seed] { return seed; });
        TextList again;
        BackendManager::OpenPack("p1", "x", false,
                                 [&](bool, const TextList&, const TextList& i) { again = i; });
        transport.Succeed(
            "unlockContainer",
            Result({{"GrantedItemInstances", {token, Item("Sword_Rare", "s1", "Equipment", "Items")}}}));
        someOtherOrder = again != ids;
    }
    EXPECT_TRUE(someOtherOrder);
}

TEST_F(Functions, PlainAnswersWithoutTheExecutionWrapperAreReadAsTheResult)
{
    bool reported = false;
    BackendManager::GetTimeEarning(2, [&](bool ok) { reported = ok; });
    EXPECT_EQ(transport.Last("getTimeEarning")->argument["FunctionParameter"], Json({{"multiplier", 2}}));
    transport.Succeed("getTimeEarning",
                      {{"VirtualCurrency", {{"HE", 7}}}, {"UserDataChange", {{"stockedHE", "0"}}}});
    EXPECT_TRUE(reported);
    EXPECT_EQ(profile->currencies["HE"], 7);
}

TEST_F(Functions, AnUpgradeAppliesTheItemAndDropsTheDestroyedOnes)
{
    std::string error;
    for (const char* id : {"s1", "s2", "s3"})
        profile->AddItem(*ItemInstance::FromJson(Item("Sword_Rare", id, "Equipment", "Items"), error));
    BackendManager::UpgradeItem("s1", {"s2", "s3"}, nullptr);
    Json upgraded = Item("Sword_Rare", "s1", "Equipment", "Items");
    upgraded["CustomData"] = {{"level", "2"}, {"xp", 40}};
    transport.Succeed("upgradeItem", Result({{"ItemInstance", upgraded}, {"DestroyedItems", {"s2", "s3"}}}));
    ASSERT_EQ(profile->equipmentInventory.size(), 1u);
    EXPECT_EQ(profile->equipmentInventory["s1"].level, 2);
    EXPECT_EQ(profile->equipmentInventory["s1"].xp, 40);
}

} // namespace
} // namespace ostrel::testing
