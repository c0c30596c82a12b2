// The hero panel driven by touches and keys against the backend stand-in: the owned heroes in
// the account's sorted order (next, previous, arrow keys, a hero outside the list), its tabs and
// their badges, the menu music while it is open, and back with a level-up still waiting.
#include "tests/screens/heroes/HeroPanelsFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace ostrel::testing
{
namespace
{

using Type = HeroPanel::HeroPanelType;

// Five owned heroes: Kops at level 5; Izael (Epic), Brutos and Lyra at level 3; Neit at level 1.
// The account's order is Kops, Izael, Brutos, Lyra, Neit.
class HeroPanelTest : public HeroPanelsFixture
{
protected:
    using HeroPanelsFixture::HeroPanelsFixture;

    void SetUp() override
    {
        StartAccount({{"SC", 100000}, {"HC", 100}, {"HE", 1000}, {"QP", 0}},
                     {"Character:Kops:1", "Character:Izael:1", "Character:Brutos:2", "Character:Lyra:5",
                      "Character:Neit:1"});
        RaiseLevel("Kops", 5);
        for (const char* heroId : {"Izael", "Brutos", "Lyra"})
            RaiseLevel(heroId, 3);
    }

    bool Badged(Type tab) const
    {
        const PushButton* button = hero->m_tabButtons[static_cast<std::size_t>(tab)].Get();
        return button && button->m_notificationParent->activeSelf();
    }
    // A first reading's reward is paid and its popup closed.
    void SettleStoryReward()
    {
        Settle();
        if (uiManager->activePopup() == rewardPopup)
        {
            ASSERT_TRUE(driver.ClickNode("Close"));
        }
    }
    bool DropTokenItem(const std::string& heroId)
    {
        for (const auto& [instanceId, item] : profile->characterTokenInventory)
            if (item.id == heroId)
            {
                profile->characterTokenInventory.erase(std::string(instanceId));
                return true;
            }
        return false;
    }
    bool Takes(Type tab) const { return hero->m_tabButtons[static_cast<std::size_t>(tab)]->isInteractable(); }
};

TEST_F(HeroPanelTest, NextAndPreviousFollowTheAccountsOrderAndWrapRoundOnTheSameTab)
{
    OpenHero("Kops");
    ASSERT_EQ(uiManager->currentPanel(), hero);
    EXPECT_EQ(hero->selectedCardIndex(), 0);

    std::vector<std::string> shown;
    for (int step = 0; step < 5; ++step)
    {
        driver.PressKey(KeyCode::Right);
        shown.push_back(hero->idCharacter());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Izael", "Brutos", "Lyra", "Neit", "Kops"}));
    driver.PressKey(KeyCode::Left);
    EXPECT_EQ(hero->idCharacter(), "Neit") << "previous from the first hero is the last";
    EXPECT_EQ(hero->idTabEnabled(), Type::EquipmentPanel);

    // The story tab's own buttons step the same way and keep the story tab.
    ASSERT_TRUE(driver.ClickNode("StoryTab"));
    SettleStoryReward();
    ASSERT_TRUE(driver.ClickNode("NextHero"));
    EXPECT_EQ(hero->idCharacter(), "Kops");
    EXPECT_EQ(hero->idTabEnabled(), Type::StoryPanel);
    SettleStoryReward();
    ASSERT_TRUE(driver.ClickNode("PreviousHero"));
    EXPECT_EQ(hero->idCharacter(), "Neit");

    // Both arrows in one frame: previous first, then next.
    input.InjectKeyDown(KeyCode::Left);
    input.InjectKeyDown(KeyCode::Right);
    driver.AdvanceFrames(2);
    EXPECT_EQ(hero->idCharacter(), "Neit");
}

TEST_F(HeroPanelTest, AHeroOutsideTheOwnedListStepsToTheFirstOrTheLastOwnedHero)
{
    OpenHero("Kops");
    hero->Init("Runar", Type::EquipmentPanel);
    EXPECT_EQ(hero->selectedCardIndex(), -1);
    hero->NextCharacter(Type::EquipmentPanel);
    EXPECT_EQ(hero->idCharacter(), "Kops");
    hero->Init("Runar", Type::AscensionPanel);
    hero->PreviousCharacter(Type::AscensionPanel);
    EXPECT_EQ(hero->idCharacter(), "Neit");
    EXPECT_EQ(hero->idTabEnabled(), Type::AscensionPanel);
}

// A level-up the equipment tab holds back must reach the server for the hero it was meant for,
// so the tab is flushed before every change of hero or tab, and before back.
TEST_F(HeroPanelTest, TheOpenTabIsFlushedBeforeEveryChangeOfHeroOrTab)
{
    OpenHero("Kops");
    driver.PressKey(KeyCode::Right);
    ASSERT_TRUE(driver.ClickNode("AscensionTab"));
    driver.PressKey(KeyCode::Left);
    ASSERT_TRUE(driver.ClickNode("EquipmentTab"));

    EXPECT_EQ(equipment->calls,
              (std::vector<std::string>{"init Kops", "flush", "init Izael", "flush", "init Kops"}));
    EXPECT_EQ(ascension->calls, (std::vector<std::string>{"init Izael", "flush", "init Kops", "flush"}));
    EXPECT_TRUE(equipment->isShown());
    EXPECT_FALSE(ascension->isShown());
    EXPECT_FALSE(story->isShown());
    EXPECT_FALSE(Takes(Type::EquipmentPanel)) << "the open tab's button takes no taps";
    EXPECT_TRUE(Takes(Type::AscensionPanel));
    EXPECT_TRUE(Takes(Type::StoryPanel));

    // The open tab's own button does nothing.
    equipment->calls.clear();
    hero->m_tabButtons[0]->OnClick();
    EXPECT_TRUE(equipment->calls.empty());
}

TEST_F(HeroPanelTest, TheBadgesShowAnAscensionWithinReachAndAnUnreadStoryUnlessThatTabIsOpen)
{
    struct Case
    {
        std::string heroId;
        Type tab;
        bool ascensionBadge;
        bool storyBadge;
    };
    // Kops holds no token for an ascension that takes one; Brutos holds exactly the one it takes,
    // Lyra more.
    for (const Case& c :
         {Case{"Kops", Type::EquipmentPanel, false, true}, Case{"Brutos", Type::EquipmentPanel, true, true},
          Case{"Lyra", Type::EquipmentPanel, true, true}, Case{"Lyra", Type::AscensionPanel, false, true}})
    {
        hero->Init(c.heroId, c.tab);
        EXPECT_EQ(Badged(Type::AscensionPanel), c.ascensionBadge) << c.heroId;
        EXPECT_EQ(Badged(Type::StoryPanel), c.storyBadge) << c.heroId;
        EXPECT_FALSE(Badged(Type::EquipmentPanel)) << c.heroId;
    }

    OpenHero("Lyra", Type::StoryPanel);
    Settle();
    EXPECT_FALSE(Badged(Type::StoryPanel)) << "the open story tab";
    ASSERT_TRUE(driver.ClickNode("EquipmentTab"));
    EXPECT_FALSE(Badged(Type::StoryPanel)) << "read now";
    EXPECT_TRUE(Badged(Type::AscensionPanel));
}

TEST_F(HeroPanelTest, AHeroWithoutATokenItemHasNoTokensTowardsItsAscension)
{
    // The account mirror keeps no token item whose uses ran out.
    ASSERT_TRUE(DropTokenItem("Lyra"));
    hero->Init("Lyra", Type::EquipmentPanel);
    EXPECT_FALSE(Badged(Type::AscensionPanel));
}

TEST_F(HeroPanelTest, TheMenuThemePlaysWhileThePanelIsOpenAndTheBarsFollowIt)
{
    game->PlayCampaignTheme();
    OpenHero("Kops");
    driver.AdvanceFrames(60);
    EXPECT_TRUE(ThemePlaying(game->menuThemeSource));
    EXPECT_FALSE(ThemePlaying(game->campaignThemeSource));
    EXPECT_FALSE(bars->visible) << "the main-menu and player-info bars are hidden";
    EXPECT_TRUE(money->visible);

    ASSERT_TRUE(driver.ClickNode("Back"));
    driver.AdvanceFrames(60);
    EXPECT_EQ(uiManager->currentPanel(), heroes);
    EXPECT_TRUE(ThemePlaying(game->campaignThemeSource));
    EXPECT_FALSE(ThemePlaying(game->menuThemeSource));
    EXPECT_TRUE(bars->visible);
}

// Sending the waiting batch opens the busy indicator; the back it came from used to stop at
// closing that indicator again, leaving the player on the panel.
TEST_F(HeroPanelTest, BackWithALevelUpWaitingSendsItAndLeavesAtOnce)
{
    OpenHero("Kops");
    equipment->busyOnFlush = true;
    equipment->calls.clear();
    ASSERT_TRUE(driver.ClickNode("Back"));
    EXPECT_EQ(equipment->calls, (std::vector<std::string>{"flush"}));
    EXPECT_EQ(uiManager->currentPanel(), heroes);
    EXPECT_FALSE(hero->GetObject().activeSelf());
    EXPECT_TRUE(uiManager->isProcessingPopupOpen()) << "the request is still on its way";
}

TEST_F(HeroPanelTest, TheArrowKeysLeaveTheHeroAloneUnderAPopup)
{
    OpenHero("Kops");
    uiManager->OpenPopup<CharacterStatsPopup>().Init("Kops");
    driver.PressKey(KeyCode::Right);
    EXPECT_EQ(hero->idCharacter(), "Kops");
    ASSERT_TRUE(driver.ClickNode("Close"));
    driver.PressKey(KeyCode::Right);
    EXPECT_EQ(hero->idCharacter(), "Izael");
}

class HeroPanelPictureTest : public HeroPanelTest
{
protected:
    HeroPanelPictureTest()
        : HeroPanelTest(SdlOffscreenBackend::Create(UiTheme::kScreenSize, error), Tabs::Shipped)
    {
    }

    // Draws the panel as it stands into `file` (the working folder) and reads it back.
    std::optional<Image> Picture(const std::string& file)
    {
        IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *engine.FindFirstOfType<Camera>());
        driver.AdvanceFrames(10);
        const std::string path = (std::filesystem::current_path() / file).string();
        if (!render->backend().SaveScreenshot(path))
            return std::nullopt;
        return LoadPng(path, error);
    }

    std::string error;
};

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST_F(HeroPanelPictureTest, TheEquipmentTabOfALevelledHeroIsDrawnWhole)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    OpenHero("Kops");
    const auto image = Picture("hero-panel.png");
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    const Color backdrop = image->GetPixel(2, 958);
    for (const char* node : {"EquipmentTab", "StoryTab", "Back"})
    {
        const Vec2 at = *Canvas::FindNodeInputPoint(engine, node);
        EXPECT_FALSE(Near(image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), backdrop)) << node;
    }
}

TEST_F(HeroPanelPictureTest, TheStoryOfAHeroIsDrawnWhole)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    OpenHero("Kops", Type::StoryPanel);
    SettleStoryReward();
    const auto image = Picture("hero-story.png");
    ASSERT_TRUE(image) << error;
    const Color backdrop = image->GetPixel(5, 600);
    for (const char* node : {"StoryTab", "FactionIcon", "Picture", "PreviousHero", "NextHero", "Back"})
    {
        const Vec2 at = *Canvas::FindNodeInputPoint(engine, node);
        EXPECT_FALSE(Near(image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), backdrop)) << node;
    }
    // The texts: some ink in the band through each one's middle.
    for (const char* node : {"Name", "Title", "Story"})
    {
        const Vec2 at = *Canvas::FindNodeInputPoint(engine, node);
        bool ink = false;
        for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12 && !ink; y += 4)
            for (int x = 40; x < 500 && !ink; ++x)
                ink = !Near(image->GetPixel(x, y), backdrop);
        EXPECT_TRUE(ink) << node;
    }
}

} // namespace
} // namespace ostrel::testing
