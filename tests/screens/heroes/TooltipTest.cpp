// The tooltip bubble of the hero screens, driven by taps on the showcase's triggers: a tap on a
// trigger opens it with the trigger's words, the next tap anywhere only closes it, and the bubble
// stays on the screen beside its trigger.
#include "tests/screens/heroes/HeroScreenFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/heroes/Tooltip.h"

namespace ostrel::testing
{
namespace
{

class TooltipTest : public HeroScreenFixture
{
protected:
    TooltipTest()
    {
        OpenHub();
        OpenShowcase({"Kops", "Lyra"}, CharacterShowcasePanel::PanelTypeToReturn::Menu, true);
        view = showcase->m_factionTooltip->m_tooltipView.Get();
    }

    UiRect Box(const std::string& name) const
    {
        return canvas->FindChild(name)->GetComponent<RectTransform>()->GetWorldRect();
    }

    TooltipView* view = nullptr;
};

TEST_F(TooltipTest, ATapOnATriggerOpensItsWordsAndTheNextTapAnywhereOnlyClosesIt)
{
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isOpen());
    ASSERT_TRUE(driver.ClickNode("Faction"));
    ASSERT_TRUE(view->isOpen());
    EXPECT_EQ(view->m_titleText->text(), "QUETZAL");
    EXPECT_EQ(view->m_bodyText->text(), words.Translate("QUETZAL_DESCRIPTION"));

    // The closing tap lands on the next button, which it must not press.
    ASSERT_TRUE(driver.ClickNode("Next"));
    EXPECT_FALSE(view->isOpen());
    EXPECT_EQ(showcase->idCharacter(), "Kops");
    ASSERT_TRUE(driver.ClickNode("Next"));
    EXPECT_EQ(showcase->idCharacter(), "Lyra");

    ASSERT_TRUE(driver.ClickNode("ActiveSpell"));
    EXPECT_EQ(view->m_titleText->text(), "SANCTUARY");
    EXPECT_EQ(view->m_bodyText->text(), words.Translate("HERO/LYRA_ACTIVE_DESC"));
    ASSERT_TRUE(driver.ClickNode("ActiveSpell"));
    EXPECT_FALSE(view->isOpen()) << "a second tap on the trigger closes it and it stays closed";
    driver.AdvanceFrames(3);
    EXPECT_FALSE(view->isOpen());

    ASSERT_TRUE(driver.ClickNode("Class"));
    uiManager->Back(false);
    driver.AdvanceFrames(1);
    OpenShowcase({"Kops"}, CharacterShowcasePanel::PanelTypeToReturn::Menu, false);
    EXPECT_FALSE(view->isOpen()) << "leaving the showcase closes its bubble";
}

TEST_F(TooltipTest, TheBubbleOpensBesideItsTriggerAndInsideTheScreen)
{
    ASSERT_NE(view, nullptr);
    const UiRect screen = Box("Tooltip");
    struct Case
    {
        const char* name;
        UiRect anchor;
        bool above;
    };
    const Case cases[] = {
        {"bottom-left corner", {0.0f, 0.0f, 60.0f, 60.0f}, true},
        {"bottom-right corner", {480.0f, 200.0f, 60.0f, 60.0f}, true},
        {"top-left corner", {0.0f, 900.0f, 60.0f, 60.0f}, false},
        {"top, centred", {240.0f, 700.0f, 60.0f, 60.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->Open("TITLE", "Body", c.anchor);
        driver.AdvanceFrames(1);
        const UiRect bubble = Box("Bubble");
        EXPECT_GE(bubble.x, screen.x);
        EXPECT_GE(bubble.y, screen.y);
        EXPECT_LE(bubble.max().x, screen.max().x);
        EXPECT_LE(bubble.max().y, screen.max().y);
        if (c.above)
            EXPECT_GT(bubble.y, c.anchor.max().y);
        else
            EXPECT_LT(bubble.max().y, c.anchor.y);
        view->Close();
    }

    ASSERT_TRUE(driver.ClickNode("PassiveSpell"));
    const UiRect trigger = Box("PassiveSpell");
    const UiRect bubble = Box("Bubble");
    EXPECT_GT(bubble.y, trigger.max().y) << "the bottom row's bubble opens above it";
    EXPECT_LE(bubble.max().x, screen.max().x);
}

} // namespace
} // namespace ostrel::testing
