#include "progression/PlayerProfileManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/OstrelProfileHelper.h"

namespace ostrel
{
namespace
{

ItemInstance Instance(std::string itemId, std::string instanceId, std::string itemClass, std::string catalog,
                      std::optional<int> uses = std::nullopt)
{
    ItemInstance item;
    item.ItemId = std::move(itemId);
    item.ItemInstanceId = std::move(instanceId);
    item.ItemClass = std::move(itemClass);
    item.CatalogVersion = std::move(catalog);
    item.RemainingUses = uses;
    return item;
}

UserDataMap Data(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    UserDataMap data;
    for (const auto& [key, value] : pairs)
        data[key] = UserDataRecord{value};
    return data;
}

CatalogEntry Entry(std::string id, std::string itemClass, std::vector<std::string> tags,
                   std::string customData = "")
{
    CatalogEntry entry;
    entry.itemId = std::move(id);
    entry.itemClass = std::move(itemClass);
    entry.tags = std::move(tags);
    entry.customData = std::move(customData);
    return entry;
}

class PlayerProfileTest : public ::testing::Test
{
protected:
    PlayerProfileTest()
    {
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
    }

    void Equip(const char* instanceId, const char* itemId = "Sword_Rare")
    {
        profile->AddItem(Instance(itemId, instanceId, "Equipment", "Items"));
    }

    Engine engine;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
};

TEST_F(PlayerProfileTest, CharacterDataSetsTheHeroAndTheWearersOfItsItems)
{
    Equip("w1");
    Equip("w2");
    Equip("r1", "Ring_Rare");
    profile->AddCharacter("c1", Data({{"characterType", "Theos"},
                                      {"lvl", "12"},
                                      {"ascensionLevel", "2"},
                                      {"biographyRead", "1"},
                                      {"weaponItemID", "w1"},
                                      {"ringItemID", "r1"}}));
    const PlayerCharacter* theos = profile->GetCharacterData("Theos");
    ASSERT_NE(theos, nullptr);
    EXPECT_EQ(theos->backendID, "c1");
    EXPECT_EQ(theos->level, 12);
    EXPECT_EQ(theos->ascensionLevel, 2);
    EXPECT_TRUE(theos->biographyRead);
    EXPECT_EQ(profile->equipmentInventory["w1"].equipedCharacterID, "Theos");
    EXPECT_EQ(profile->equipmentInventory["r1"].equipedCharacterID, "Theos");

    // Replacing the weapon clears the old one's wearer in the same map.
    profile->AddCharacter("c1", Data({{"weaponItemID", "w2"}, {"ringItemID", ""}}));
    EXPECT_EQ(profile->equipmentInventory["w1"].equipedCharacterID, "");
    EXPECT_EQ(profile->equipmentInventory["w2"].equipedCharacterID, "Theos");
    EXPECT_EQ(profile->equipmentInventory["r1"].equipedCharacterID, "");
    EXPECT_EQ(profile->GetCharacterData("Theos")->ringItemID, "");

    // Equipment that arrives after its wearer's data has no wearer until the data comes again.
    profile->AddCharacter("c1", Data({{"headItemID", "h1"}}));
    Equip("h1", "Helm_Rare");
    EXPECT_EQ(profile->equipmentInventory["h1"].equipedCharacterID, "");
    profile->AddCharacter("c1", Data({{"headItemID", "h1"}}));
    EXPECT_EQ(profile->equipmentInventory["h1"].equipedCharacterID, "Theos");
    EXPECT_EQ(profile->GetCharacterData("Wei"), nullptr);
}

TEST_F(PlayerProfileTest, MalformedValuesAreRefusedAndKeepTheField)
{
    profile->AddCharacter("c1", Data({{"characterType", "Theos"}, {"lvl", "12"}}));
    profile->UpdateUserData(Data({{"currentWorld", "3"}, {"campaignGrid", R"(["Theos"])"}}));
    LogCapture log;
    profile->AddCharacter("c1", Data({{"lvl", "twelve"}, {"ascensionLevel", "1"}}));
    profile->UpdateUserData(Data({{"currentWorld", "3x"},
                                  {"campaignGrid", R"(["Theos", 4])"},
                                  {"stockedSC", "nan"},
                                  {"questCounters", R"([{"daily":"1"}])"},
                                  {"lastPromoShownTime", "-5"}}));
    EXPECT_EQ(profile->GetCharacterData("Theos")->level, 12);
    EXPECT_EQ(profile->GetCharacterData("Theos")->ascensionLevel, 1);
    EXPECT_EQ(profile->currentWorld, 3);
    EXPECT_EQ(profile->campaignGrid, std::vector<std::string>{"Theos"});
    EXPECT_EQ(profile->stockedSC, 0.0);
    EXPECT_EQ(profile->lastPromoShownTime, 0u);
    EXPECT_TRUE(log.Contains("\"currentWorld\""));
    EXPECT_TRUE(log.Contains("\"lvl\""));
}

TEST_F(PlayerProfileTest, ItemsAreRoutedByCatalogAndClassAndRemovedAtNoUses)
{
    struct Case
    {
        const char* catalog;
        const char* itemClass;
        PlayerProfileManager::OrderedMap<PlayerItem> PlayerProfileManager::*inventory;
    };
    int next = 0;
    for (const Case& c : {Case{"Characters", "Character", &PlayerProfileManager::characterTokenInventory},
                          Case{"Items", "Equipment", &PlayerProfileManager::equipmentInventory},
                          Case{"Items", "Container", &PlayerProfileManager::inventory},
                          Case{"Characters", "Container", &PlayerProfileManager::inventory},
                          Case{"InAppPurchases", "Bundle", &PlayerProfileManager::inventory}})
    {
        const std::string id = "i" + std::to_string(next++);
        profile->AddItem(Instance("Thing", id, c.itemClass, c.catalog, 3));
        EXPECT_EQ(((*profile).*c.inventory).count(id), 1u) << c.catalog << " " << c.itemClass;
        EXPECT_EQ(((*profile).*c.inventory)[id].uses, 3);
        profile->AddItem(Instance("Thing", id, c.itemClass, c.catalog, 0));
        EXPECT_EQ(((*profile).*c.inventory).count(id), 0u);
    }

    ItemInstance sword = Instance("Sword_Rare", "s1", "Equipment", "Items");
    sword.CustomData = {{"level", "3"}, {"xp", "120"}};
    profile->AddItem(sword);
    EXPECT_EQ(profile->equipmentInventory["s1"].level, 3);
    EXPECT_EQ(profile->equipmentInventory["s1"].xp, 120);
    profile->RemoveItem("s1");
    EXPECT_TRUE(profile->equipmentInventory.empty());
}

TEST_F(PlayerProfileTest, ContainerUsesAndItemQueries)
{
    profile->AddItem(Instance("ItemContainerReward", "p1", "Container", "Items", 2));
    profile->AddItem(Instance("CharacterContainerReward", "p2", "Container", "Characters", 1));
    profile->AddItem(Instance("StarterPackLock", "l1", "Lock", "InAppPurchases"));
    profile->AddItem(Instance("Theos", "t1", "Character", "Characters", 5));
    profile->AddItem(Instance("Sword_Rare", "s1", "Equipment", "Items"));

    EXPECT_EQ(profile->TotalItemCount(), 4 + 24);
    EXPECT_EQ(profile->GetItemByName("Characters", "Character", "Theos")->uses, 5);
    EXPECT_NE(profile->GetItemByName("InAppPurchases", "", "StarterPackLock"), nullptr);
    EXPECT_EQ(profile->FindItemContaining("Items", "Container", "ContainerReward"),
              (std::vector<std::string>{"ItemContainerReward", "CharacterContainerReward"}));

    profile->ReduceItemUses("p1");
    EXPECT_EQ(profile->inventory["p1"].uses, 1);
    profile->ReduceItemUses("p2");
    EXPECT_EQ(profile->inventory.count("p2"), 0u);
    profile->ReduceItemUses("unknown");
    EXPECT_EQ(profile->inventory.size(), 2u);
}

TEST_F(PlayerProfileTest, BalancesRaiseTheirCurrencysEventButQuestPointsNone)
{
    std::vector<std::string> raised;
    profile->onSoftCurrencyUpdate.Add(
        [&](int old, int now)
        { raised.push_back("SC " + std::to_string(old) + "->" + std::to_string(now)); });
    profile->onHardCurrencyUpdate.Add(
        [&](int old, int now)
        { raised.push_back("HC " + std::to_string(old) + "->" + std::to_string(now)); });
    profile->onHeroEssenceCurrencyUpdate.Add(
        [&](int old, int now)
        { raised.push_back("HE " + std::to_string(old) + "->" + std::to_string(now)); });
    profile->UpdateCurrency("SC", 100);
    profile->IncreaseCurrency("SC", 50);
    profile->DecreaseCurrency("HC", 30);
    profile->IncreaseCurrency("HE", 7);
    profile->UpdateCurrency("QP", 12);
    profile->IncreaseCurrency("QP", 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"SC 0->100", "SC 100->150", "HC 0->-30", "HE 0->7"}));
    EXPECT_EQ(profile->currencies["QP"], 13);

    profile->UpdateCurrency("SC", 2147483000);
    profile->IncreaseCurrency("SC", 4000000000u);
    EXPECT_EQ(profile->currencies["SC"], 2147483647);
}

TEST_F(PlayerProfileTest, UserDataFillsEveryField)
{
    catalog->dailyQuestRewards.resize(5);
    catalog->weeklyQuestRewards.resize(2);
    int expUpdates = 0;
    profile->onExpUpdated.Add([&] { ++expUpdates; });
    profile->UpdateUserData(
        Data({{"avatarID", "2"},
              {"tutoStepIndex", "7"},
              {"currentWorld", "1"},
              {"currentLevel", "4"},
              {"playerLevel", "9"},
              {"experience", "340"},
              {"starterPackPromoShown", "True"},
              {"lastPromoShownTime", "1798552800000"},
              {"lastLvlUpTime", "1"},
              {"earningGetTime", "2"},
              {"lastHeroesPackOpenTime", "3"},
              {"lastItemPackOpenTime", "4"},
              {"stockedHC", "1.5"},
              {"stockedHE", "2"},
              {"stockedSC", "1234.25"},
              {"stockedXP", "0.125"},
              {"questCounters", R"([{"daily":1,"weekly":2,"monthly":3,"total":4},{}])"},
              {"shopRVCounters", R"([{"rvCount":1,"claimCount":2}])"},
              {"shopCharacterRVCounters", R"([{"rvCount":3}])"},
              {"shopFreeClaims", "[true,false]"},
              {"shopInappCounters", "[0,2]"},
              {"dailyQuestClaims", "[true,false,true]"},
              {"weeklyQuestClaims", "[true,true,true]"},
              {"monthlyQuestClaims", "[]"},
              {"dailyQuestRewardClaimed", "1"},
              {"weeklyQuestRewardClaimed", "2"},
              {"monthlyQuestRewardClaimed", "3"},
              {"campaignGrid", PlayerProfileManager::CampaignGridToJson({"Theos", "", "Wei"}).c_str()},
              {"pvpGrid", "[]"}}));
    EXPECT_EQ(profile->avatarID, 2);
    EXPECT_EQ(profile->tutoStepIndex, 7);
    EXPECT_EQ(profile->currentWorld, 1);
    EXPECT_EQ(profile->currentLevel, 4);
    EXPECT_EQ(profile->playerLevel, 9);
    EXPECT_EQ(profile->Experience(), 340);
    EXPECT_EQ(expUpdates, 1);
    EXPECT_TRUE(profile->starterPackPromoShown);
    EXPECT_EQ(profile->lastPromoShownTime, 1798552800000u);
    EXPECT_EQ(profile->lastItemPackOpenTime, 4u);
    EXPECT_EQ(profile->stockedSC, 1234.25);
    EXPECT_EQ(profile->stockedXP, 0.125);
    ASSERT_EQ(profile->questCounters.size(), 2u);
    EXPECT_EQ(profile->questCounters[0].total, 4);
    EXPECT_EQ(profile->questCounters[1].daily, 0);
    EXPECT_EQ(profile->shopRVCounters[0].claimCount, 2);
    EXPECT_EQ(profile->shopCharacterRVCounters[0].rvCount, 3);
    EXPECT_EQ(profile->shopFreeClaims, (std::vector<bool>{true, false}));
    EXPECT_EQ(profile->shopInappCounters, (std::vector<int>{0, 2}));
    EXPECT_EQ(profile->dailyQuestClaims, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(profile->weeklyQuestClaims.size(), 3u);
    EXPECT_TRUE(profile->monthlyQuestClaims.empty());
    EXPECT_EQ(profile->monthlyQuestRewardClaimed, 3);
    ASSERT_EQ(profile->campaignGrid.size(), 15u);
    EXPECT_EQ(profile->campaignGrid[2], "Wei");
    EXPECT_EQ(profile->campaignGrid[14], "");
    EXPECT_EQ(OstrelProfileHelper::globalLevelIndex(*profile), 9);
}

TEST_F(PlayerProfileTest, HeroListsSortByLevelThenRarity)
{
    CatalogReport report;
    catalog->ReadCharacterCatalog(
        {Entry("Theos", "Character", {"Warrior", "Rare"}), Entry("Wei", "Character", {"Mage", "Epic"}),
         Entry("Kops", "Character", {"Warrior", "Common"}), Entry("Lyra", "Character", {"Mage", "Legendary"}),
         Entry("Mira", "Character", {"Mage", "Uncommon"})},
        report);
    profile->AddCharacter("c1", Data({{"characterType", "Theos"}, {"lvl", "10"}}));
    profile->AddCharacter("c2", Data({{"characterType", "Wei"}, {"lvl", "10"}}));
    profile->AddCharacter("c3", Data({{"characterType", "Kops"}, {"lvl", "30"}}));
    int updates = 0;
    profile->onCharacterListUpdated.Add([&] { ++updates; });
    profile->UpdateCharacterLists();
    std::vector<std::string> unlocked, locked;
    for (const CharacterData& entry : profile->sortedUnlockedCharacterList)
        unlocked.push_back(entry.id);
    for (const CharacterData& entry : profile->sortedLockedCharacterList)
        locked.push_back(entry.id);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Kops", "Wei", "Theos"}));
    EXPECT_EQ(locked, (std::vector<std::string>{"Mira", "Lyra"}));
    EXPECT_EQ(profile->sortedLockedCharacterList[0].level, 0);
    EXPECT_EQ(updates, 1);

    const auto info = OstrelProfileHelper::GetRarityInfo(*catalog, *profile, "Wei", false);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->rarity, RarityType::Epic);
    EXPECT_FALSE(OstrelProfileHelper::GetRarityInfo(*catalog, *profile, "Nobody", false));
    EXPECT_TRUE(
        OstrelProfileHelper::GetPlayerCharaPower(*catalog, *profile, *profile->GetCharacterData("Wei")));
}

TEST_F(PlayerProfileTest, CompiledStatsCountWornItemsAndLeaveOutOneSlot)
{
    CatalogReport report;
    catalog->ReadItemCatalog(
        {Entry("Ring_Rare", "Equipment", {"Rare", "Ring", "All"}, R"({"baseHealth":10})"),
         Entry("Sword_Rare", "Equipment", {"Rare", "Weapon", "Warrior"}, R"({"baseAttackDamage":5})")},
        report);
    ASSERT_TRUE(report.empty());
    profile->AddItem(Instance("Ring_Rare", "r1", "Equipment", "Items"));
    profile->AddItem(Instance("Sword_Rare", "w1", "Equipment", "Items"));
    profile->AddCharacter("c1", Data({{"characterType", "Theos"},
                                      {"ringItemID", "r1"},
                                      {"weaponItemID", "w1"},
                                      {"headItemID", "missing"}}));
    const PlayerCharacter& theos = *profile->GetCharacterData("Theos");
    const CatalogItem all = profile->GetCompiledItemForCharacter(theos, CatalogItem::Type::Key);
    const CatalogItem oneLevel = catalog->itemCatalog["Ring_Rare"] * 0;
    EXPECT_EQ(all.baseHealth, oneLevel.baseHealth);
    EXPECT_GT(all.baseHealth, 0);
    EXPECT_GT(all.baseAttackDamage, 0);
    const CatalogItem noWeapon = profile->GetCompiledItemForCharacter(theos, CatalogItem::Type::Weapon);
    EXPECT_EQ(noWeapon.baseAttackDamage, 0);
    EXPECT_EQ(noWeapon.baseHealth, all.baseHealth);
    const PlayerItem& ring = profile->equipmentInventory["r1"];
    EXPECT_EQ(OstrelProfileHelper::GetItemXpBase(*catalog, ring),
              OstrelHelper::GetItemXpBase(RarityType::Rare));
    EXPECT_EQ(OstrelProfileHelper::GetPlayerItemPower(*catalog, ring),
              OstrelHelper::GetPlayerItemPower(RarityType::Rare, 0));
    EXPECT_FALSE(OstrelProfileHelper::GetItemProgression(*catalog, PlayerItem{"Unknown"}, 10));
    EXPECT_EQ(profile->GetCompiledItemPowerForCharacter(theos),
              OstrelHelper::GetCompiledItemPower(catalog->itemCatalog["Ring_Rare"], 0) +
                  OstrelHelper::GetCompiledItemPower(catalog->itemCatalog["Sword_Rare"], 0));
}

TEST_F(PlayerProfileTest, EquipmentWritesAndTheResetKeepUserData)
{
    const UserDataMap data = PlayerProfileManager::BuildEquipmentData({{CatalogItem::Type::Weapon, "w1"},
                                                                       {CatalogItem::Type::Body, "b1"},
                                                                       {CatalogItem::Type::Weapon, "w2"},
                                                                       {CatalogItem::Type::Key, "k1"}});
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(data.at("weaponItemID").Value, "w2");
    EXPECT_EQ(data.at("chestItemID").Value, "b1");
    EXPECT_EQ(data.at("").Value, "k1");
    EXPECT_EQ(PlayerProfileManager::BuildRemoveEquipmentsData().size(), 6u);

    profile->AddCharacter("c1", Data({{"characterType", "Theos"}}));
    profile->AddItem(Instance("Sword_Rare", "w1", "Equipment", "Items"));
    profile->UpdateCurrency("SC", 5);
    profile->UpdateUserData(Data({{"tutoStepIndex", "3"}}));
    profile->ResetPlayerProfile();
    EXPECT_EQ(profile->GetCharacterData("Theos"), nullptr);
    EXPECT_TRUE(profile->equipmentInventory.empty());
    EXPECT_TRUE(profile->currencies.empty());
    EXPECT_EQ(profile->tutoStepIndex, 3);
}

} // namespace
} // namespace ostrel
