// The quest popup on the real game against the backend stand-in: a battle quest counted by a
// started fight and claimed with its milestone (once), a claim the server refuses, the go buttons,
// the tabs resetting at midnight UTC, on Sunday and on the 1st on the injected UTC clock (which
// the stand-in follows), the reset countdowns, and a picture of the popup.
#include "screens/campaign/QuestPopup.h"

#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "framework/ApplicationManager.h"
#include "framework/UiTheme.h"
#include "screens/heroes/HeroesPanel.h"
#include "tests/screens/campaign/FightGame.h"
#include "tests/screens/campaign/QuestAndEarningGame.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel
{
namespace
{

using testing::FightGame;
using testing::HubGame;
using testing::QuestAndEarningGame;

// These three values index m_listTabBtn and are what s_tabIndex and ResetTime take, so they must
// keep the popup's own tab order.
constexpr int kDaily = 0;
constexpr int kWeekly = 1;
constexpr int kMonthly = 2;

class QuestPopupTest : public ::testing::Test
{
protected:
    // The shown tab is a static that outlives the popup. It is set before and after each test, so
    // a test that ends on the weekly or monthly tab does not decide which rows the next one reads.
    QuestPopupTest() { QuestPopup::s_tabIndex = kDaily; }
    ~QuestPopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
        QuestPopup::s_tabIndex = kDaily;
    }

    // Opened as the hub's quest button does.
    static bool OpenQuests(QuestAndEarningGame& game)
    {
        game.quests().Open({});
        game.game().Read();
        // True only when the quests are the active popup, so callers assert on it before they read
        // rows.
        return game.game().ui().activePopup() == &game.quests();
    }
    // ASSERT_TRUE needs a function returning void. When the tab button cannot be clicked it ends
    // this helper only, with the failure recorded, and the calling test goes on.
    static void ShowTab(QuestAndEarningGame& game, const char* tabButton)
    {
        ASSERT_TRUE(game.game().player().ClickNode(tabButton));
        game.game().Read();
    }
    // What team set-up's fight button reports for each battle started.
    static void CountBattles(QuestAndEarningGame& game, int count)
    {
        // The reports go out without waiting for each other; the wait below watches the mirror,
        // because the rows are drawn from the profile and not from these calls.
        for (int i = 0; i < count; ++i)
            BackendManager::IncreaseQuestCounter(static_cast<int>(QuestType::StartBattle), [](bool) {});
        // Counter 1 is the battle quest's. The total is compared with the count itself, not with
        // the rise since the call, so battles counted earlier help to meet it, and "at least"
        // allows for more than were asked for.
        game.game().AdvanceUntil([&game, count]
                                 { return game.game().profile().questCounters.at(1).total >= count; });
    }
    static std::string Progress(const QuestAndEarningGame& game, QuestType type)
    {
        const QuestElement* row = game.Row(type);
        // A missing row gives a text that matches no expected progress, so the check fails with a
        // readable value instead of reading through a null row.
        return row ? QuestAndEarningGame::TextOf(row->progressionText) : "no row";
    }
    static bool ClaimShown(const QuestAndEarningGame& game, QuestType type)
    {
        const QuestElement* row = game.Row(type);
        // Both conditions are needed: a claimed quest keeps its button on show but no longer
        // interactable, so visibility alone would still report it as claimable.
        return row && HubGame::Shown(row->validateQuestButton.Get()) &&
               row->validateQuestButton->isInteractable();
    }
};

// Follows one reward through its whole chain: battles make the daily quest claimable, its quest
// points make the first milestone claimable, and claiming that clears the badge. Each stage needs
// the one before it, hence the assertions between them.
TEST_F(QuestPopupTest, ABattleQuestCountedByAFightIsClaimedAndItsMilestoneOnce)
{
    FightGame fight;
    // The wrapper keeps only a pointer to the game, so the fight that owns the game is declared
    // first and destroyed last.
    QuestAndEarningGame game(fight.game());
    ASSERT_TRUE(game.EnterHub());
    ASSERT_TRUE(OpenQuests(game));
    const QuestReward battle = game.game().catalog().dailyQuestRewards.at(1);
    ASSERT_EQ(battle.type, QuestType::StartBattle);
    EXPECT_EQ(Progress(game, QuestType::StartBattle), "0/" + std::to_string(battle.objectiveCount));
    EXPECT_FALSE(ClaimShown(game, QuestType::StartBattle));

    // The go button leads to team set-up for the current level, and the fight started there counts.
    ASSERT_TRUE(game.game().player().ClickNode("GoToStartBattle"));
    ASSERT_TRUE(fight.WaitForTeamSetUp(1));
    EXPECT_FALSE(HubGame::Shown(&game.quests()));
    ASSERT_TRUE(fight.StartFight(true));
    // One fight need not fill the objective, so a full objective's worth of battles is reported
    // besides it. The row must then read exactly full, such as 3/3, however many were counted.
    CountBattles(game, battle.objectiveCount);
    game.game().ReopenHub();
    game.game().Read();
    EXPECT_TRUE(game.quests().HaveSomethingToCollect()) << "the hub's badge";

    // The badge follows the tab last shown.
    ASSERT_TRUE(OpenQuests(game));
    ShowTab(game, "WeeklyTab");
    EXPECT_FALSE(game.quests().HaveSomethingToCollect());
    // Back to the daily tab, because the row and milestone checks that follow read whichever tab
    // is shown.
    ShowTab(game, "DailyTab");
    EXPECT_TRUE(game.quests().HaveSomethingToCollect());
    EXPECT_EQ(Progress(game, QuestType::StartBattle),
              std::to_string(battle.objectiveCount) + "/" + std::to_string(battle.objectiveCount));
    ASSERT_TRUE(ClaimShown(game, QuestType::StartBattle));
    EXPECT_FALSE(HubGame::Shown(game.Row(QuestType::StartBattle)->gotoQuestButton.Get()));
    // Balances are taken just before the claim and compared by difference, so the test does not
    // depend on what a new account starts with.
    const int sc = game.Balance("SC");
    const int hc = game.Balance("HC");
    const int qp = game.Balance("QP");
    ASSERT_TRUE(game.game().player().ClickNode("ClaimStartBattle"));
    ASSERT_TRUE(game.WaitForAnswer());
    EXPECT_EQ(game.Balance("SC"), sc + battle.SCbase) << "the first world's level index earns the base";
    EXPECT_EQ(game.Balance("HC"), hc + battle.HC);
    EXPECT_EQ(game.Balance("QP"), qp + battle.QuestPoint);
    RewardClaimPopup& rewards = *game.quests().m_claimRewardPopup;
    EXPECT_TRUE(HubGame::Shown(&rewards));
    EXPECT_EQ(game.game().ui().activePopup(), &game.quests()) << "the reward list shows over the quests";
    EXPECT_EQ(rewards.rewardList().size(), 3u) << "SC, HC and QP";
    // The row keeps its claim button after the claim; only its interactable state changes, which
    // the next check reads.
    EXPECT_TRUE(HubGame::Shown(game.Row(QuestType::StartBattle)->validateQuestButton.Get()));
    EXPECT_FALSE(ClaimShown(game, QuestType::StartBattle)) << "claimed";
    rewards.Close();
    game.game().Read();

    // The claimed quest points reach the first milestone: it bounces with its badge until claimed.
    const QuestProgressionReward first = game.game().catalog().dailyQuestProgressionRewards.at(0);
    // A precondition on the catalog: were the first milestone to cost more than this quest's
    // points, a single claim could not make it claimable and the checks below would fail for the
    // wrong reason.
    ASSERT_LE(first.cost, battle.QuestPoint);
    // This reference is read again after the claim, so the test relies on the popup updating the
    // element in place.
    QuestProgressionElement& milestone = *game.quests().questProgressionElements().at(0);
    EXPECT_TRUE(milestone.claimable());
    EXPECT_TRUE(milestone.validateQuestButton->IsBouncing());
    // One quest's points must reach the first milestone only.
    EXPECT_FALSE(game.quests().questProgressionElements().at(1)->claimable());
    const int beforeMilestone = game.Balance("HC");
    ASSERT_TRUE(game.game().player().ClickNode("ClaimMilestone"));
    ASSERT_TRUE(game.WaitForAnswer());
    EXPECT_EQ(game.Balance("HC"), beforeMilestone + first.HC);
    EXPECT_EQ(game.game().profile().dailyQuestRewardClaimed, 1);
    EXPECT_FALSE(milestone.claimable());
    EXPECT_FALSE(milestone.validateQuestButton->IsBouncing());
    // With both the quest and the milestone claimed, nothing on the daily tab is left for the
    // badge.
    EXPECT_FALSE(game.quests().HaveSomethingToCollect());
    rewards.Close();
    game.game().Read();

    // A second tap is not taken: the milestone is claimed once.
    ASSERT_TRUE(game.game().player().ClickNode("ClaimMilestone"));
    game.game().Read();
    // The click itself lands, so what proves it was ignored is that no busy indicator opens and
    // that the balance and claimed count stay as they were.
    EXPECT_FALSE(game.game().ui().isProcessingPopupOpen());
    EXPECT_EQ(game.Balance("HC"), beforeMilestone + first.HC);
    EXPECT_EQ(game.game().profile().dailyQuestRewardClaimed, 1);
}

TEST_F(QuestPopupTest, AClaimTheServerRefusesLeavesTheRowNotClaimableWithNoRewardList)
{
    HubGame hub;
    QuestAndEarningGame game(hub);
    // The mirror believes the battles were fought; the server counted none.
    ASSERT_TRUE(game.EnterHub([](PlayerProfileManager& profile) { profile.questCounters.at(1).daily = 3; }));
    ASSERT_TRUE(OpenQuests(game));
    // The mirror's 3 battles meet the objective, so the popup offers the claim and the refusal has
    // to come from the server.
    ASSERT_TRUE(ClaimShown(game, QuestType::StartBattle));
    const int sc = game.Balance("SC");
    ASSERT_TRUE(game.game().player().ClickNode("ClaimStartBattle"));
    // The busy indicator shows that a request really went out; without this check, a claim dropped
    // by the popup itself would pass as a refusal.
    EXPECT_TRUE(game.game().ui().isProcessingPopupOpen());
    ASSERT_TRUE(game.WaitForAnswer());
    EXPECT_FALSE(ClaimShown(game, QuestType::StartBattle)) << "not offered again after the refusal";
    EXPECT_FALSE(HubGame::Shown(game.quests().m_claimRewardPopup.Get()));
    EXPECT_EQ(game.game().ui().activePopup(), &game.quests());
    EXPECT_EQ(game.Balance("SC"), sc);
    // Another tap sends nothing.
    game.game().player().ClickNode("ClaimStartBattle");
    game.game().Read();
    EXPECT_FALSE(game.game().ui().isProcessingPopupOpen());
}

TEST_F(QuestPopupTest, TheGoButtonsLeadToWhereEachQuestIsDone)
{
    {
        // The inner scope ends this game before the process state is cleared and the second game
        // is built.
        HubGame hub;
        QuestAndEarningGame game(hub);
        ASSERT_TRUE(game.EnterHub());
        ASSERT_TRUE(OpenQuests(game));
        // Only the video quest's go button is marked as leading to an ad.
        EXPECT_TRUE(game.Row(QuestType::WatchVideo)->gotoQuestButton->adsButton());
        EXPECT_FALSE(game.Row(QuestType::StartBattle)->gotoQuestButton->adsButton());
        // A watched video is counted by the scene's video wrapper; the row follows its answer.
        game.game().run().services().mediation().SetRewardedVideoAvailable(true);
        ASSERT_TRUE(game.game().player().ClickNode("GoToWatchVideo"));
        EXPECT_TRUE(
            game.game().AdvanceUntil([&game] { return Progress(game, QuestType::WatchVideo) == "1/2"; }));
        // The row can change before the busy indicator has closed, so the test waits for that too
        // before it clicks the next button.
        ASSERT_TRUE(game.WaitForAnswer());
        EXPECT_EQ(game.game().ui().activePopup(), &game.quests());

        ASSERT_TRUE(game.game().player().ClickNode("GoToCollectEarning"));
        game.game().Read();
        EXPECT_EQ(game.game().ui().activePopup(), &game.earnings());

        // The earnings popup became the active one, so the quests are opened again to reach the
        // next go button.
        ASSERT_TRUE(OpenQuests(game));
        ASSERT_TRUE(game.game().player().ClickNode("GoToLevelUpCharacter"));
        game.game().Read();
        EXPECT_EQ(game.game().ui().currentPanel(), &game.game().ui().GetPanel<HeroesPanel>());
        EXPECT_FALSE(HubGame::Shown(&game.quests()));
    }
    // The fixture's destructor runs only once, at the end of the test, so the state has to be
    // cleared by hand between the two games.
    HubGame::ForgetProcessState();
    {
        // With every world finished, a battle would load past the campaign: the hub shows instead.
        HubGame hub;
        QuestAndEarningGame game(hub);
        // Worlds count from 0, so a current world equal to their number is one past the last,
        // which is how a finished campaign looks.
        ASSERT_TRUE(game.EnterHub(
            [](PlayerProfileManager& profile)
            { profile.currentWorld = static_cast<int>(CatalogManager::Instance()->GetWorlds().size()); }));
        ASSERT_TRUE(OpenQuests(game));
        ASSERT_TRUE(game.game().player().ClickNode("GoToStartBattle"));
        game.game().Read();
        EXPECT_TRUE(game.game().InHub());
        // Being in the hub is not enough: the count shows that team set-up was not opened on the
        // way either.
        EXPECT_EQ(game.game().screens().preGameOpened, 0);
    }
}

TEST_F(QuestPopupTest, RowsFollowTheCampaignPositionAndATabWithoutQuestsHasNoButton)
{
    HubGame hub;
    QuestAndEarningGame game(hub);
    // World 2, level 0: level index 10, two reward steps of the title data's interval of 5.
    ASSERT_TRUE(game.EnterHub([](PlayerProfileManager& profile) { profile.currentWorld = 2; }));
    CatalogManager& catalog = *CatalogManager::Instance();
    // The expected reward below rests on this interval: level index 10 divided by 5 gives the 2
    // steps. Another interval in the title data would stop the test here rather than give a
    // puzzling amount.
    ASSERT_EQ(catalog.questReward_stepInterval, 5);
    // Emptied before the popup opens, so that opening it finds no monthly quests and hides that
    // tab's button.
    catalog.monthlyQuestRewards.clear();
    ASSERT_TRUE(OpenQuests(game));
    EXPECT_FALSE(HubGame::Shown(game.quests().m_listTabBtn[kMonthly].Get()));
    EXPECT_TRUE(HubGame::Shown(game.quests().m_listTabBtn[kWeekly].Get()));
    const QuestReward& battle = catalog.dailyQuestRewards.at(1);
    EXPECT_EQ(QuestAndEarningGame::TextOf(game.Row(QuestType::StartBattle)->scRewardText),
              std::to_string(battle.SCbase + 2 * battle.SCscale));
    // The objective's number has to be filled into the translated name, not left as a placeholder.
    EXPECT_EQ(game.Row(QuestType::StartBattle)->nameTranslation->GetObject().GetComponent<Text>()->text(),
              "Start 3 battles");
}

TEST_F(QuestPopupTest, TheTabsResetAtMidnightUtcOnSundayAndOnTheFirst)
{
    struct Case
    {
        const char* name;
        int year, month, day;
        // Whether the weekly and monthly tabs reset as well; the daily tab resets in every case.
        bool weekly, monthly;
    };
    // A minute before each midnight: 2027-01-15 is a Friday, 2027-01-16 a Saturday, 2027-01-31 a Sunday.
    const Case cases[] = {
        {"Friday to Saturday", 2027, 1, 15, false, false},
        {"Saturday to Sunday", 2027, 1, 16, true, false},
        {"the 31st to the 1st", 2027, 1, 31, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HubGame hub;
        QuestAndEarningGame game(hub);
        // Set before entering the hub, so the account checks in and counts its battle on the old
        // day. Midnight plus 86400 less 60 seconds is 23:59:00.
        hub.clock().Set(UtcMidnight(c.year, c.month, c.day) + 86400 - 60);
        ASSERT_TRUE(game.EnterHub());
        CountBattles(game, 1);
        ASSERT_TRUE(OpenQuests(game));
        const std::string weeklyBefore =
            "1/" + std::to_string(game.game().catalog().weeklyQuestRewards.at(1).objectiveCount);
        const std::string monthlyBefore =
            "1/" + std::to_string(game.game().catalog().monthlyQuestRewards.at(1).objectiveCount);
        EXPECT_EQ(Progress(game, QuestType::StartBattle), "1/3");

        // Two minutes on from 23:59:00 is 00:01:00 of the next day, just past the reset.
        hub.clock().Advance(120);
        ASSERT_TRUE(
            hub.AdvanceUntil([&game] { return game.game().profile().questCounters.at(1).daily == 0; }))
            << "the day's check-in resets the counters";
        game.game().Read();
        EXPECT_EQ(Progress(game, QuestType::StartBattle), "0/3") << "redrawn at the day change";
        ShowTab(game, "WeeklyTab");
        EXPECT_EQ(QuestPopup::s_tabIndex, kWeekly);
        // Dropping the first two characters, "1/", leaves the objective, so the expected text goes
        // from one counted battle to none with the same objective. In the last case the 31st is a
        // Sunday and the new day a Monday, so the week's count stays while the month's goes.
        EXPECT_EQ(Progress(game, QuestType::StartBattle),
                  c.weekly ? "0/" + weeklyBefore.substr(2) : weeklyBefore);
        ShowTab(game, "MonthlyTab");
        EXPECT_EQ(Progress(game, QuestType::StartBattle),
                  c.monthly ? "0/" + monthlyBefore.substr(2) : monthlyBefore);
    }
}

TEST_F(QuestPopupTest, TheCountdownReachesEachTabsNextReset)
{
    struct Case
    {
        const char* name;
        int tab;
        // Both times are in seconds UTC, and the difference between them is the countdown.
        std::uint32_t now;
        std::uint32_t reset;
        const char* shown;
    };
    // 2027-01-13 is a Wednesday.
    const std::uint32_t wednesday = UtcMidnight(2027, 1, 13);
    // The edges are the point here. Wednesday 18:00 to Sunday midnight is four days less 18 hours,
    // so 3 days 6 hours. A minute into a Sunday the target is the next Sunday, not the one just
    // begun. The monthly cases start from a 31st, and the December one must also carry into the
    // next year.
    const Case cases[] = {
        {"daily, half a minute to midnight", kDaily, wednesday + 86370, wednesday + 86400, "00.00:00:30"},
        {"weekly from Wednesday 18:00", kWeekly, wednesday + 18 * 3600, UtcMidnight(2027, 1, 17),
         "03.06:00:00"},
        {"weekly from a Sunday: a whole week", kWeekly, UtcMidnight(2027, 1, 17) + 60,
         UtcMidnight(2027, 1, 24), "06.23:59:00"},
        {"monthly from the 31st of January", kMonthly, UtcMidnight(2027, 1, 31), UtcMidnight(2027, 2, 1),
         "01.00:00:00"},
        {"monthly from the 31st of December", kMonthly, UtcMidnight(2027, 12, 31) + 3600,
         UtcMidnight(2028, 1, 1), "00.23:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestPopup::ResetTime(c.tab, c.now), c.reset);
        // Widening to a signed 64-bit value keeps the subtraction from wrapping around should a
        // reset ever fall before the present time.
        EXPECT_EQ(Culture::EnGb().FormatTimeSpan(c.reset - std::int64_t{c.now}, QuestPopup::kTimePattern),
                  c.shown);
    }
}

TEST_F(QuestPopupTest, TheQuestsPicture)
{
    std::string error;
    std::unique_ptr<HubGame> hub = HubGame::Pictured(error);
    // Without a renderer there is nothing to draw, so the test is skipped with the reason instead
    // of failing.
    if (!hub)
        GTEST_SKIP() << "no software renderer: " << error;
    QuestAndEarningGame game(*hub);
    ASSERT_TRUE(game.EnterHub());
    // Three battles meet the daily objective, so the claim button is in the picture.
    CountBattles(game, 3);
    ASSERT_TRUE(OpenQuests(game));
    const std::optional<Image> picture = hub->TakePicture("quests.png");
    ASSERT_TRUE(picture);
    // The first sample, offset from the node's centre, must hit the bare frame; it is the
    // reference that gives the two "not the frame's colour" checks below their meaning.
    EXPECT_TRUE(HubGame::Near(hub->ColourAt(*picture, "QuestFrame", {0.0f, -430.0f}), UiTheme::kPopupFrame));
    EXPECT_FALSE(HubGame::Near(hub->ColourAt(*picture, "ClaimStartBattle"), UiTheme::kPopupFrame))
        << "the finished quest's claim button shows";
    EXPECT_FALSE(HubGame::Near(hub->ColourAt(*picture, "QuestPointBar"), UiTheme::kPopupFrame));
}

} // namespace
} // namespace ostrel
