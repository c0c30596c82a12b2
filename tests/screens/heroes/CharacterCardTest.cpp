/*
 * Checks how a hero card turns a hero id into texts, colours, pictures and visibility. A test
 * first sets up what the player owns with OwnHero, then builds a card on the shared canvas and
 * calls InitCharGraphics; a hero that was never passed to OwnHero stands for one the player lacks.
 * The card's widgets are then read back directly. Expected colours and icons come from the same
 * assets the card was built with, so the tests pin the choice of rarity or class and not the
 * colour values.
 */
#include "screens/heroes/CharacterCard.h"

#include "framework/ZembrinImage.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

namespace ostrel
{
namespace
{

class CharacterCardTest : public testing::CardsFixture
{
protected:
    CharacterCard& Card() { return CharacterCardBuilder::Build(*canvas, "Card", assets); }

    static bool Shown(const Component& component) { return component.GetObject().activeInHierarchy(); }
    Color RarityColor(RarityType rarity) const { return assets.GetRarity(rarity).rarityColor; }
};

TEST_F(CharacterCardTest, AnOwnedHeroShowsItsLevelBonusAndAscendedRarityInFullColour)
{
    OwnHero("Kops", 25, 1);
    CharacterCard& card = Card();
    card.InitCharGraphics("Kops");

    EXPECT_EQ(card.GetCharacterID(), "Kops");
    EXPECT_EQ(card.level, 25);
    EXPECT_EQ(card.m_canvasGroup->grayscale(), 0.0f);
    EXPECT_EQ(card.m_levelTxtList[0]->text(), "LV 25");
    EXPECT_TRUE(Shown(*card.m_levelTxtList[0]));
    // The expected text is built from the card's own rarityInfo, so the test holds for whatever
    // bonus ascension 1 gives. A bonus of 0 would still write "+0", but the text must then be
    // hidden.
    EXPECT_EQ(card.m_rarityBonusTextList[0]->text(), "+" + std::to_string(card.rarityInfo.ascensionBonus));
    EXPECT_EQ(Shown(*card.m_rarityBonusTextList[0]), card.rarityInfo.ascensionBonus > 0);
    EXPECT_EQ(card.m_rarityColorImageList[0]->color, RarityColor(card.rarityInfo.rarity));
    EXPECT_EQ(card.m_raritySpriteImageList[0]->color, RarityColor(card.rarityInfo.rarity));
    EXPECT_EQ(card.m_charImageList[0]->sprite.texture, "portrait_Kops");
    EXPECT_EQ(card.m_classImageList[0]->sprite.texture, assets.GetClass(ClassType::Warrior).classIconSprite);
    EXPECT_EQ(card.m_classColorImageList[0]->color, assets.GetClass(ClassType::Warrior).classColor);
    EXPECT_EQ(card.m_nameTxtList[0]->text(), "KOPS");
}

TEST_F(CharacterCardTest, AHeroNotOwnedIsGreyWithoutLevelOrBonusAndKeepsItsCatalogRarity)
{
    CharacterCard& card = Card();
    card.InitCharGraphics("Izael");

    EXPECT_EQ(card.level, 0);
    EXPECT_EQ(card.m_canvasGroup->grayscale(), 1.0f);
    for (const Ref<ZembrinImage>& image : card.m_canvasGroup->m_zembrinImages)
        EXPECT_EQ(image->grayscale, 1.0f) << image->GetObject().name();
    EXPECT_FALSE(Shown(*card.m_levelTxtList[0]));
    EXPECT_FALSE(Shown(*card.m_rarityBonusTextList[0]));
    EXPECT_EQ(card.rarityInfo.rarity, RarityType::Epic);
    EXPECT_EQ(card.m_rarityColorImageList[0]->color, RarityColor(RarityType::Epic));
    EXPECT_EQ(card.m_nameTxtList[0]->text(), "IZAEL");
}

TEST_F(CharacterCardTest, TheBaseRarityLeavesTheOwnedAscensionOut)
{
    OwnHero("Kops", 40, 3);
    CharacterCard& ascended = Card();
    ascended.InitCharGraphics("Kops", false);
    CharacterCard& base = Card();
    base.InitCharGraphics("Kops", true);

    EXPECT_EQ(base.rarityInfo.rarity, RarityType::Rare);
    // Only the order is asserted: ascension 3 must lift Kops above Rare, to whichever rarity that
    // leads.
    EXPECT_GT(ascended.rarityInfo.rarity, RarityType::Rare);
    EXPECT_EQ(base.m_rarityColorImageList[0]->color, RarityColor(RarityType::Rare));
    EXPECT_EQ(ascended.m_rarityColorImageList[0]->color, RarityColor(ascended.rarityInfo.rarity));
}

TEST_F(CharacterCardTest, TheRarityPreviewNamesTheRarityInItsColourAndShowsTheBonusOnlyWhenOwned)
{
    OwnHero("Kops", 25);
    CharacterCard& owned = Card();
    owned.InitCharGraphics("Kops");
    // InitRarityGraphics gets no hero id, so the card must already know from InitCharGraphics
    // whether its hero is owned.
    owned.InitRarityGraphics(RarityType::Legendary, 2);
    CharacterCard& notOwned = Card();
    notOwned.InitCharGraphics("Psilo");
    notOwned.InitRarityGraphics(RarityType::Legendary, 2);

    EXPECT_EQ(owned.m_rarityTextList[0]->text(), "Legendary");
    EXPECT_EQ(owned.m_rarityTextList[0]->color, RarityColor(RarityType::Legendary));
    EXPECT_EQ(owned.m_raritySpriteImageList[0]->color, RarityColor(RarityType::Legendary));
    EXPECT_EQ(owned.m_rarityBonusTextList[0]->text(), "+2");
    EXPECT_TRUE(Shown(*owned.m_rarityBonusTextList[0]));
    EXPECT_FALSE(Shown(*notOwned.m_rarityBonusTextList[0]));
    // A second preview on the same card must hide the bonus text that the bonus of 2 had just
    // shown.
    owned.InitRarityGraphics(RarityType::Legendary, 0);
    EXPECT_FALSE(Shown(*owned.m_rarityBonusTextList[0]));
}

} // namespace
} // namespace ostrel
