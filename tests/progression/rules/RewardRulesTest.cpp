#include "progression/rules/RewardRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

TEST(RewardRules, RarityWordFollowsCampaignProgress)
{
    struct Case
    {
        int index;
        std::string_view word;
    };
    const std::vector<Case> cases = {
        {-5, "Rare"},       {0, "Rare"},        {60, "Rare"},    {61, "Epic"},        {150, "Epic"},
        {151, "Legendary"}, {250, "Legendary"}, {251, "Mythic"}, {INT_MAX, "Mythic"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardRules::GetRewardRarityWord(c.index), c.word) << c.index;
    EXPECT_EQ(RewardRules::GlobalLevelIndex(3, 2), 17);
    EXPECT_EQ(RewardRules::GlobalLevelIndex(INT_MAX, 4), INT_MAX);
}

TEST(RewardRules, PlaceholderReplacedEverywhere)
{
    EXPECT_EQ(RewardRules::ReplaceRarityPlaceholder("Sword_%0", "Rare"), "Sword_Rare");
    EXPECT_EQ(RewardRules::ReplaceRarityPlaceholder("%0_%0", "Epic"), "Epic_Epic");
    EXPECT_EQ(RewardRules::ReplaceRarityPlaceholder("%%0%", "Epic"), "%Epic%");
    EXPECT_EQ(RewardRules::ReplaceRarityPlaceholder("Plain", "Epic"), "Plain");
}

TEST(RewardRules, StepAndScaledAmounts)
{
    EXPECT_EQ(RewardRules::GetRewardStep(25, 10), 2);
    EXPECT_EQ(RewardRules::GetRewardStep(9, 10), 0);
    EXPECT_EQ(RewardRules::GetRewardStep(25, 0), 0);
    EXPECT_EQ(RewardRules::GetRewardStep(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(RewardRules::GetScaledAmount(500, 100, RewardRules::GetRewardStep(25, 10)), 700);
    // With no interval every scaled amount is its base.
    EXPECT_EQ(RewardRules::GetScaledAmount(500, 100, RewardRules::GetRewardStep(250, 0)), 500);
    EXPECT_EQ(RewardRules::GetScaledAmount(INT_MAX, 2, INT_MAX), INT_MAX);
}

class OfferStrings : public ::testing::Test
{
protected:
    const std::set<std::string, std::less<>> m_heroes = {"Kops", "Wei"};
    const RewardRules::IdLookup m_isHero = [this](std::string_view id) { return m_heroes.contains(id); };
};

TEST_F(OfferStrings, ReadsTagIdAndCount)
{
    struct Case
    {
        std::string_view offer;
        RewardInfo reward;
    };
    const std::vector<Case> cases = {
        {"Character:Kops", {RewardType::Character, 1, "Kops"}},
        {"Item:Kops:4", {RewardType::Character, 4, "Kops"}}, // the catalog decides, not the tag
        {"Item:Sword_%0:3", {RewardType::Item, 3, "Sword_Epic"}},
        {"Character:Sword:2:extra", {RewardType::Item, 2, "Sword"}},
        {"Item:Sword:0", {RewardType::Item, 0, "Sword"}},
        // The hero test reads the id as written, before "%0" is replaced.
        {"Character:Wei%0", {RewardType::Item, 1, "WeiEpic"}},
    };
    for (const Case& c : cases)
    {
        const std::optional<RewardInfo> reward = RewardRules::ParseOfferString(c.offer, m_isHero, "Epic");
        ASSERT_TRUE(reward.has_value()) << c.offer;
        EXPECT_EQ(*reward, c.reward) << c.offer;
    }
}

TEST_F(OfferStrings, PlaceholderAtTheRarityThresholds)
{
    const auto idAt = [this](int index)
    {
        return RewardRules::ParseOfferString("Item:Chest%0", m_isHero,
                                             RewardRules::GetRewardRarityWord(index))
            ->id;
    };
    EXPECT_EQ(idAt(150), "ChestEpic");
    EXPECT_EQ(idAt(151), "ChestLegendary");
}

TEST_F(OfferStrings, MalformedOffersAreRefused)
{
    for (const std::string_view offer :
         {"", "Sword", "Item:", "Item::3", "Item:Sword:", "Item:Sword:abc", "Item:Sword:3x", "Item:Sword:-2",
          "Item:Sword:99999999999", "Item:Sword: 3"})
        EXPECT_FALSE(RewardRules::ParseOfferString(offer, m_isHero, "Rare").has_value()) << offer;
}

TEST_F(OfferStrings, RewardDefinitionsReadOnlyTheId)
{
    EXPECT_EQ(RewardRules::ReadOfferItemId("Item:ItemContainerReward:1", "Rare"), "ItemContainerReward");
    EXPECT_EQ(RewardRules::ReadOfferItemId("Item:Sword_%0:junk", "Mythic"), "Sword_Mythic");
    EXPECT_FALSE(RewardRules::ReadOfferItemId("", "Rare").has_value());
    EXPECT_FALSE(RewardRules::ReadOfferItemId("Item:", "Rare").has_value());
}

TEST(RewardRulesBuild, ItemsInOrderThenPositiveCurrencies)
{
    const std::vector<GrantedItemInstance> items = {
        {"Kops", "Character", 3},
        {"Sword_Rare", "Equipment", std::nullopt},
        {"Helmet_Rare", "Equipment", 1},
    };
    const std::vector<CurrencyChange> currencies = {{"HC", 0}, {"SC", 500}, {"HE", -1}, {"QP", 10}};
    const std::vector<RewardInfo> expected = {
        {RewardType::Character, 3, "Kops"},   {RewardType::Item, 0, "Sword_Rare"},
        {RewardType::Item, 1, "Helmet_Rare"}, {RewardType::Currency, 500, "SC"},
        {RewardType::Currency, 10, "QP"},
    };
    EXPECT_EQ(RewardRules::BuildRewardInfos(items, currencies), expected);
    EXPECT_TRUE(RewardRules::BuildRewardInfos({}, {{"SC", 0}}).empty());
}

TEST(RewardRulesBuild, StorePurchaseListsOnlyKnownAssets)
{
    const std::set<std::string, std::less<>> assets = {"Kops", "Sword_Rare"};
    const RewardRules::IdLookup isListed = [&assets](std::string_view id) { return assets.contains(id); };
    const std::vector<GrantedItemInstance> items = {
        {"StarterPack", "Bundle", 1},
        {"Sword_Rare", "Equipment", 1},
        {"Kops", "Character", 10},
    };
    const std::vector<RewardInfo> expected = {
        {RewardType::Item, 1, "Sword_Rare"},
        {RewardType::Character, 10, "Kops"},
        {RewardType::Currency, 500, "HC"},
    };
    EXPECT_EQ(RewardRules::BuildRewardInfos(items, {{"HC", 500}}, isListed), expected);
    EXPECT_EQ(RewardRules::BuildRewardInfos(items, {}, RewardRules::IdLookup{}).size(), 0u);
}

} // namespace
} // namespace ostrel
