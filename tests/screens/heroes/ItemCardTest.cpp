/*
 * Builds one card per test on the fixture's canvas, feeds it item ids and reads back its texts,
 * images and flags. InitItemGraphics looks up an owned instance in the profile, so the Own...
 * calls come first; InitBaseItemGraphics needs just a catalog id. Several tests draw the same card
 * again on purpose, because a slot card is reused and what a former item left behind is what they
 * check. The last two tests run over the catalog and under another culture.
 */
#include "screens/heroes/ItemCard.h"

#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

namespace ostrel
{
namespace
{

class ItemCardTest : public testing::CardsFixture
{
protected:
    // Builds a new card at each call, so a test that checks reuse calls it once and keeps the
    // reference.
    ItemCard& Card() { return ItemCardBuilder::Build(*canvas, "ItemCard", assets); }

    static bool Shown(const Ref<Object>& object) { return object->activeSelf(); }
    static bool Shown(const Ref<Text>& text) { return text->GetObject().activeSelf(); }
    Color RarityColor(RarityType rarity) const { return assets.GetRarity(rarity).rarityColor; }
};

TEST_F(ItemCardTest, OwnedEquipmentShowsTheNextLevelNumberItsExperienceAndItsWordsFromTheCatalog)
{
    // The stored level is an index from zero: 2 is shown as "LV 3", and the 0 of sword-2 below as
    // "LV 1".
    OwnEquipment("sword-1", "Sword_Rare", 2, 40);
    ItemCard& card = Card();
    card.InitItemGraphics("sword-1", false, true);

    // The expected experience comes from the same rule helper, so this test checks that the card
    // passes on the helper's numbers, not the rule itself. A change to the experience table does
    // not break it.
    const OstrelHelper::ItemProgression expected = OstrelHelper::GetItemProgression(RarityType::Rare, 40, 0);
    EXPECT_TRUE(card.isSet);
    EXPECT_EQ(card.GetItemBackendID(), "sword-1");
    EXPECT_EQ(card.GetItemID(), "Sword_Rare");
    EXPECT_EQ(card.level, 2);
    EXPECT_EQ(card.rarity, RarityType::Rare);
    EXPECT_EQ(card.itemSlot, CatalogItem::Type::Weapon);
    EXPECT_TRUE(card.HaveXP());
    EXPECT_EQ(card.m_levelTextList[0]->text(), "LV 3");
    EXPECT_EQ(card.m_countTextList[0]->text(), "x1");
    EXPECT_TRUE(Shown(card.m_countTextList[0]));
    EXPECT_EQ(card.m_expTextList[0]->text(),
              std::to_string(expected.xp) + " / " + std::to_string(expected.xpToNextLevel));
    EXPECT_FLOAT_EQ(card.m_expFillImageList[0]->fillAmount(), expected.progressionRatio);
    EXPECT_EQ(card.m_itemImageList[0]->sprite.texture, "item_sword_rare");
    EXPECT_EQ(card.m_itemTextList[0]->text(), "RARE SWORD");
    EXPECT_EQ(card.m_rarityTextList[0]->text(), "Rare");
    EXPECT_EQ(card.m_rarityTextList[0]->color, RarityColor(RarityType::Rare));
    EXPECT_EQ(card.m_rarityColorImageList[0]->color, RarityColor(RarityType::Rare));
    EXPECT_EQ(card.m_raritySpriteImageList[0]->color, RarityColor(RarityType::Rare));
    EXPECT_FALSE(Shown(card.m_emptyGOList[0]));

    OwnEquipment("sword-2", "Sword_Rare", 0, 0);
    // The same card is drawn again with the last argument false, which hides the count that the
    // first draw showed. With zero experience HaveXP turns false, so the 40 of the first sword
    // must not stay behind.
    card.InitItemGraphics("sword-2", false, false);
    EXPECT_FALSE(Shown(card.m_countTextList[0]));
    EXPECT_FALSE(card.HaveXP());
    EXPECT_EQ(card.m_levelTextList[0]->text(), "LV 1");
}

TEST_F(ItemCardTest, AGeneralItemShowsItsUsesAndNoLevel)
{
    // For a pack the count is its number of uses, 3 giving "x3", while a piece of equipment above
    // reads "x1". The level text must be blank, not "LV 1".
    OwnGeneralItem("pack-1", "ItemContainerReward", 3);
    ItemCard& card = Card();
    card.InitItemGraphics("pack-1", true, true);

    EXPECT_EQ(card.m_countTextList[0]->text(), "x3");
    EXPECT_TRUE(Shown(card.m_countTextList[0]));
    EXPECT_EQ(card.m_levelTextList[0]->text(), "");
    EXPECT_EQ(card.m_itemTextList[0]->text(), "ITEM PACK");
    // The second argument asks for the worn look, yet a pack has no wearer, so the mark stays
    // hidden.
    EXPECT_FALSE(Shown(card.m_equippedGOList[0]));
}

TEST_F(ItemCardTest, TheWornLookFollowsTheWearerOnlyWhenAsked)
{
    OwnEquipment("ring-1", "Ring_Epic", 0, 0);
    OwnHero("Kops", 5);
    profile->AddCharacter("char-Kops", {{"ringItemID", {"ring-1"}}});
    // Adding the character must have linked the ring to its wearer, or the checks below would
    // prove nothing. The link holds the hero id "Kops", not the character key "char-Kops".
    ASSERT_EQ(profile->equipmentInventory.find("ring-1")->second.equipedCharacterID, "Kops");
    ItemCard& card = Card();

    card.InitItemGraphics("ring-1", false, false);
    EXPECT_FALSE(Shown(card.m_equippedGOList[0]));
    card.InitItemGraphics("ring-1", true, false);
    EXPECT_TRUE(Shown(card.m_equippedGOList[0]));
    // Draws an unworn ring right after a worn one with the look still asked for: the mark must be
    // set on each draw, not just switched on.
    OwnEquipment("ring-2", "Ring_Epic", 0, 0);
    card.InitItemGraphics("ring-2", true, false);
    EXPECT_FALSE(Shown(card.m_equippedGOList[0]));
}

TEST_F(ItemCardTest, AnEmptyIdShowsTheEmptySlotAndChangesNothingElse)
{
    OwnEquipment("helmet-1", "Helmet_Legendary", 4, 10);
    ItemCard& card = Card();
    card.InitItemGraphics("helmet-1", true, true);
    // An empty id clears isSet and shows the empty look but leaves the helmet's texts and ids in
    // place, so GetItemID alone does not tell whether the card holds an item; isSet does.
    card.InitItemGraphics("", true, true);

    EXPECT_FALSE(card.isSet);
    EXPECT_TRUE(Shown(card.m_emptyGOList[0]));
    EXPECT_EQ(card.m_levelTextList[0]->text(), "LV 5");
    EXPECT_EQ(card.GetItemID(), "Helmet_Legendary");

    card.InitItemGraphics("helmet-1", true, true);
    EXPECT_TRUE(card.isSet);
    EXPECT_FALSE(Shown(card.m_emptyGOList[0]));
}

// A reused slot card given an id whose item is gone shows the slot empty instead of the item it
// showed before, so a tap on it cannot open that item.
TEST_F(ItemCardTest, AnIdOfNoOwnedItemShowsAnEmptySlotAndForgetsThePreviousItem)
{
    OwnEquipment("boots-1", "Boots_Epic", 1, 5);
    ItemCard& card = Card();
    card.InitItemGraphics("boots-1", true, true);
    ASSERT_EQ(card.GetItemID(), "Boots_Epic");

    // The capture starts after the good draw, so the message it finds belongs to the missing id.
    LogCapture log;
    card.InitItemGraphics("boots-sold", true, true);
    EXPECT_TRUE(log.Contains("boots-sold"));
    EXPECT_FALSE(card.isSet);
    EXPECT_TRUE(Shown(card.m_emptyGOList[0]));
    // Unlike the empty id, an unknown one also clears both ids and the experience.
    EXPECT_EQ(card.GetItemBackendID(), "");
    EXPECT_EQ(card.GetItemID(), "");
    EXPECT_FALSE(card.HaveXP());
}

TEST_F(ItemCardTest, ACatalogItemIsDrawnWithoutAnInstanceAndDuplicatesStack)
{
    ItemCard& card = Card();
    // Takes a catalog id, not the id of an owned instance.
    card.InitBaseItemGraphics("Amulet_Mythic");
    EXPECT_EQ(card.GetItemID(), "Amulet_Mythic");
    EXPECT_EQ(card.rarity, RarityType::Mythic);
    EXPECT_EQ(card.itemSlot, CatalogItem::Type::Artifact);
    EXPECT_EQ(card.m_itemImageList[0]->sprite.texture, assets.GetItemAssets("Amulet_Mythic")->sprite);
    EXPECT_EQ(card.m_itemTextList[0]->text(), "MYTHIC AMULET");
    EXPECT_EQ(card.m_expFillImageList[0]->fillAmount(), 0.0f) << "no owned instance, no experience";

    // A drawn card already counts one, so three increases give 4 and "x4".
    for (int i = 0; i < 3; ++i)
        card.IncreaseCount();
    EXPECT_EQ(card.count(), 4);
    EXPECT_EQ(card.m_countTextList[0]->text(), "x4");

    card.SetScrapPreviewed(true);
    EXPECT_TRUE(card.ScrapPreviewed());
    EXPECT_TRUE(Shown(card.m_selectedGOList[0]));
    card.SetScrapPreviewed(false);
    EXPECT_FALSE(Shown(card.m_selectedGOList[0]));
}

// Every item a card can show (equipment and packs; store products are never drawn) has its
// picture and the words of its name and rarity.
TEST_F(ItemCardTest, EveryShippedItemHasItsPictureAndWords)
{
    ItemCard& card = Card();
    int drawn = 0;
    for (const auto& [id, item] : catalog->itemCatalog)
    {
        if (item.catalogVersion == "InAppPurchases")
            continue;
        SCOPED_TRACE(id);
        // A new capture for each item ties a logged message to that item. The text after << is
        // evaluated only when the check fails, so front() is not called on an empty list.
        LogCapture log;
        card.InitBaseItemGraphics(id);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_FALSE(card.m_itemImageList[0]->sprite.texture.empty());
        EXPECT_EQ(card.m_itemTextList[0]->text(), ApplicationManager::currentCulture().ToUpper(item.name));
        ++drawn;
    }
    // Keeps the test from passing on an empty or mostly skipped catalog, where the loop would
    // check nothing.
    EXPECT_GT(drawn, 30);
}

// Under a Turkish culture the shown words take the dotted capital I, but the term keys are built
// by ASCII rules and still find their words.
TEST_F(ItemCardTest, TermKeysKeepAsciiCapitalsUnderATurkishCulture)
{
    const testing::ScopedLocale turkish("tr_TR.UTF-8");
    // Confirms that the locale took effect; without it the key checks below would say nothing
    // about Turkish capitals.
    ASSERT_EQ(ApplicationManager::currentCulture().twoLetterLanguage(), "tr");

    LogCapture log;
    ItemCard& card = Card();
    card.InitBaseItemGraphics("Ring_Legendary");
    EXPECT_TRUE(words.Has("LEGENDARY_RING"));
    EXPECT_EQ(card.m_itemTextList[0]->text(), "LEGENDARY R\u0130NG");
    EXPECT_EQ(card.m_rarityTextList[0]->text(), "Legendary");
    EXPECT_FALSE(log.Contains("LEGENDARY_R"));
}

} // namespace
} // namespace ostrel
