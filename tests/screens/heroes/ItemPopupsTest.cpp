// The inventory and the item popup played with injected touches against the backend stand-in:
// stacked copies and the item count, the stat rows, and the upgrade view (auto-select, the top
// level, the picks it releases, the price as the server charges it); and the pictures of a hero
// wearing six items with the upgrade view open (build/equipment.png), of the inventory and of the
// chooser, for a person to look at.
#include "framework/ExtendedColor.h"
#include "progression/rules/OstrelHelper.h"
#include "tests/screens/heroes/EquipmentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

using State = ItemShowPopup::ItemShowState;

class ItemPopupsTest : public EquipmentFixture
{
protected:
    explicit ItemPopupsTest(std::unique_ptr<ARenderBackend> backend = nullptr)
        : EquipmentFixture(std::move(backend))
    {
    }

    // `count` Common swords; the first is upgraded with `xp` of the others (one experience each).
    std::string LevelledSword(int xp)
    {
        const std::vector<std::string> swords = Instances("Sword_Common");
        EXPECT_GT(static_cast<int>(swords.size()), xp);
        if (xp > 0)
            Upgrade(swords.front(), std::vector<std::string>(swords.begin() + 1, swords.begin() + 1 + xp));
        return swords.front();
    }
    // The item popup on Kops's weapon, in the upgrade view.
    void OpenUpgrade()
    {
        OpenHero("Kops");
        Tap("EquipmentSlot0");
        ASSERT_TRUE(Shown(itemPopup));
        Tap("UpgradeItem");
        ASSERT_EQ(itemPopup->itemShowState(), State::Upgrading);
    }
    static const std::string& FirstText(const std::vector<Ref<Text>>& texts) { return texts.front()->text(); }
    std::string LevelTexts() const
    {
        return itemPopup->m_levelTextList[0]->text() + " " + itemPopup->m_levelTextList[1]->text();
    }
    // Stat name -> written value of the item popup's rows.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const Ref<StatDisplayInfo>& row : itemPopup->itemAttributeList())
            rows.push_back(row->statName->text() + row->baseStat->text());
        return rows;
    }
};

TEST_F(ItemPopupsTest, TheInventoryStacksUnlevelledCopiesAndCountsEveryItemItHolds)
{
    StartWith(0,
              {"Item:Sword_Common:5", "Item:Ring_Epic:1", "Item:Boots_Rare:1", "Item:ItemContainerReward:1"});
    const std::string levelled = LevelledSword(1);
    Equip("Kops", "Ring_Epic");
    inventory->Open();
    driver.AdvanceFrames(2);
    ASSERT_TRUE(Shown(inventory));

    const std::vector<Ref<ItemCard>>& cards = inventory->itemCardList();
    ASSERT_EQ(cards.size(), 4u) << "the levelled sword, three swords on one card, the boots, the pack";
    EXPECT_EQ(cards[0]->GetItemBackendID(), levelled) << "the highest level first";
    // Then the rarer items (the Rare pack names no slot, so it goes before the boots).
    EXPECT_EQ(cards[1]->GetItemID(), "ItemContainerReward");
    EXPECT_EQ(FirstText(cards[1]->m_countTextList), "x1");
    EXPECT_EQ(FirstText(cards[1]->m_levelTextList), "") << "a pack has no level";
    EXPECT_EQ(cards[2]->GetItemID(), "Boots_Rare");
    EXPECT_EQ(cards[3]->GetItemID(), "Sword_Common");
    EXPECT_EQ(cards[3]->count(), 3);
    EXPECT_EQ(FirstText(cards[3]->m_countTextList), "x3");
    // The worn ring is counted though not shown.
    const std::size_t held = profile->equipmentInventory.size() + profile->inventory.size();
    EXPECT_EQ(inventory->m_itemCountText->text(), std::to_string(held) + "/950");
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->GetObject().parent()->GetSiblingIndex(), i) << "the grid shows the cards sorted";

    // A card shows its item; closing that brings the inventory back, rebuilt after a change.
    Tap(cards[2]->GetObject());
    ASSERT_TRUE(Shown(itemPopup));
    EXPECT_EQ(itemPopup->itemShowState(), State::Description);
    EXPECT_FALSE(Shown(inventory));
    Equip("Kops", "Boots_Rare");
    profile->UpdateItemList();
    Tap("CloseItemPopup");
    EXPECT_TRUE(Shown(inventory));
    EXPECT_EQ(inventory->itemCardList().size(), 3u) << "the boots are worn now";
}

TEST_F(ItemPopupsTest, StatRowsShowEveryStatTheItemHasAsTheHeroStatsDo)
{
    StartWith(0, {"Item:Armor_Common:1", "Item:Boots_Common:1"});
    itemPopup->GetObject().SetActive(true);
    itemPopup->Init(Instances("Armor_Common").front(), State::Description);
    // Armour counts ten times, as on the hero's defence.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"HEALTH POINTS: 60", "ARMOR: 15"}));
    itemPopup->Init(Instances("Boots_Common").front(), State::Description);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"HEALTH POINTS: 20", "DODGE CHANCE: 2%", "MOVE SPEED: 0.1"}))
        << "a dodge chance of 2 is 2%";
    EXPECT_TRUE(Shown(*itemPopup->m_statsContainer));
}

TEST_F(ItemPopupsTest, AutoSelectFromLevelIndexEightReachesTheTopAndTheServerChargesWhatWasShown)
{
    StartWith(0, {"Item:Sword_Common:30"});
    // 20 experience is level index 8 of a Common item; 25 is the top, level index 9.
    const std::string sword = LevelledSword(20);
    ASSERT_EQ(Item(sword).level, 8);
    Equip("Kops", "Sword_Common");
    ASSERT_EQ(Hero("Kops").weaponItemID, sword);
    OpenUpgrade();
    EXPECT_EQ(itemPopup->scrapItemList().size(), 9u);
    EXPECT_EQ(LevelTexts(), "LV 9 LV 10");

    Tap("AutoSelectScrap");
    EXPECT_EQ(itemPopup->itemsToDestroy().size(), 5u) << "five experience to the top, one level gained";
    EXPECT_EQ(itemPopup->UpgradeCost(), 5 * OstrelHelper::GetItemDestroyCost(RarityType::Common));
    EXPECT_EQ(LevelTexts(), "LV 9 LV 10") << "the top reached: the full bar of level 9";
    EXPECT_EQ(itemPopup->m_levelTextList[0]->color, ExtendedColor::Orange);
    EXPECT_FLOAT_EQ(itemPopup->m_progressionFillImgList[1]->fillAmount(), 1.0f);
    ASSERT_FALSE(itemPopup->itemAttributeList().empty());
    EXPECT_TRUE(Shown(itemPopup->itemAttributeList().front()->plus->GetObject())) << "the stats at level 9";
    EXPECT_FALSE(itemPopup->SelectScrap(8)) << "nothing more once the top is reached";

    const int shownCost = itemPopup->UpgradeCost();
    const int softBefore = Balance("SC");
    Tap("ConfirmUpgrade");
    EXPECT_EQ(Balance("SC"), softBefore - shownCost);
    EXPECT_EQ(Item(sword).level, OstrelHelper::kMaxItemLevel);
    EXPECT_EQ(Instances("Sword_Common").size(), 5u);
    EXPECT_EQ(itemPopup->itemShowState(), State::Upgrading);
    EXPECT_TRUE(itemPopup->itemsToDestroy().empty());
    EXPECT_FALSE(Busy());
}

TEST_F(ItemPopupsTest, APickPastTheTopReleasesTheSurplusAndOnlyFittingItemsAreListed)
{
    StartWith(0, {"Item:Sword_Common:24", "Item:Ring_Epic:1", "Item:Ring_Mythic:1"});
    const std::string sword = LevelledSword(20);
    Equip("Kops", "Sword_Common");
    OpenUpgrade();
    const std::vector<Ref<ItemCard>>& cards = itemPopup->scrapItemList();
    // Three Commons (one each) and the Epic (eight); the Mythic (sixteen) alone passes the top.
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards.back()->GetItemID(), "Ring_Epic") << "the cheapest first";
    for (std::size_t i = 0; i < 3; ++i)
        Tap(cards[i]->GetObject());
    ASSERT_EQ(itemPopup->UpgradeExperience(), 3);
    Tap(cards[3]->GetObject());
    // 20 + 3 + 8 is 6 over the top: the three Commons are useless and come off.
    EXPECT_EQ(itemPopup->itemsToDestroy(), std::vector<std::string>{cards[3]->GetItemBackendID()});
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(cards[i]->ScrapPreviewed());
    EXPECT_TRUE(cards[3]->ScrapPreviewed());
    EXPECT_EQ(LevelTexts(), "LV 9 LV 10");

    const int softBefore = Balance("SC");
    Tap("ConfirmUpgrade");
    EXPECT_EQ(Balance("SC"), softBefore - OstrelHelper::GetItemDestroyCost(RarityType::Epic));
    EXPECT_EQ(Item(sword).level, OstrelHelper::kMaxItemLevel);
}

TEST_F(ItemPopupsTest, AShortBalanceShowsRedStopsTheConfirmAndUndoesTheAutoSelectsLastPick)
{
    StartWith(0, {"Item:Sword_Rare:1", "Item:Sword_Common:3", "Item:Helmet_Rare:1"}, 100);
    Equip("Kops", "Sword_Rare");
    OpenUpgrade();
    // A Rare item gains its first level with four experience: the Commons give one each.
    Tap("AutoSelectScrap");
    EXPECT_EQ(itemPopup->itemsToDestroy().size(), 2u) << "the third Common would cost 150 of the 100";
    EXPECT_EQ(itemPopup->UpgradeCost(), 100);
    EXPECT_FALSE(itemPopup->m_autoSelectBtn->isInteractable());
    EXPECT_TRUE(itemPopup->m_confirmBtn->isInteractable());
    EXPECT_EQ(LevelTexts(), "LV 1 LV 2") << "no level gained";
    EXPECT_EQ(itemPopup->m_levelTextList[0]->color, Color::White());

    // A tap may still pick what the balance cannot pay; the confirm then stays off.
    Tap("CancelUpgrade");
    Tap("UpgradeItem");
    const std::vector<Ref<ItemCard>>& cards = itemPopup->scrapItemList();
    const auto helmet =
        std::find_if(cards.begin(), cards.end(),
                     [](const Ref<ItemCard>& card) { return card->GetItemID() == "Helmet_Rare"; });
    ASSERT_NE(helmet, cards.end());
    Tap((*helmet)->GetObject());
    EXPECT_EQ(itemPopup->m_upgradeCostText->text(), "<color=#FF0000>100</color> / 160");
    EXPECT_FALSE(itemPopup->m_confirmBtn->isInteractable());
    EXPECT_FALSE(itemPopup->m_autoSelectBtn->isInteractable());
}

class EquipmentPictureTest : public ItemPopupsTest
{
protected:
    EquipmentPictureTest() : ItemPopupsTest(SdlOffscreenBackend::Create(UiTheme::kScreenSize, m_error)) {}

    std::string m_error;
};

TEST_F(EquipmentPictureTest, AHeroWearingSixItemsWithTheUpgradeViewOpen)
{
    ASSERT_TRUE(render) << m_error;
    StartWith(0, {"Item:Sword_Epic:1", "Item:Hood_AD_Rare:1", "Item:Jerkin_AD_Epic:1",
                  "Item:Striders_AD_Uncommon:1", "Item:Ring_Legendary:1", "Item:Amulet_Mythic:1",
                  "Item:Sword_Common:3", "Item:Boots_Rare:2", "Item:Circlet_AP_Uncommon:1"});
    for (const char* item : {"Sword_Epic", "Hood_AD_Rare", "Jerkin_AD_Epic", "Striders_AD_Uncommon",
                             "Ring_Legendary", "Amulet_Mythic"})
        Equip("Kops", item);
    OpenHero("Kops");
    for (const Ref<ItemCard>& slot : equipment->m_itemCardList)
        EXPECT_TRUE(slot->isSet);
    Tap("EquipmentSlot0");
    Tap("UpgradeItem");
    Tap(itemPopup->scrapItemList().front()->GetObject());
    ASSERT_GT(itemPopup->UpgradeExperience(), 0);
    SavePicture("equipment.png");
}

TEST_F(EquipmentPictureTest, TheInventoryAndTheChooserAreDrawnWhole)
{
    ASSERT_TRUE(render) << m_error;
    StartWith(0,
              {"Item:Sword_Common:3", "Item:Sword_Mythic:1", "Item:Hood_AD_Rare:2", "Item:Plate_DEF_Epic:1",
               "Item:Ring_Legendary:1", "Item:Amulet_Uncommon:1", "Item:Slippers_AP_Common:1",
               "Item:Circlet_AP_Legendary:1", "Item:Greathelm_DEF_Uncommon:1", "Item:ItemContainerReward:1"});
    Equip("Brutos", "Circlet_AP_Legendary");
    OpenHub();
    inventory->Open();
    SavePicture("inventory.png");
    Tap("CloseItemPopup");
    OpenHero("Kops");
    Tap("EquipmentSlot1");
    ASSERT_EQ(chooser->itemSelectCardList().size(), 3u);
    SavePicture("item-chooser.png");
}

} // namespace
} // namespace ostrel::testing
