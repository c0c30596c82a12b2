/*
 * Draws reward cards from a kind, an amount and an id, and checks the picture, background colour,
 * hero piece marker and count text. The first test compares fixed cases, the second draws one card
 * twice, and the third reads the real title data, turns its offer strings into rewards and draws
 * each. Heroes and items take their colour from their rarity, currencies from their own assets.
 */
#include "screens/heroes/RewardCard.h"

#include "engine/io/Log.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/RewardRules.h"
#include "screens/heroes/RewardCardBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

#include <array>

namespace ostrel
{
namespace
{

class RewardCardTest : public testing::CardsFixture
{
protected:
    RewardCard& Card(const RewardInfo& reward)
    {
        // Each call builds a new card, so the table and the sweep below start from a clean one;
        // the redraw test calls Init again on the same card instead.
        RewardCard& card = RewardCardBuilder::Build(*canvas, "Reward", assets);
        card.Init(reward);
        return card;
    }
};

TEST_F(RewardCardTest, EachKindTakesItsPictureAndTheColourOfItsOwnSource)
{
    struct Case
    {
        RewardInfo reward;
        std::string sprite;
        Color background;
        bool piece;
        std::string count;
    };
    // The colours are read from the registry, so a new palette needs no change here, but the
    // rarity of each id is fixed: Kops must stay Rare. Large amounts are shortened: 1500 gives
    // "x1.5K" and 1234567 gives "x1.23M", cut to two decimals.
    const std::array cases{
        Case{{RewardType::Character, 3, "Kops"},
             "portrait_Kops",
             assets.GetRarity(RarityType::Rare).rarityColor,
             true,
             "x3"},
        Case{{RewardType::Item, 1, "Sword_Epic"},
             "item_sword_epic",
             assets.GetRarity(RarityType::Epic).rarityColor,
             false,
             "x1"},
        Case{{RewardType::Currency, 1500, "SC"},
             "currency_sc",
             assets.GetCurrencyAssets("SC")->color,
             false,
             "x1.5K"},
        Case{{RewardType::Currency, 1234567, "QP"},
             "currency_qp",
             assets.GetCurrencyAssets("QP")->color,
             false,
             "x1.23M"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reward.id);
        const RewardCard& card = Card(c.reward);
        EXPECT_EQ(card.m_icon->sprite.texture, c.sprite);
        EXPECT_EQ(card.m_backgroundImage->color, c.background);
        EXPECT_EQ(card.m_characterPiece->activeSelf(), c.piece);
        EXPECT_EQ(card.m_countText->text(), c.count);
    }
}

TEST_F(RewardCardTest, ARedrawnCardDropsTheHeroPieceMarker)
{
    RewardCard& card = Card({RewardType::Character, 2, "Lyra"});
    ASSERT_TRUE(card.m_characterPiece->activeSelf());
    // The marker was switched on by the hero draw, so Init has to switch it off for other kinds.
    card.Init({RewardType::Item, 1, "ItemContainerReward"});
    EXPECT_FALSE(card.m_characterPiece->activeSelf());
    EXPECT_EQ(card.m_icon->sprite.texture, assets.GetItemAssets("ItemContainerReward")->sprite);
}

// Every reward the title data can grant, with each rarity word its "%0" can stand for, draws a
// card from the registry and the catalog without a missing entry.
TEST_F(RewardCardTest, EveryShippedRewardDrawsForEveryRarityWord)
{
    CatalogReport report;
    const auto titleData = LoadTitleDataFile(ContentFolder::Path() / "backend/title-data.json", report);
    ASSERT_TRUE(titleData.has_value());
    // Fills the quest and shop lists in the catalog; the offers are gathered from them, so this
    // has to come first.
    catalog->OnGetTitleData(*titleData);
    std::vector<std::string> offers;
    for (const auto* list : {&catalog->dailyQuestProgressionRewards, &catalog->weeklyQuestProgressionRewards,
                             &catalog->monthlyQuestProgressionRewards})
        for (const QuestProgressionReward& reward : *list)
            offers.push_back(reward.itemID);
    for (const ShopRVReward& reward : catalog->dailyRVRewards)
        offers.push_back(reward.itemReward);
    for (const ShopFreeReward& reward : catalog->dailyFreeRewards)
        offers.push_back(reward.itemReward);
    ASSERT_FALSE(offers.empty());

    // Tells the parser which ids are heroes, as the catalog knows them.
    const auto isHero = [this](std::string_view id) { return catalog->characterCatalog.contains(id); };
    int drawn = 0;
    for (const std::string_view word : {"Rare", "Epic", "Legendary", "Mythic"})
        for (const std::string& offer : offers)
        {
            // The word takes the place of "%0" in the offer, so one offer can name a different
            // reward in each round. An offer without a placeholder is drawn again for each word.
            const auto reward = RewardRules::ParseOfferString(offer, isHero, word);
            if (!reward)
                continue;
            SCOPED_TRACE(reward->id);
            // A percent sign left in the id would mean that the placeholder was not replaced.
            EXPECT_EQ(reward->id.find('%'), std::string::npos);
            LogCapture log;
            const RewardCard& card = Card(*reward);
            EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
            EXPECT_FALSE(card.m_icon->sprite.texture.empty());
            ++drawn;
        }
    // Strings that do not parse are skipped above, so this makes sure that at least one reward was
    // drawn.
    EXPECT_GT(drawn, 0);
}

} // namespace
} // namespace ostrel
