/*
 * Checks the rows that offer a hero an item to wear. The constructor sets up one free sword and
 * one worn by Lyra, and both tests draw them for Kops, so that one row offers equip and the other
 * replace. The second test follows a click from a row's button to the event shared by the rows,
 * which carries the item's id.
 */
#include "screens/heroes/ItemSelectCard.h"

#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/ItemSelectCardBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

namespace ostrel
{
namespace
{

class ItemSelectCardTest : public testing::CardsFixture
{
protected:
    ItemSelectCardTest()
    {
        OwnEquipment("sword-free", "Sword_Epic", 3, 25);
        OwnEquipment("sword-worn", "Sword_Legendary", 0, 0);
        OwnHero("Lyra", 12);
        // The worn sword is put in the profile before the character that names it as its weapon.
        profile->AddCharacter("char-Lyra", {{"weaponItemID", {"sword-worn"}}});
    }

    ItemSelectCard& Row(const std::string& name, Vec2 position)
    {
        ItemSelectCard& row = ItemSelectCardBuilder::Build(*canvas, name, assets, position);
        // Drops the wait between clicks on both buttons, so that a click in a test is not held
        // back by it.
        row.m_equipBtn->delayBeforeClickingAgain = 0.0f;
        row.m_replaceBtn->delayBeforeClickingAgain = 0.0f;
        return row;
    }

    static bool Shown(const Ref<PushButton>& button) { return button->GetObject().activeSelf(); }
};

TEST_F(ItemSelectCardTest, AFreeItemOffersEquipAndAWornOneShowsItsWearerAndOffersReplace)
{
    ItemSelectCard& free = Row("FreeRow", {0.0f, 200.0f});
    free.Init("sword-free", "Kops");
    ItemSelectCard& worn = Row("WornRow", {0.0f, -200.0f});
    worn.Init("sword-worn", "Kops");

    EXPECT_EQ(free.GetItemID(), "Sword_Epic");
    EXPECT_TRUE(free.HaveXP());
    EXPECT_TRUE(Shown(free.m_equipBtn));
    EXPECT_FALSE(Shown(free.m_replaceBtn));
    EXPECT_FALSE(free.m_alreadyEquipedCharacter->GetObject().activeSelf());
    // The power is computed from the level index 3, while the card below shows the same level as
    // "LV 4".
    const int power = static_cast<int>(OstrelHelper::GetPlayerItemPower(RarityType::Epic, 3));
    EXPECT_EQ(free.m_itemAttributeText->text(), "POWER : " + std::to_string(power));
    EXPECT_EQ(free.itemCard->GetItemBackendID(), "sword-free");
    EXPECT_EQ(free.itemCard->m_levelTextList[0]->text(), "LV 4");
    EXPECT_FALSE(free.itemCard->m_countTextList[0]->GetObject().activeSelf());
    EXPECT_FALSE(free.itemCard->m_equippedGOList[0]->activeSelf());

    EXPECT_FALSE(worn.HaveXP());
    EXPECT_FALSE(Shown(worn.m_equipBtn));
    EXPECT_TRUE(Shown(worn.m_replaceBtn));
    EXPECT_TRUE(worn.m_alreadyEquipedCharacter->GetObject().activeSelf());
    EXPECT_EQ(worn.m_alreadyEquipedCharacter->sprite.texture, "portrait_Lyra");
    // The card inside the row shows the worn look by itself; Init of the row is all that the test
    // calls.
    EXPECT_TRUE(worn.itemCard->m_equippedGOList[0]->activeSelf());
}

TEST_F(ItemSelectCardTest, EachRowsButtonRaisesTheSharedEventWithItsOwnItem)
{
    ItemSelectCard& free = Row("FreeRow", {0.0f, 200.0f});
    free.Init("sword-free", "Kops");
    ItemSelectCard& worn = Row("WornRow", {0.0f, -200.0f});
    worn.Init("sword-worn", "Kops");
    std::vector<std::string> equipped;
    std::vector<std::string> replaced;
    // The events belong to the class, not to a row, so a handler outlives the rows unless it is
    // removed. These handlers hold references to local vectors, hence the two Remove calls before
    // the test ends.
    const EventToken equipToken =
        ItemSelectCard::onEquipButtonClicked.Add([&](const std::string& id) { equipped.push_back(id); });
    const EventToken replaceToken =
        ItemSelectCard::onReplaceButtonClicked.Add([&](const std::string& id) { replaced.push_back(id); });
    engine.Step();

    // The button is found by name, and both rows have one of that name. The worn row hides its
    // equip button and the free row its replace button, so each click has one visible target.
    ASSERT_TRUE(driver.ClickNode("EquipButton"));
    engine.RunFrames(2);
    ASSERT_TRUE(driver.ClickNode("ReplaceButton"));
    engine.RunFrames(2);
    ItemSelectCard::onEquipButtonClicked.Remove(equipToken);
    ItemSelectCard::onReplaceButtonClicked.Remove(replaceToken);
    // Comparing whole lists also proves that each click raised its event once and did not raise
    // the other.
    EXPECT_EQ(equipped, std::vector<std::string>{"sword-free"});
    EXPECT_EQ(replaced, std::vector<std::string>{"sword-worn"});
}

} // namespace
} // namespace ostrel
