// The drop-odds tooltip filled from the shipped packs' catalog entries: only the rarities a pack
// can hold show, stacked from the top, and a tap anywhere closes it.
#include "tests/screens/heroes/CardsFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/campaign/OddsTooltip.h"
#include "screens/campaign/OddsTooltipBuilder.h"

namespace ostrel::testing
{
namespace
{

class OddsTooltipTest : public CardsFixture
{
protected:
    OddsTooltipTest() : tooltip(OddsTooltipBuilder::Build(*canvas, assets)) {}

    void InitFrom(const std::string& packId)
    {
        const auto pack = catalog->itemCatalog.find(packId);
        ASSERT_NE(pack, catalog->itemCatalog.end()) << packId;
        tooltip.Init(pack->second.description, pack->second.odds);
    }
    std::vector<std::string> ShownLines() const
    {
        std::vector<std::string> shown;
        for (std::size_t rarity = 0; rarity < OddsTooltip::kRarityCount; ++rarity)
            if (tooltip.m_raritySections[rarity]->activeSelf())
                shown.push_back(tooltip.m_rarityTexts[rarity]->text());
        return shown;
    }
    float LineTop(std::size_t rarity) const
    {
        return tooltip.m_raritySections[rarity]->GetComponent<RectTransform>()->GetWorldRect().max().y;
    }

    OddsTooltip& tooltip;
};

TEST_F(OddsTooltipTest, ShowsTheDescriptionAndOnlyTheRaritiesAPackCanHold)
{
    tooltip.Show();
    InitFrom("CharacterContainerReward");
    EXPECT_EQ(tooltip.m_description->term(), "ODDS_HERO_PACK");
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"70%", "25%", "5%"}));
    const std::size_t rare = static_cast<std::size_t>(RarityType::Rare);
    const float heroPackTop = LineTop(rare);

    // Filled again for another pack, the hidden lines come back and the first line moves to the top.
    InitFrom("ItemContainerReward");
    EXPECT_EQ(tooltip.m_description->term(), "ODDS_ITEM_PACK");
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"40%", "30%", "20%", "8%", "2%"}));
    EXPECT_FLOAT_EQ(LineTop(static_cast<std::size_t>(RarityType::Common)), heroPackTop)
        << "the first shown line sits at the top of the list, with no gap for hidden rarities";
    EXPECT_LT(LineTop(rare), heroPackTop);
}

TEST_F(OddsTooltipTest, ATapAnywhereClosesIt)
{
    InitFrom("ItemContainerReward");
    EXPECT_FALSE(tooltip.isOpen()) << "filling it does not show it";
    tooltip.Show();
    driver.AdvanceFrames(1);
    ASSERT_TRUE(driver.ClickNode("OddsTooltip"));
    EXPECT_FALSE(tooltip.isOpen());
}

} // namespace
} // namespace ostrel::testing
