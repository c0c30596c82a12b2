// The fight panel on the real game against the backend stand-in: its cards and timer during a
// fight, the toggles' time scale, and the pause closed every way; its rules as tables.

#include "framework/UiTheme.h"
#include "tests/screens/campaign/FightGame.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::FightGame;
using testing::HubGame;

// The fixture is for the tests that run a whole game. The rule tables use plain TEST, since they
// call static functions only and leave no process state behind.
class GamePanelTest : public ::testing::Test
{
protected:
    ~GamePanelTest() override
    {
        // The game is a local of the test body, so it is gone before this destructor runs.
        // Forgetting the singletons any earlier would take them from a game that still saves as it
        // quits.
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    // From the hub into a fight of the first level, paused.
    static bool PauseAFight(FightGame& fight)
    {
        // The order matters: StartFight places the squad on the grid that the hub's start leads
        // to, and it returns false when no ally results.
        if (!fight.ReachTeamSetUp() || !fight.StartFight(false))
            return false;
        // The wait outlasts a button's cool-down, so the pause click is not swallowed.
        fight.game().Read();
        return fight.game().player().ClickNode("Pause");
    }
};

TEST(GamePanelRules, TheTimerShowsWholeMinutesAndSeconds)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 75.9 gives 01:15 and 59.99 stays at 00:59 instead of turning
    // into 01:00. A timer that has run below zero shows 00:00.
    for (const Case& c : {Case{90.0f, "01:30"}, Case{75.9f, "01:15"}, Case{59.99f, "00:59"},
                          Case{600.0f, "10:00"}, Case{0.4f, "00:00"}, Case{-3.0f, "00:00"}})
        EXPECT_EQ(GamePanel::TimerText(c.seconds), c.text) << c.seconds;
}

TEST(GamePanelRules, TheFocusLastsAtLeastASecondAndDoubleSpeedOnlyInAFight)
{
    EXPECT_FLOAT_EQ(GamePanel::FocusDuration(0.4f), 1.0f);
    EXPECT_FLOAT_EQ(GamePanel::FocusDuration(2.5f), 2.5f);
    using Status = GameManager::GameStatus;
    // Double speed needs both the flag and a running fight; with the flag on, EndGame still gives
    // 1.
    EXPECT_FLOAT_EQ(GamePanel::DefaultTimeScale(true, Status::InGame), 2.0f);
    EXPECT_FLOAT_EQ(GamePanel::DefaultTimeScale(false, Status::InGame), 1.0f);
    EXPECT_FLOAT_EQ(GamePanel::DefaultTimeScale(true, Status::EndGame), 1.0f);
    EXPECT_EQ(GamePanel::SpellNameTerm("Kops"), "HERO/KOPS_ACTIVE");
}

TEST(GamePanelRules, TheSpellFocusStandsOnTheCastersSideAndItsNameCrossesTheScreenAway)
{
    struct Case
    {
        CombatSide side;
        float mirror;
        float graphicsX;
        float nameFromX;
    };
    // Graphics 150 wide and a name 100 wide on a screen 540 wide.
    for (const Case& c :
         {Case{CombatSide::Player, 1.0f, -195.0f, -320.0f}, Case{CombatSide::Enemy, -1.0f, 195.0f, 320.0f}})
    {
        // Positions count from the screen's centre, whose edges lie at 270 either way. The
        // graphics stand flush inside the edge, 270 - 75 = 195, and the name starts just outside
        // it, 270 + 50 = 320, then ends at the mirrored point. The enemy's side flips the signs.
        const GamePanel::FocusLayout layout = GamePanel::LayoutFocus(c.side, 150.0f, 100.0f, 540.0f);
        EXPECT_FLOAT_EQ(layout.mirror, c.mirror);
        EXPECT_FLOAT_EQ(layout.graphicsX, c.graphicsX);
        EXPECT_FLOAT_EQ(layout.nameFromX, c.nameFromX);
        EXPECT_FLOAT_EQ(layout.nameToX, -c.nameFromX);
    }
}

TEST_F(GamePanelTest, AFightShowsACardPerHeroAndTheTimeLeft)
{
    std::unique_ptr<FightGame> pictured = FightGame::Pictured();
    ASSERT_TRUE(pictured);
    FightGame& fight = *pictured;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(fight.StartFight(false));
    GamePanel& panel = fight.fightPanel();
    EXPECT_EQ(GameManager::Instance()->gameState(), GameManager::GameStatus::InGame);
    ASSERT_EQ(panel.cards().size(), FightGame::combat().GetEntities(true).size());
    for (const Ref<CombatCharacterCard>& card : panel.cards())
        EXPECT_NE(card->heroicEntity(), nullptr);
    // StartFight advances no frames, so the full time still shows here.
    EXPECT_EQ(panel.m_timerText->text(), "01:30");

    // Six seconds at 60 frames a second take the combat from Waiting to Fighting. The text is then
    // compared with the live timer, so the test does not depend on how long the waiting lasted.
    fight.game().player().AdvanceFrames(60 * 6);
    EXPECT_EQ(FightGame::combat().GetCombatState(), ACombatManager::CombatState::Fighting);
    EXPECT_EQ(panel.m_timerText->text(), GamePanel::TimerText(FightGame::combat().timerFight()));
    EXPECT_LT(FightGame::combat().timerFight(), CombatManager::FIGHT_TIME);
    fight.game().TakePicture("fight-panel.png");

    // A cast of the hero's active spell, shorter than the focus's least: the focus runs a second
    // of real time with the game stopped, the class icon growing and the name crossing from the
    // left, the hero's side.
    auto* hero = dynamic_cast<AHeroicEntity*>(FightGame::combat().GetEntities(true).front().Get());
    ASSERT_NE(hero, nullptr);
    // The event is raised by hand without a real cast, so the test stops the game time itself.
    fight.game().engine().time().timeScale = 0.0f;
    CombatManager::onSpellFeedback.Invoke(*hero, 0.4f);
    ASSERT_TRUE(HubGame::Shown(panel.m_spellFocus.Get()));
    EXPECT_LT(panel.m_focusGraphics->anchoredPosition.x, 0.0f);
    const float nameStart = panel.m_spellName->GetObject().GetComponent<RectTransform>()->anchoredPosition.x;
    // Half the screen's width to the left is its edge, so the name's centre starts off screen.
    EXPECT_LT(nameStart, -0.5f * UiTheme::kScreenSize.x);
    EXPECT_EQ(panel.m_spellName->text(), panel.m_backgroundText->text());
    EXPECT_NE(panel.m_spellName->text(), GamePanel::SpellNameTerm(hero->id)) << "the term's words show";
    // The 0.4 seconds are raised to one, which is 60 frames, so 30 frames are the midpoint. The
    // name's path is symmetric about the centre, which puts it near 0.
    fight.game().player().AdvanceFrames(30);
    const float iconScale = panel.m_focusIcon->GetObject().transform().localScale.x;
    EXPECT_GT(iconScale, 0.5f);
    EXPECT_LT(iconScale, GamePanel::kFocusIconScale);
    EXPECT_NEAR(panel.m_spellName->GetObject().GetComponent<RectTransform>()->anchoredPosition.x, 0.0f, 60.0f)
        << "half way across";
    EXPECT_NEAR(panel.m_spellFocus->alpha(), 1.0f, 0.01f);
    fight.game().TakePicture("spell-focus.png");
    // 30 + 32 = 62 frames, just past the focus's second.
    fight.game().player().AdvanceFrames(32);
    EXPECT_FALSE(HubGame::Shown(panel.m_spellFocus.Get()));
    panel.SetDefaultTimeScale();

    // Double speed follows the toggle's click, once the flag holds its new value.
    const bool x2 = panel.m_x2Toggle->IsOn();
    // The flag is read before the click because its starting value is not assumed; the expected
    // speed is that of the opposite value.
    ASSERT_TRUE(fight.game().player().ClickNode("X2Toggle"));
    EXPECT_FLOAT_EQ(fight.timeScale(), x2 ? 1.0f : 2.0f);
}

TEST_F(GamePanelTest, EveryCloseOfThePauseResumesTheFight)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(fight.StartFight(false));
    fight.game().Read();
    const float running = fight.timeScale();

    // The resume button, the back key, and another popup shown over it.
    const std::function<void()> closes[] = {
        [&] { ASSERT_TRUE(fight.game().player().ClickNode("Resume")); },
        [&] { fight.game().player().PressKey(KeyCode::Back); },
        [&] { fight.game().ui().OpenInformationPopup("PAUSE_TITLE", "RESUME"); },
    };
    // The trace's number is the index in the list: 0 the resume button, 1 the back key, 2 the
    // other popup.
    for (std::size_t way = 0; way < std::size(closes); ++way)
    {
        SCOPED_TRACE(way);
        ASSERT_TRUE(fight.game().player().ClickNode("Pause"));
        ASSERT_TRUE(HubGame::Shown(&fight.pause()));
        EXPECT_FLOAT_EQ(fight.timeScale(), 0.0f);
        EXPECT_TRUE(GameManager::Instance()->gamePaused);
        EXPECT_FALSE(fight.fightPanel().m_pauseButton->isInteractable());
        // An ASSERT inside a lambda leaves only that lambda, so a failed resume click is recorded
        // and the checks below still run.
        closes[way]();
        fight.game().player().AdvanceFrames(2);
        EXPECT_FALSE(HubGame::Shown(&fight.pause()));
        EXPECT_FLOAT_EQ(fight.timeScale(), running);
        EXPECT_FALSE(GameManager::Instance()->gamePaused);
        EXPECT_TRUE(fight.fightPanel().m_pauseButton->isInteractable());
        // The information popup is still open after the last way. Closing it and waiting out the
        // cool-down lets any further way start with a clear pause button.
        fight.game().ui().CloseActivePopup(true);
        fight.game().Read();
    }
}

TEST_F(GamePanelTest, ThePausesRetryGoesBackToTeamSetUpOnTheSameLevel)
{
    FightGame fight;
    ASSERT_TRUE(PauseAFight(fight));
    ASSERT_TRUE(fight.game().player().ClickNode("PauseRetry"));
    // The first opening came from the hub's start button, the second from this retry.
    EXPECT_EQ(fight.game().screens().preGameOpened, 2);
    EXPECT_FLOAT_EQ(fight.timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::Instance()->gamePaused);
    // The old fight's allies must be gone, or the second StartFight could pass on leftovers, as it
    // only checks that the side is not empty.
    EXPECT_TRUE(FightGame::combat().GetEntities(true).empty());
    ASSERT_TRUE(fight.StartFight(false)) << "a second fight starts in the same run";
}

TEST_F(GamePanelTest, ThePausesMenuEndsTheFightInTheHub)
{
    FightGame fight;
    ASSERT_TRUE(PauseAFight(fight));
    ASSERT_TRUE(fight.game().player().ClickNode("PauseMenu"));
    EXPECT_TRUE(fight.game().InHub());
    EXPECT_FLOAT_EQ(fight.timeScale(), 1.0f);
    EXPECT_TRUE(FightGame::combat().GetEntities(true).empty());
    // End, not the Waiting that StartFight sets, marks a fight that was left for good.
    EXPECT_EQ(FightGame::combat().GetCombatState(), ACombatManager::CombatState::End);
}

} // namespace
} // namespace ostrel
