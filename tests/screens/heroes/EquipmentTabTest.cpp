// The equipment tab's slots played with injected touches against the backend stand-in: the
// chooser from an empty slot, equip and replace, remove from the item popup, auto-equip by class
// and the badges, and the reset, refused or accepted.
#include "progression/rules/OstrelHelper.h"
#include "tests/screens/heroes/EquipmentFixture.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

using Type = CatalogItem::Type;
// The fixture records a request under this name when it is not a server function call, so the same
// constant serves SentCount and the refusal filter.
constexpr const char* kWrite = BackendRequestName::UpdateCharacterData;

class EquipmentTabTest : public EquipmentFixture
{
protected:
    // The chooser's row of `instanceId`, or null.
    ItemSelectCard* Row(const std::string& instanceId) const
    {
        // Looks the row up in the chooser's present list on every call, so a test asks again after
        // reopening the chooser instead of keeping an old pointer.
        for (const Ref<ItemSelectCard>& row : chooser->itemSelectCardList())
            if (row->itemCard->GetItemBackendID() == instanceId)
                return row.Get();
        return nullptr;
    }
    // Keeps the order of the chooser's list, which lets a test compare the ranking and not just
    // the contents.
    std::vector<std::string> RowIds() const
    {
        std::vector<std::string> ids;
        for (const Ref<ItemSelectCard>& row : chooser->itemSelectCardList())
            ids.push_back(row->itemCard->GetItemBackendID());
        return ids;
    }
    // The slot's enum value is the index of its card: Weapon 0, Head 1, Body 2, Feet 3, Ring 4,
    // the same numbers as in the "EquipmentSlot" node names. The badge counts only while its
    // parents are active too, so the tab must be open.
    bool Badged(Type slot) const
    {
        const PushButton& button = *equipment->m_itemCardList[static_cast<int>(slot)]->pushButton;
        return button.m_notificationParent->activeInHierarchy();
    }
    // Stays in force until the test sets `refuse` back to null. Other requests still pass, and a
    // refused write is counted all the same, because the fixture records a request before asking
    // `refuse`.
    void RefuseWrites()
    {
        refuse = [](const BackendRequest& request) { return request.name == kWrite; };
    }
};

TEST_F(EquipmentTabTest, AnEmptySlotOpensTheChooserBestFirstAndEquipPutsTheItemOn)
{
    // Three head items of different rarity and class tag, and a sword that must not turn up among
    // the rows of the head slot.
    StartWith(0,
              {"Item:Helmet_Common:1", "Item:Circlet_AP_Epic:1", "Item:Hood_AD_Rare:1", "Item:Sword_Rare:1"});
    OpenHero("Kops");
    Tap("EquipmentSlot1");
    ASSERT_TRUE(Shown(chooser));
    EXPECT_EQ(chooser->m_titleText->text(), "HEAD");
    const std::string hood = Instances("Hood_AD_Rare").front();
    // The chooser ranks by power alone; the class weight is the auto-equip's.
    EXPECT_EQ(RowIds(), (std::vector<std::string>{Instances("Circlet_AP_Epic").front(), hood,
                                                  Instances("Helmet_Common").front()}));

    // Tapped as an object and not by name, since every row has an equip button of its own.
    Tap(Row(hood)->m_equipBtn->GetObject());
    EXPECT_FALSE(Shown(chooser));
    EXPECT_EQ(Worn("Kops", Type::Head), "Hood_AD_Rare");
    // Wearing is stored on both sides, the instance id on the hero and the hero's id on the item;
    // Worn reads the first and this line the second.
    EXPECT_EQ(Item(hood).equipedCharacterID, "Kops");
    EXPECT_EQ(SentCount(kWrite), 1);
    EXPECT_EQ(equipment->m_itemCardList[1]->GetItemBackendID(), hood);
    EXPECT_FALSE(Busy());
}

TEST_F(EquipmentTabTest, ATapOnTheStandingHeroShowsItInTheShowcaseAndBackComesHere)
{
    StartWith(0, {});
    OpenHero("Brutos");
    Tap("ShowcaseHero");
    ASSERT_EQ(uiManager->currentPanel(), showcase);
    EXPECT_EQ(showcase->idCharacter(), "Brutos");
    uiManager->Back(false);
    // Settle advances two frames even with no request pending, which gives the panel change time
    // to take effect.
    Settle();
    EXPECT_EQ(uiManager->currentPanel(), heroPanel);
    EXPECT_EQ(heroPanel->idCharacter(), "Brutos");
}

TEST_F(EquipmentTabTest, ReplaceTakesTheItemOffItsWearerFirstAndARefusalChangesNeither)
{
    StartWith(0, {"Item:Sword_Epic:1"});
    Equip("Brutos", "Sword_Epic");
    const std::string sword = Instances("Sword_Epic").front();
    // Drops the requests of the set-up, so the counts below come from the taps alone.
    sent.clear();
    OpenHero("Kops");

    Tap("EquipmentSlot0");
    ASSERT_NE(Row(sword), nullptr);
    EXPECT_TRUE(Shown(Row(sword)->m_replaceBtn)) << "the row of a worn item offers Replace";
    EXPECT_FALSE(Shown(Row(sword)->m_equipBtn));
    RefuseWrites();
    {
        LogCapture log;
        Tap(Row(sword)->m_replaceBtn->GetObject());
        EXPECT_TRUE(Logged(log, LogLevel::Error, {"Equipment Failed"}));
    }
    EXPECT_EQ(SentCount(kWrite), 1) << "nothing is equipped after a refused first step";
    EXPECT_EQ(Worn("Brutos", Type::Weapon), "Sword_Epic");
    EXPECT_EQ(Worn("Kops", Type::Weapon), "");
    EXPECT_FALSE(Busy());

    refuse = nullptr;
    Tap("EquipmentSlot0");
    Tap(Row(sword)->m_replaceBtn->GetObject());
    EXPECT_EQ(Worn("Brutos", Type::Weapon), "");
    EXPECT_EQ(Worn("Kops", Type::Weapon), "Sword_Epic");
    EXPECT_EQ(Item(sword).equipedCharacterID, "Kops");
    // One refused write from the first try, then two accepted ones: the sword off Brutos, then
    // onto Kops.
    EXPECT_EQ(SentCount(kWrite), 3);
}

TEST_F(EquipmentTabTest, RemoveKeepsTheItemWornUntilTheServerTookIt)
{
    StartWith(0, {"Item:Ring_Rare:1"});
    Equip("Kops", "Ring_Rare");
    const std::string ring = Instances("Ring_Rare").front();
    OpenHero("Kops");
    Tap("EquipmentSlot4");
    ASSERT_TRUE(Shown(itemPopup));
    EXPECT_EQ(itemPopup->itemShowState(), ItemShowPopup::ItemShowState::Options);

    RefuseWrites();
    {
        LogCapture log;
        Tap("RemoveItem");
        EXPECT_TRUE(Logged(log, LogLevel::Error, {"Remove Equipment Failed"}));
    }
    EXPECT_TRUE(Shown(itemPopup));
    EXPECT_EQ(Item(ring).equipedCharacterID, "Kops") << "a refused removal leaves the ring on the hero";

    // The popup is still open after the refusal, so Remove can be tapped again without going
    // through the slot. Tap has already waited out the button's delay.
    refuse = nullptr;
    Tap("RemoveItem");
    EXPECT_FALSE(Shown(itemPopup));
    EXPECT_EQ(Worn("Kops", Type::Ring), "");
    EXPECT_EQ(Item(ring).equipedCharacterID, "");
    EXPECT_FALSE(equipment->m_itemCardList[4]->isSet);
}

TEST_F(EquipmentTabTest, LevelsWaitingToBeSentGoOutBeforeASlotOpensItsPopup)
{
    StartWith(0, {"Item:Hood_AD_Rare:1"});
    OpenHero("Kops");
    // Clicked through the driver and not with Tap: Tap settles and then runs 61 more frames, long
    // enough for the quiet second to end and send the level by itself.
    ASSERT_TRUE(driver.ClickNode("LevelUp"));
    driver.AdvanceFrames(2);
    ASSERT_GT(equipment->levelUpRequestTimer(), 0.0f) << "the level waits for the quiet second";
    ASSERT_TRUE(driver.ClickNode("EquipmentSlot1"));
    // A single frame, so the request counted next can't be owed to the timer running out.
    driver.AdvanceFrames(1);
    EXPECT_EQ(SentCount("increaseCharacterLevel"), 1) << "sent at once, not after the quiet second";
    EXPECT_TRUE(Shown(chooser));
    Settle();
    EXPECT_EQ(Hero("Kops").level, 2);
}

// What one hero should wear after the auto-equip. The weapon is missing here because the test
// expects the same one for every class.
struct AutoEquipCase
{
    const char* hero;
    const char* head;
    const char* body;
    const char* feet;
};

class AutoEquipTest : public EquipmentTabTest, public ::testing::WithParamInterface<AutoEquipCase>
{
};

TEST_P(AutoEquipTest, EachClassWearsTheArmourOfItsWeightAndTheStrongestWeapon)
{
    const AutoEquipCase& c = GetParam();
    // Each armour slot gets one Rare piece per tag (AP, AD, DEF), so rarity can't decide between
    // them and only the class weight does. The swords carry no tag and differ in rarity alone.
    StartWith(0, {"Item:Sword_Common:1", "Item:Sword_Epic:1", "Item:Ring_Mythic:1", "Item:Helmet_Mythic:1",
                  "Item:Circlet_AP_Rare:1", "Item:Hood_AD_Rare:1", "Item:Greathelm_DEF_Rare:1",
                  "Item:Robe_AP_Rare:1", "Item:Jerkin_AD_Rare:1", "Item:Plate_DEF_Rare:1",
                  "Item:Slippers_AP_Rare:1", "Item:Striders_AD_Rare:1", "Item:Sabatons_DEF_Rare:1"});
    OpenHero(c.hero);
    for (const Type slot : {Type::Weapon, Type::Head, Type::Body, Type::Feet})
        EXPECT_TRUE(Badged(slot)) << "slot " << int(slot);
    EXPECT_FALSE(Badged(Type::Ring)) << "rings are never proposed";

    Tap("AutoEquip");
    EXPECT_EQ(SentCount(kWrite), 1) << "one write for the four slots";
    EXPECT_EQ(Worn(c.hero, Type::Weapon), "Sword_Epic");
    EXPECT_EQ(Worn(c.hero, Type::Head), c.head) << "the untagged Mythic helmet weighs nothing";
    EXPECT_EQ(Worn(c.hero, Type::Body), c.body);
    EXPECT_EQ(Worn(c.hero, Type::Feet), c.feet);
    EXPECT_EQ(Worn(c.hero, Type::Ring), "");
    for (const Type slot : {Type::Weapon, Type::Head, Type::Body, Type::Feet})
        EXPECT_FALSE(Badged(slot)) << "slot " << int(slot);
    EXPECT_FALSE(Busy());

    // Looks one frame after the click and before Settle, as an indicator that came and went while
    // settling would be missed.
    ASSERT_TRUE(driver.ClickNode("AutoEquip"));
    driver.AdvanceFrames(1);
    EXPECT_FALSE(Busy()) << "nothing to change shows no busy indicator";
    Settle();
    // Still the one write of the first tap; the second sent none.
    EXPECT_EQ(SentCount(kWrite), 1);
}

// The hero's name becomes the suffix of the test's name, so it must stay unique among the cases
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Classes, AutoEquipTest,
    ::testing::Values(AutoEquipCase{"Kops", "Hood_AD_Rare", "Jerkin_AD_Rare", "Striders_AD_Rare"},
                      AutoEquipCase{"Brutos", "Greathelm_DEF_Rare", "Plate_DEF_Rare", "Sabatons_DEF_Rare"},
                      AutoEquipCase{"Psilo", "Circlet_AP_Rare", "Robe_AP_Rare", "Slippers_AP_Rare"}),
    [](const auto& info) { return std::string(info.param.hero); });

TEST_F(EquipmentTabTest, AResetThePlayerCannotPayKeepsEveryItemWorn)
{
    // 30 "HC" against a price of 50, while the default "SC" and "HE" pay for the levels raised
    // next.
    StartWith(30, {"Item:Sword_Rare:1", "Item:Ring_Rare:1"});
    RaiseLevel("Kops", 5);
    Equip("Kops", "Sword_Rare");
    Equip("Kops", "Ring_Rare");
    sent.clear();
    OpenHero("Kops");
    Tap("ResetHero");
    ASSERT_TRUE(Shown(resetPopup));
    EXPECT_EQ(resetPopup->m_hcText->text(), "30/50");

    Tap("ConfirmReset");
    EXPECT_FALSE(Shown(resetPopup));
    EXPECT_EQ(SentCount("resetCharacter"), 1) << "the price is the server's to refuse";
    // Taking the items off is a write of its own that follows an accepted reset, so a refused one
    // must leave none.
    EXPECT_EQ(SentCount(kWrite), 0);
    EXPECT_EQ(Hero("Kops").level, 5);
    EXPECT_EQ(Worn("Kops", Type::Weapon), "Sword_Rare");
    EXPECT_EQ(Worn("Kops", Type::Ring), "Ring_Rare");
    EXPECT_TRUE(equipment->m_itemCardList[0]->isSet);
    EXPECT_FALSE(Busy());
}

TEST_F(EquipmentTabTest, AnAcceptedResetRefundsTheLevelsAndThenTakesTheItemsOff)
{
    StartWith(80, {"Item:Sword_Rare:1", "Item:Ring_Rare:1"});
    RaiseLevel("Kops", 5);
    Equip("Kops", "Sword_Rare");
    Equip("Kops", "Ring_Rare");
    // Read after RaiseLevel has paid for levels 2 to 5, so the refund is expected on top of this
    // balance.
    const int softBefore = Balance("SC");
    const OstrelHelper::LevelUpCost refund = OstrelHelper::GetTotalLevelUpCost(
        1, 5,
        {catalog->heroLevelUpCostSC_base, catalog->heroLevelUpCostSC_coeff, catalog->heroLevelUpCostHE_base,
         catalog->heroLevelUpCostHE_coeff});
    sent.clear();
    OpenHero("Kops");
    Tap("ResetHero");
    EXPECT_EQ(resetPopup->m_hcText->text(), "80/50");
    Tap("ConfirmReset");

    // Comparing the whole list checks the order and also that nothing else was sent: one write
    // takes off both the sword and the ring.
    ASSERT_EQ(sent, (std::vector<std::string>{"resetCharacter", kWrite}))
        << "the items come off once the reset went through";
    EXPECT_EQ(Hero("Kops").level, 1);
    // 80 less the price of 50.
    EXPECT_EQ(Balance("HC"), 30);
    EXPECT_EQ(Balance("SC"), softBefore + refund.sc);
    for (const Type slot : {Type::Weapon, Type::Ring})
    {
        EXPECT_EQ(Worn("Kops", slot), "");
        EXPECT_FALSE(equipment->m_itemCardList[static_cast<int>(slot)]->isSet);
    }
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(Shown(equipment->m_resetButton)) << "a hero at level 1 has nothing to reset";
}

} // namespace
} // namespace ostrel::testing
