// The lose panel on the real game against the backend stand-in: a lost fight's retry, its revive
// for a watched video (the fight resumes with time left, the panel gone), no revive once the fight
// was cleared, and the revive or shop draw against the title data's probability.

#include "tests/screens/campaign/FightGame.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::FightGame;
using testing::HubGame;

class LosePopupTest : public ::testing::Test
{
protected:
    ~LosePopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    // Loses the current level by running out of time, up to the lose panel, with every draw
    // offering the revive.
    static bool LoseByTimeOut(FightGame& fight)
    {
        CatalogManager::Instance()->reviveButtonProbability = 100;
        if (!fight.StartFight(false))
            return false;
        fight.game().Read();
        FightGame::combat().SetTimerFight(0.0f);
        return fight.PlayUntilShown(fight.losePanel());
    }
};

TEST(LosePopupRules, TheReviveIsDrawnBelowTheProbability)
{
    EXPECT_FALSE(LosePopup::OffersRevive(0, 0));
    EXPECT_TRUE(LosePopup::OffersRevive(99, 100));
    EXPECT_TRUE(LosePopup::OffersRevive(49, 50));
    EXPECT_FALSE(LosePopup::OffersRevive(50, 50));
}

TEST_F(LosePopupTest, ARevivedFightResumesWithThirtySecondsAndThePanelGone)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    fight.game().run().services().mediation().SetRewardedVideoAvailable(true);
    ASSERT_TRUE(LoseByTimeOut(fight));
    LosePopup& panel = fight.losePanel();
    EXPECT_TRUE(HubGame::Shown(panel.m_reviveButton.Get()));
    EXPECT_FALSE(HubGame::Shown(panel.m_shopButton.Get()));
    EXPECT_FALSE(panel.m_statsPopup->allEntities.empty());
    fight.game().Read();

    ASSERT_TRUE(fight.game().player().ClickNode("Revive"));
    ASSERT_TRUE(fight.game().AdvanceUntil([&fight] { return fight.Shows(fight.fightPanel()); }));
    EXPECT_EQ(FightGame::combat().GetCombatState(), ACombatManager::CombatState::Fighting);
    EXPECT_NEAR(FightGame::combat().timerFight(), CombatManager::REVIVE_TIME_AFTER_TIME_OUT, 0.5f);
    EXPECT_FALSE(HubGame::Shown(&panel));
    EXPECT_TRUE(panel.m_statsPopup->allEntities.empty()) << "the hidden panel resets the statistics";
    EXPECT_TRUE(fight.fightPanel().m_pauseButton->isInteractable());
}

TEST_F(LosePopupTest, RetryGoesBackToTeamSetUpOnTheSameLevel)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(LoseByTimeOut(fight));
    fight.game().Read();
    ASSERT_TRUE(fight.game().player().ClickNode("LoseRetry"));
    EXPECT_EQ(fight.game().screens().preGameOpened, 2);
    EXPECT_EQ(fight.game().profile().currentLevel, 0);
    EXPECT_TRUE(FightGame::combat().GetEntities(true).empty());
    ASSERT_TRUE(fight.StartFight(false)) << "a second fight starts in the same run";
}

TEST_F(LosePopupTest, BackLeavesTheLostFightForTheHub)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(LoseByTimeOut(fight));
    fight.game().Read();
    fight.game().player().PressKey(KeyCode::Back);
    fight.game().player().AdvanceFrames(2);
    EXPECT_TRUE(fight.game().InHub());
    EXPECT_TRUE(FightGame::combat().GetEntities(true).empty());
    EXPECT_TRUE(fight.losePanel().m_statsPopup->allEntities.empty());
}

TEST_F(LosePopupTest, BackShowsAnInterstitialOnceOneMayBeShownAndTheHubUnderIt)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(LoseByTimeOut(fight));
    const LocalMediation& ads = fight.game().run().services().mediation();
    const std::size_t shownBefore = ads.shownPlacements().size();
    // An account of the third world, no wait between interstitials.
    fight.game().profile().currentWorld = 2;
    CatalogManager::Instance()->delayBetweenInterstitials = 0;
    fight.game().Read();
    fight.game().player().PressKey(KeyCode::Back);
    ASSERT_EQ(ads.shownPlacements().size(), shownBefore + 1);
    EXPECT_TRUE(fight.game().InHub());
    ASSERT_TRUE(fight.game().AdvanceUntil([&ads] { return ads.shown() == LocalMediation::ShownKind::None; }));
    fight.game().player().AdvanceFrames(2);
    EXPECT_FALSE(fight.game().ui().isProcessingPopupOpen());
    EXPECT_FLOAT_EQ(fight.timeScale(), 1.0f);
}

TEST_F(LosePopupTest, AClearedFightOffersTheShopAndNoRevive)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(LoseByTimeOut(fight));
    // What the shop opened over the panel does to the fight; back from it shows the panel again.
    GameManager::Instance()->SetGameState(GameManager::GameStatus::MainMenu);
    fight.game().ui().OpenPanel<GamePanel>();
    fight.game().ui().ReOpenPreviousPanel();
    ASSERT_TRUE(fight.Shows(fight.losePanel()));
    EXPECT_FALSE(HubGame::Shown(fight.losePanel().m_reviveButton.Get()));
    EXPECT_TRUE(HubGame::Shown(fight.losePanel().m_shopButton.Get()));
}

} // namespace
} // namespace ostrel
