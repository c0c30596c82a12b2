#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class ServerFunctionShop : public ServerFunctionFixture
{
};

TEST_F(ServerFunctionShop, VideoCardsGrantAtTheirCountUpToTheirLimit)
{
    const Json gold = Run("increaseShopRVCounter", {{"index", 0}});
    EXPECT_EQ(gold["Index"], 0);
    EXPECT_EQ(gold["VirtualCurrencyChanges"], (Json{{"SC", 500}}));
    EXPECT_EQ(gold["UserDataChange"]["shopRVCounters"],
              R"([{"claimCount":1,"rvCount":0},{"claimCount":0,"rvCount":0}])");
    Run("increaseShopRVCounter", {{"index", 0}});
    EXPECT_NE(Refusal("increaseShopRVCounter", {{"index", 0}}).find("sold out"), std::string::npos);

    // Two videos for the sword: the first only counts.
    EXPECT_TRUE(Run("increaseShopRVCounter", {{"index", 1}})["GrantedItemInstances"].empty());
    const Json sword = Run("increaseShopRVCounter", {{"index", 1}});
    EXPECT_EQ(sword["GrantedItemInstances"][0]["ItemId"], "Sword_Rare");
    EXPECT_EQ(sword["Index"], 1);

    now += kDayMs;
    EXPECT_EQ(Run("increaseShopRVCounter", {{"index", 0}})["VirtualCurrencyChanges"], (Json{{"SC", 500}}));
}

TEST_F(ServerFunctionShop, RandomHeroCardsGrantTokensAndNewHeroes)
{
    EXPECT_TRUE(Run("increaseCharacterShopRVCounter", {{"index", 0}})["GrantedItemInstances"].empty());
    const Json hero = Run("increaseCharacterShopRVCounter", {{"index", 0}});
    EXPECT_EQ(hero["Index"], 0);
    EXPECT_EQ(hero["GrantedItemInstances"][0]["UsesIncrementedBy"], 5);
    EXPECT_EQ(hero["NewCharacters"][0]["CharacterType"], "Wei");
    EXPECT_FALSE(hero.contains("VirtualCurrency"));
    EXPECT_NE(Refusal("increaseCharacterShopRVCounter", {{"index", 0}}).find("sold out"), std::string::npos);
}

TEST_F(ServerFunctionShop, FreeRewardsOncePerDayWithTheCardsPrecedence)
{
    EXPECT_EQ(Run("claimFreeShopReward", {{"index", 0}})["VirtualCurrencyChanges"], (Json{{"HC", 10}}));
    EXPECT_NE(Refusal("claimFreeShopReward", {{"index", 0}}).find("claimed today"), std::string::npos);
    const Json essence = Run("claimFreeShopReward", {{"index", 1}});
    EXPECT_EQ(essence["VirtualCurrencyChanges"], (Json{{"HE", 20}}));
    EXPECT_EQ(essence["UserDataChange"]["shopFreeClaims"], "[true,true]");
}

TEST_F(ServerFunctionShop, CurrencyPacksChargeTheirPriceOnly)
{
    const Json pack = Run("buyCurrencyShopItem", {{"index", 0}});
    EXPECT_EQ(pack["VirtualCurrency"]["HC"], 250);
    EXPECT_EQ(pack["VirtualCurrency"]["SC"], 6000);
    EXPECT_EQ(pack["VirtualCurrencyChanges"], (Json{{"SC", 5000}}));

    const Json helm = Run("buyCurrencyShopItem", {{"index", 1}});
    EXPECT_EQ(helm["VirtualCurrency"]["SC"], 5300);
    EXPECT_EQ(helm["GrantedItemInstances"].size(), 1u);
    EXPECT_EQ(helm["GrantedItemInstances"][0]["ItemId"], "Helm_Rare");

    Prepare({{"add", {{"HC", -210}}}});
    const Json before = Snapshot();
    EXPECT_NE(Refusal("buyCurrencyShopItem", {{"index", 0}}).find("insufficient HC"), std::string::npos);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ServerFunctionShop, StoreItemsAreConsumedForTheirContents)
{
    Prepare({{"offers", {"Item:com.qzv.ostrelfane.starterpack:1", "Item:Gems_Epic:1"}}});
    const Json starter =
        Run("consumeInappItem", {{"itemInstanceId", InstancesOf("com.qzv.ostrelfane.starterpack").at(0)}});
    EXPECT_EQ(starter["ItemInstance"]["ItemId"], "com.qzv.ostrelfane.starterpack");
    EXPECT_EQ(starter["ItemInstance"]["RemainingUses"], 0);
    EXPECT_EQ(starter["VirtualCurrencyChanges"], (Json{{"HC", 100}}));
    EXPECT_EQ(starter["NewCharacters"][0]["CharacterType"], "Wei");
    std::vector<std::string> granted;
    for (const Json& item : starter["GrantedItemInstances"])
        granted.push_back(item["ItemId"].get<std::string>());
    EXPECT_EQ(granted, (std::vector<std::string>{"Wei", "Sword_Rare", "StarterPackLock"}));
    EXPECT_EQ(starter["UserDataChange"]["shopInappCounters"], "[0,1,0]");
    EXPECT_TRUE(InstancesOf("com.qzv.ostrelfane.starterpack").empty());

    // Sold per rarity: the bought rarity fills the contents' "%0".
    const Json gems = Run("consumeInappItem", {{"itemInstanceId", InstancesOf("Gems_Epic").at(0)}});
    EXPECT_EQ(gems["GrantedItemInstances"][0]["ItemId"], "Sword_Epic");
}

TEST_F(ServerFunctionShop, ADailyLimitedOfferWaitsForTheNextDay)
{
    Prepare({{"offers", {"Item:com.qzv.ostrelfane.gems:3"}}});
    for (int unit = 0; unit < 2; ++unit)
        EXPECT_EQ(
            Run("consumeInappItem",
                {{"itemInstanceId", InstancesOf("com.qzv.ostrelfane.gems").at(0)}})["VirtualCurrencyChanges"],
            (Json{{"HC", 500}}));
    const std::string last = InstancesOf("com.qzv.ostrelfane.gems").at(0);
    EXPECT_NE(Refusal("consumeInappItem", {{"itemInstanceId", last}}).find("daily limit"), std::string::npos);
    now += kDayMs;
    EXPECT_EQ(Run("consumeInappItem", {{"itemInstanceId", last}})["VirtualCurrency"]["HC"], 300 + 3 * 500);
}

} // namespace
} // namespace ostrel::testing
