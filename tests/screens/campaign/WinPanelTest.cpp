// The win panel on the real game against the backend stand-in: a won fight reports the level,
// shows the granted rewards credited on the server and in the mirror, doubles them for a watched
// video, and its next button loads the next level into team set-up; after the last level of the
// last world it goes to the hub.

#include "framework/UiTheme.h"
#include "tests/screens/campaign/FightGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrel
{
namespace
{

using testing::FightGame;
using testing::HubGame;

class WinPanelTest : public ::testing::Test
{
protected:
    ~WinPanelTest() override
    {
        WinPanel::onLevelFinished.Remove(m_finishedToken);
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    // Wins the current level in auto-play, up to the level's answer.
    bool WinLevel(FightGame& fight)
    {
        if (!fight.StartFight(true) || !fight.PlayUntilShown(fight.winPanel()))
            return false;
        return fight.game().AdvanceUntil([&fight] { return fight.winPanel().answered(); });
    }
    void CountFinishedLevels()
    {
        m_finishedToken =
            WinPanel::onLevelFinished.Add([this](bool success) { finished.push_back(success); });
    }

    // The indicator's box in the middle of the darkened screen, one of its dots lit.
    static void ExpectBusyIndicatorShows(FightGame& fight)
    {
        const std::optional<Image> picture = fight.game().TakePicture("busy-indicator.png");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(
            HubGame::Near(fight.game().ColourAt(*picture, "Indicator", {0.0f, 35.0f}), UiTheme::kPopupFrame));
        int lit = 0;
        for (const char* dot : {"Dot0", "Dot1", "Dot2"})
            lit += HubGame::Near(fight.game().ColourAt(*picture, dot), UiTheme::kBarFill) ? 1 : 0;
        EXPECT_EQ(lit, 1);
    }

    std::vector<bool> finished;

private:
    EventToken m_finishedToken = 0;
};

TEST_F(WinPanelTest, AWonFightShowsItsCreditedRewardsAndNextLoadsTheNextLevel)
{
    std::unique_ptr<FightGame> pictured = FightGame::Pictured();
    ASSERT_TRUE(pictured);
    FightGame& fight = *pictured;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    CountFinishedLevels();
    const auto balances = fight.game().profile().currencies;
    ASSERT_TRUE(WinLevel(fight));

    WinPanel& panel = fight.winPanel();
    EXPECT_EQ(finished, std::vector<bool>{true});
    ASSERT_FALSE(panel.shownRewards().empty());
    EXPECT_EQ(panel.m_rewardsParent->children().size(), panel.shownRewards().size());
    for (const RewardInfo& reward : panel.shownRewards())
        if (reward.rewardType == RewardType::Currency)
        {
            const int before = balances.contains(reward.id) ? balances.at(reward.id) : 0;
            EXPECT_EQ(fight.game().profile().currencies.at(reward.id), before + reward.count) << reward.id;
        }
    EXPECT_EQ(fight.game().profile().currentLevel, 1);
    EXPECT_FALSE(panel.players().empty());
    // One portrait per hero of the squad, the others hidden.
    const auto portraitsShown =
        std::count_if(panel.m_portraits.begin(), panel.m_portraits.end(),
                      [](const Ref<UiImage>& image) { return HubGame::Shown(image.Get()); });
    EXPECT_EQ(static_cast<std::size_t>(portraitsShown),
              std::min(panel.players().size(), panel.m_portraits.size()));
    EXPECT_FALSE(panel.m_statsPopup->allEntities.empty());
    fight.game().Read();
    fight.game().TakePicture("win-panel.png");

    // A watched video doubles the rewards: the second grant's cards follow the first ones. The
    // doubling answers well after the video's quest count; the busy indicator stays up from the
    // video to the doubled cards, and the back key meanwhile loads no level.
    fight.game().run().services().mediation().SetRewardedVideoAvailable(true);
    fight.game().run().services().transport()->SetLatency(
        [](const BackendRequest& request) -> std::uint32_t
        { return request.argument.value("FunctionName", "") == "doubleLevelReward" ? 60 : 1; });
    const std::vector<RewardInfo> first = panel.shownRewards();
    ASSERT_TRUE(fight.game().player().ClickNode("Double"));
    ASSERT_TRUE(fight.game().AdvanceUntil([&fight] { return fight.game().ui().isProcessingPopupOpen(); }));
    int busyFrames = 0;
    for (; busyFrames < HubGame::kFrameLimit && HubGame::Shown(panel.m_doubleButton.Get()); ++busyFrames)
    {
        ASSERT_TRUE(fight.game().ui().isProcessingPopupOpen()) << "dropped after " << busyFrames << " frames";
        if (busyFrames == 10)
            ExpectBusyIndicatorShows(fight);
        if (busyFrames == 30)
            fight.game().player().PressKey(KeyCode::Back);
        else
            fight.game().player().AdvanceFrames(1);
    }
    EXPECT_GT(busyFrames, 60);
    EXPECT_TRUE(fight.Shows(panel));
    EXPECT_FALSE(fight.game().ui().isProcessingPopupOpen()) << "released with the doubled cards";
    ASSERT_EQ(panel.shownRewards().size(), 2 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), panel.shownRewards().begin()));
    fight.game().Read();

    ASSERT_TRUE(fight.game().player().ClickNode("Next"));
    ASSERT_TRUE(fight.WaitForTeamSetUp(2));
    EXPECT_TRUE(FightGame::combat().GetEntities(true).empty());
    EXPECT_FLOAT_EQ(fight.timeScale(), 1.0f);

    // Hidden, the panel lets go of the cleared fight's statistics.
    fight.game().ui().OpenPanel<GamePanel>();
    EXPECT_TRUE(panel.m_statsPopup->allEntities.empty());
    EXPECT_TRUE(panel.m_statsPopup->statDictionary.empty());

    // A second win in the same run: the fight starts again and the table holds only its fighters.
    fight.game().ReopenHub();
    ASSERT_TRUE(WinLevel(fight));
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_EQ(panel.m_statsPopup->allEntities.size(),
              panel.players().size() + FightGame::combat().GetEntities(false).size());
    EXPECT_EQ(fight.game().profile().currentLevel, 2);
}

TEST_F(WinPanelTest, AFailedDoublingIsNotOfferedAgainAndAddsNoCard)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(WinLevel(fight));
    WinPanel& panel = fight.winPanel();
    const std::size_t shown = panel.shownRewards().size();
    fight.game().run().services().mediation().SetRewardedVideoAvailable(true);
    fight.game().run().services().transport()->SetFailure(
        [](const BackendRequest& request) -> std::optional<BackendError>
        {
            if (request.argument.value("FunctionName", "") != "doubleLevelReward")
                return std::nullopt;
            return BackendError{BackendError::Code::Transport, "lost"};
        });
    fight.game().Read();
    ASSERT_TRUE(fight.game().player().ClickNode("Double"));
    ASSERT_TRUE(fight.game().AdvanceUntil([&panel] { return !HubGame::Shown(panel.m_doubleButton.Get()); }));
    fight.game().AdvanceUntil([&fight] { return !fight.game().ui().isProcessingPopupOpen(); });
    EXPECT_EQ(panel.shownRewards().size(), shown);
    EXPECT_FALSE(fight.game().ui().isProcessingPopupOpen());
    EXPECT_TRUE(panel.m_backButton->isInteractable());
}

TEST_F(WinPanelTest, AfterTheLastLevelOfTheLastWorldNextGoesToTheHub)
{
    FightGame fight;
    ASSERT_TRUE(fight.ReachTeamSetUp());
    ASSERT_TRUE(WinLevel(fight));
    // The answer of the campaign's last level.
    fight.game().profile().currentWorld = static_cast<int>(fight.game().catalog().GetWorlds().size());
    fight.game().profile().currentLevel = 0;
    const int setUps = fight.game().screens().preGameOpened;
    ASSERT_TRUE(fight.game().player().ClickNode("Next"));
    EXPECT_TRUE(fight.game().AdvanceUntil([&fight] { return fight.game().InHub(); }));
    EXPECT_EQ(fight.game().screens().preGameOpened, setUps);
}

} // namespace
} // namespace ostrel
