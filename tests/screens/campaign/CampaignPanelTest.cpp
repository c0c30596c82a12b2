// The campaign hub on the real game against the backend stand-in, played with injected touches:
// the level markers, the squad in the world's scenery, the quest lock, the start of a level, the
// offline-earnings chest and the end of the campaign; and the hub's rules as tables.
#include "engine/ui/Text.h"
#include "framework/UiTheme.h"
#include "progression/GameAssets.h"
#include "staging/BackgroundManager.h"
#include "staging/GameManager.h"
#include "staging/HeroSquadFightPreview.h"
#include "staging/SquadFightEntity.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ostrel
{
namespace
{

using testing::HubGame;

class CampaignPanelTest : public ::testing::Test
{
protected:
    ~CampaignPanelTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    static std::string MarkerNumber(const CampaignPanel& hub, std::size_t marker)
    {
        return hub.m_levelCounter->m_levelTextList.at(marker)->text();
    }
    static bool MarkerGlows(const CampaignPanel& hub, std::size_t marker)
    {
        return hub.m_levelCounter->m_levelGlowList.at(marker)->activeSelf();
    }
    static std::size_t SquadFigures(const CampaignPanel& hub)
    {
        const auto& figures = hub.m_heroCampaignPreview->m_squadFightEntities;
        return static_cast<std::size_t>(std::count_if(figures.begin(), figures.end(),
                                                      [](const Ref<SquadFightEntity>& figure)
                                                      { return static_cast<bool>(figure); }));
    }
    // The name of the backdrop template of the world's faction row.
    static std::string SceneryOf(HubGame& game, FactionType faction)
    {
        return game.run().services().assets().GetFaction(faction).background;
    }
    static std::string ShownScenery()
    {
        const Object* shown = BackgroundManager::Instance()->instantiatedBackground();
        return shown ? shown->name() : "";
    }
};

TEST_F(CampaignPanelTest, ANewAccountReachesTheHubWithWorldOnesMarkersAndTheSquadAndNoOffer)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // The hub starts, and takes the root, on the frame after the touch that made it current.
    game.player().AdvanceFrames(1);
    CampaignPanel& hub = game.hub();
    EXPECT_EQ(game.ui().rootPanel(), &hub);
    EXPECT_EQ(game.ui().previousPanels().Count(), 0u);
    EXPECT_EQ(GameManager::Instance()->gameState(), GameManager::GameStatus::MainMenu);

    for (std::size_t marker = 0; marker < 5; ++marker)
    {
        EXPECT_EQ(MarkerNumber(hub, marker), std::to_string(marker + 1));
        EXPECT_EQ(MarkerGlows(hub, marker), marker == 0) << marker;
    }
    EXPECT_EQ(hub.m_levelCounter->m_levelBGList[0]->color, hub.m_levelCounter->m_levelColorList[1]);
    EXPECT_EQ(hub.m_levelCounter->m_levelBGList[1]->color, hub.m_levelCounter->m_levelColorList[2]);

    ASSERT_TRUE(hub.m_heroCampaignPreview);
    EXPECT_TRUE(HubGame::Shown(hub.m_heroCampaignPreview.Get()));
    EXPECT_GE(SquadFigures(hub), 1u) << "the new account's hero walks in the hub";
    EXPECT_FALSE(HubGame::Shown(GameManager::Instance()->grid.Get()));
    EXPECT_EQ(ShownScenery(), SceneryOf(game, game.catalog().GetWorlds()[0].environmentID));

    EXPECT_FALSE(game.OfferShown());
    EXPECT_EQ(game.ui().activePopup(), nullptr);
    EXPECT_FALSE(game.profile().starterPackPromoShown);
    EXPECT_TRUE(hub.m_startButton->isInteractable());
    EXPECT_FALSE(HubGame::Shown(hub.m_discordBtn.Get())) << "the title data turns the chat invite off";
}

TEST_F(CampaignPanelTest, TheThirdWorldsFourthLevelMarksElevenToFifteenInItsScenery)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub(
        [](PlayerProfileManager& profile)
        {
            profile.currentWorld = 2;
            profile.currentLevel = 3;
        }));
    const CampaignPanel& hub = game.hub();
    const LevelCounter& counter = *hub.m_levelCounter;
    for (std::size_t marker = 0; marker < 5; ++marker)
    {
        EXPECT_EQ(MarkerNumber(hub, marker), std::to_string(marker + 11));
        EXPECT_EQ(MarkerGlows(hub, marker), marker == 3) << marker;
        const std::size_t state = marker < 3 ? 0 : marker == 3 ? 1 : 2;
        EXPECT_EQ(counter.m_levelBGList[marker]->color, counter.m_levelColorList[state]) << marker;
    }
    EXPECT_EQ(ShownScenery(), SceneryOf(game, game.catalog().GetWorlds()[2].environmentID));
    EXPECT_NE(ShownScenery(), SceneryOf(game, FactionType{0}));
}

TEST_F(CampaignPanelTest, TheQuestButtonOpensFromLevelElevenOn)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    CampaignPanel& hub = game.hub();
    // No store offer covers the button at the eleventh level.
    game.profile().tutoStepIndex = CampaignPanel::kOfferTutoStepIndex;
    // A locked button shows no badge, whatever is waiting behind it.
    game.screens().quests.somethingToCollect = true;
    struct Case
    {
        int world;
        int level;
        bool unlocked;
        const char* term;
    };
    for (const Case& position : {Case{1, 4, false, "LVL_COUNT"}, Case{2, 0, true, "QUESTS"}})
    {
        SCOPED_TRACE(position.world * 5 + position.level);
        game.profile().currentWorld = position.world;
        game.profile().currentLevel = position.level;
        game.ReopenHub();
        game.Read();
        EXPECT_EQ(hub.m_questButton->isInteractable(), position.unlocked);
        EXPECT_EQ(hub.m_questButtonTextLocalisation->term(), position.term);
        EXPECT_EQ(hub.m_questButton->m_notificationParent->activeSelf(), position.unlocked);
        const int opened = game.screens().quests.opened;
        game.player().ClickNode("Quests");
        EXPECT_EQ(game.screens().quests.opened, opened + (position.unlocked ? 1 : 0));
    }

    // The badge follows the quests' rewards when the popup closes.
    ASSERT_TRUE(game.screens().quests.onClosed);
    game.screens().quests.onClosed();
    EXPECT_TRUE(hub.m_questButton->m_notificationParent->activeSelf());
}

TEST_F(CampaignPanelTest, TheStartButtonLoadsLevelOneOfWorldOneAndAsksForTeamSetUp)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    int loaded = 0;
    const EventToken token = GameManager::OnLevelLoaded.Add([&loaded] { ++loaded; });
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("Start"));
    EXPECT_FALSE(HubGame::Shown(game.hub().m_startButton.Get()));
    EXPECT_EQ(loaded, 0) << "the level loads once the screen is covered";
    EXPECT_TRUE(game.AdvanceUntil([&game] { return game.screens().preGameOpened > 0; }));
    GameManager::OnLevelLoaded.Remove(token);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(game.screens().preGameOpened, 1);
    EXPECT_EQ(game.hub().currentLevelIndex(), 0);
    EXPECT_EQ(game.profile().currentWorld, 0);
    EXPECT_TRUE(HubGame::Shown(GameManager::Instance()->grid.Get()));

    // The subscription lasts for the panel's life: a load asked for by another screen opens team
    // set-up too.
    GameManager::Instance()->LoadLevel(1);
    EXPECT_EQ(game.screens().preGameOpened, 2);
}

TEST_F(CampaignPanelTest, TheChestGrowsWithTheTimeAway)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    const CampaignPanel& hub = game.hub();
    const std::vector<std::string>& pictures = game.run().services().assets().rewardSprites();
    ASSERT_EQ(pictures.size(), 6u);
    struct Case
    {
        std::uint32_t hoursAway;
        bool somethingToCollect;
        int picture;
        bool glowing;
        bool bouncing;
    };
    for (const Case& away :
         {Case{0, false, 0, false, false}, Case{1, true, 1, false, false}, Case{6, true, 3, true, false},
          Case{12, true, 5, true, true}, Case{20, true, 5, true, true}, Case{20, false, 0, false, false}})
    {
        SCOPED_TRACE(std::to_string(away.hoursAway) + " hours");
        game.profile().earningGetTime =
            CampaignPanel::ToMilliseconds(game.clock().NowSeconds() - away.hoursAway * 3600);
        game.screens().earnings.somethingToCollect = away.somethingToCollect;
        game.player().AdvanceFrames(1);
        EXPECT_EQ(hub.indexReward(), away.picture);
        EXPECT_EQ(hub.m_openEarningBtn->m_icons.front()->sprite.texture, pictures[away.picture]);
        EXPECT_EQ(hub.m_glowMask->activeSelf(), away.glowing);
        EXPECT_EQ(hub.particlesEmitting(), away.glowing);
        EXPECT_EQ(hub.m_openEarningBtn->IsBouncing(), away.bouncing);
    }
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("Chest"));
    EXPECT_EQ(game.screens().earnings.opened, 1);
}

TEST_F(CampaignPanelTest, WithEveryWorldFinishedTheStartButtonStaysOffInTheFirstScenery)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub(
        [](PlayerProfileManager& profile)
        {
            profile.currentWorld = static_cast<int>(CatalogManager::Instance()->GetWorlds().size());
            profile.currentLevel = 0;
        }));
    CampaignPanel& hub = game.hub();
    EXPECT_FALSE(hub.m_startButton->isInteractable());
    EXPECT_EQ(ShownScenery(), SceneryOf(game, FactionType{0}));
    game.Read();
    game.player().ClickNode("Start");
    game.Read();
    EXPECT_EQ(game.screens().preGameOpened, 0);
    EXPECT_TRUE(game.InHub());
}

TEST_F(CampaignPanelTest, BackOnTheHubLeavesTheGame)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // Back asks first; leaving is the question's answer.
    game.ui().Back(false);
    EXPECT_FALSE(game.engine().quitRequested());
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("LeaveGame"));
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST(CampaignPanelRules, TheOfferOfAVisit)
{
    using Choice = CampaignPanel::OfferChoice;
    constexpr std::uint32_t kNow = HubGame::kStartTime;
    constexpr std::uint64_t kLast = std::uint64_t{kNow - 3600} * 1000;
    struct Case
    {
        int position;
        int tutoStep;
        bool starterShown;
        std::uint64_t last;
        Choice choice;
    };
    for (const Case& visit : {
             Case{9, 3, false, 0, Choice::None},
             Case{10, 2, false, 0, Choice::None},
             Case{10, 3, false, kNow * 1000ull, Choice::StarterPack},
             Case{10, 3, true, kLast, Choice::None},
             Case{10, 3, true, kLast - 1000, Choice::Promotion},
             // A clock behind the last offer wraps the unsigned difference: an offer shows.
             Case{10, 3, true, (kNow + 60ull) * 1000, Choice::Promotion},
         })
    {
        SCOPED_TRACE(visit.position);
        EXPECT_EQ(CampaignPanel::ChooseOffer(visit.position, visit.tutoStep, visit.starterShown, kNow,
                                             visit.last, 3600),
                  visit.choice);
    }
    EXPECT_EQ(CampaignPanel::ToMilliseconds(kNow), 1800000000000ull) << "computed in 64 bits";
}

TEST(CampaignPanelRules, TheChestPicture)
{
    EXPECT_EQ(CampaignPanel::SecondsAway(1000, 400000), 600);
    EXPECT_EQ(CampaignPanel::SecondsAway(1000, 2000000), -1000) << "a clock behind the collection";
    EXPECT_EQ(CampaignPanel::SecondsAway(100000, 0), CampaignPanel::kFullChestSeconds);
    EXPECT_EQ(CampaignPanel::ChestPictureIndex(true, -1000, 6), 1);
    EXPECT_EQ(CampaignPanel::ChestPictureIndex(true, 21600, 6), 3);
    EXPECT_EQ(CampaignPanel::ChestPictureIndex(true, 43200, 1), 0) << "too few pictures";
    EXPECT_EQ(CampaignPanel::ChestPictureIndex(false, 43200, 6), 0);
}

TEST_F(CampaignPanelTest, TheHubLeavesAPictureThatShowsIt)
{
    std::string error;
    std::unique_ptr<HubGame> game = HubGame::Pictured(error);
    if (!game)
        GTEST_SKIP() << "no software renderer: " << error;
    ASSERT_TRUE(game->EnterHub(
        [](PlayerProfileManager& profile)
        {
            profile.currentWorld = 1;
            profile.currentLevel = 2;
        }));
    game->screens().earnings.somethingToCollect = true;
    game->profile().earningGetTime = CampaignPanel::ToMilliseconds(game->clock().NowSeconds() - 43200);
    game->Read();
    const std::optional<Image> shown = game->TakePicture("hub.png");
    ASSERT_TRUE(shown);
    // Below a button's label, inside the button.
    constexpr Vec2 kBelowLabel{0.0f, 28.0f};
    for (const char* button : {"Inventory", "Feedback"})
        EXPECT_TRUE(HubGame::Near(game->ColourAt(*shown, button, kBelowLabel), UiTheme::kButton)) << button;
    const LevelCounter& counter = *game->hub().m_levelCounter;
    EXPECT_TRUE(HubGame::Near(game->ColourAt(*shown, "Marker2", {0.0f, 20.0f}), counter.m_levelColorList[1]))
        << "the current level";
    EXPECT_TRUE(HubGame::Near(game->ColourAt(*shown, "Marker4", {0.0f, 20.0f}), counter.m_levelColorList[2]))
        << "a level ahead";
    EXPECT_GT(game->ColourAt(*shown, "Chest").a, 0.0f);
}

} // namespace
} // namespace ostrel
