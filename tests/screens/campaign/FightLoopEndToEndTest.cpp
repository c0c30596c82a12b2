// The campaign played end to end on the real game against the backend stand-in, headless, with
// injected touches only on the real screens: the hub's start button, team set-up, its fight
// button, the fight in auto-play, the win panel and its next button into the next level's team
// set-up, across a lost fight's retry, world one's new hero, the way into world two and the
// feedback offer. The pictured run leaves one picture a step in fight-loop/ beside the test run.

#include "progression/GameDatas.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/RewardRules.h"
#include "screens/campaign/GiveFeedbackPopup.h"
#include "screens/campaign/LevelCounter.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "tests/screens/campaign/FightGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace ostrel
{
namespace
{

using testing::FightGame;
using testing::HubGame;

// A new account's game with the real team set-up behind the hub's start button and the
// tutorial already done on the server and in the mirror.
class FightLoop
{
public:
    explicit FightLoop(std::unique_ptr<HubGame> game) : m_fight(std::move(game)) {}

    HubGame& game() { return m_fight.game(); }
    FightGame& fight() { return m_fight; }
    PreGamePanel& setUp() const { return *m_setUp; }

    bool EnterHub()
    {
        HubGame& hub = game();
        if (!hub.ReachTouchToStart())
            return false;
        m_setUp = hub.engine().FindFirstOfType<PreGamePanel>(true);
        if (m_setUp == nullptr)
            return false;
        hub.hub().m_preGamePanel = Ref<APreGamePanel>(m_setUp, m_setUp);
        hub.run().services().transport()->SetFailure(
            [this](const BackendRequest& request) -> std::optional<BackendError>
            {
                if (!request.sessionTicket.empty())
                    m_ticket = request.sessionTicket;
                return std::nullopt;
            });
        bool written = false;
        BackendManager::UpdateUserData({{"tutoStepIndex", "999"}},
                                       [&written](bool success) { written = success; });
        hub.profile().tutoStepIndex = 999;
        return hub.AdvanceUntil([&written] { return written; }) && hub.TouchIntoHub();
    }

    bool InSetUp() const
    {
        const FXManager* fade = FXManager::Instance();
        return m_fight.Shows(*m_setUp) && !(fade && fade->isFading());
    }
    bool WaitForSetUp()
    {
        return game().AdvanceUntil([this] { return InSetUp(); }) && (game().Read(), true);
    }
    // The fight button, up to the fight running on the fight panel.
    bool Fight()
    {
        if (!game().player().ClickNode("FightButton"))
            return false;
        return game().AdvanceUntil(
            [this]
            {
                return m_fight.Shows(m_fight.fightPanel()) &&
                       FightGame::combat().GetCombatState() == ACombatManager::CombatState::Fighting;
            });
    }
    // Plays the running fight to the win panel's answer.
    bool Win()
    {
        return m_fight.PlayUntilShown(m_fight.winPanel()) &&
               game().AdvanceUntil([this] { return m_fight.winPanel().answered(); });
    }
    // The win panel's next button, up to team set-up on the next level.
    bool Next()
    {
        game().Read();
        return game().player().ClickNode("Next") && WaitForSetUp();
    }
    // The account's balances as the stand-in holds them.
    std::map<std::string, int> ServerBalances()
    {
        std::map<std::string, int> balances;
        bool answered = false;
        game().run().services().transport()->Send(
            {BackendRequestName::GetUserVirtualCurrency, nlohmann::json::object(), m_ticket},
            [&](const BackendAnswer& answer)
            {
                answered = true;
                if (answer.IsSuccess())
                    balances = answer.Result().at("VirtualCurrency").get<std::map<std::string, int>>();
            });
        game().AdvanceUntil([&answered] { return answered; });
        return balances;
    }
    static std::string AllyOn(std::size_t index)
    {
        const GridSpot* spot = GameManager::Instance()->grid->listAllyPos.at(index).Get();
        const CharacterPreview* figure = spot->isUsed() ? spot->characterPreview() : nullptr;
        return figure ? figure->GetCharacterID() : "";
    }
    static Vec2 SpotPoint(std::size_t index)
    {
        return GameManager::Instance()->mainCamera->WorldToScreen(
            Vec3(GameManager::Instance()->grid->listAllyPos.at(index)->position()));
    }

private:
    FightGame m_fight;
    PreGamePanel* m_setUp = nullptr;
    std::string m_ticket;
};

class FightLoopEndToEndTest : public ::testing::Test
{
protected:
    ~FightLoopEndToEndTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    // The step's picture in fight-loop/; it must show something and differ from the step before.
    void Picture(FightLoop& loop, const std::string& step)
    {
        std::filesystem::create_directories("fight-loop");
        loop.game().player().AdvanceFrames(2);
        std::optional<Image> picture = loop.game().TakePicture("fight-loop/" + step + ".png");
        ASSERT_TRUE(picture) << step;
        EXPECT_FALSE(Uniform(*picture)) << step;
        if (m_previous)
        {
            EXPECT_GT(DifferingShare(*m_previous, *picture), 0.05f) << step << " looks like the step before";
        }
        m_previous = std::move(picture);
    }

    static bool Uniform(const Image& picture)
    {
        const Color first = picture.GetPixel(0, 0);
        for (int y = 0; y < picture.height; y += 8)
            for (int x = 0; x < picture.width; x += 8)
                if (!HubGame::Near(picture.GetPixel(x, y), first))
                    return false;
        return true;
    }
    // The share of sampled pixels whose colour differs between the two pictures.
    static float DifferingShare(const Image& a, const Image& b)
    {
        int samples = 0;
        int differing = 0;
        for (int y = 0; y < a.height && y < b.height; y += 8)
            for (int x = 0; x < a.width && x < b.width; x += 8)
            {
                ++samples;
                differing += HubGame::Near(a.GetPixel(x, y), b.GetPixel(x, y)) ? 0 : 1;
            }
        return samples == 0 ? 0.0f : static_cast<float>(differing) / static_cast<float>(samples);
    }

private:
    std::optional<Image> m_previous;
};

TEST_F(FightLoopEndToEndTest, ANewAccountWinsItsFirstLevelFromTheHubIntoTheNextTeamSetUp)
{
    std::string error;
    std::unique_ptr<HubGame> pictured = HubGame::Pictured(error);
    ASSERT_TRUE(pictured) << error;
    FightLoop loop(std::move(pictured));
    ASSERT_TRUE(loop.EnterHub());
    loop.game().Read();
    Picture(loop, "1-hub");

    ASSERT_TRUE(loop.game().player().ClickNode("Start"));
    ASSERT_TRUE(loop.WaitForSetUp());
    const std::string starter = loop.game().profile().sortedUnlockedCharacterList.front().id;
    EXPECT_EQ(FightLoop::AllyOn(0), starter) << "a new account's hero stands on the first spot";
    // Tapped off the grid by its card, then dragged back onto a spot.
    ASSERT_TRUE(loop.game().player().ClickNode("BenchCard_" + starter));
    loop.game().Read();
    EXPECT_EQ(loop.setUp().m_allyCountText->text(), "0/5");
    EXPECT_FALSE(loop.setUp().m_fightButton->isInteractable());
    const std::optional<Vec2> card = Canvas::FindNodeInputPoint(loop.game().engine(), "BenchCard_" + starter);
    ASSERT_TRUE(card);
    loop.game().player().Drag(*card, FightLoop::SpotPoint(0), 20);
    loop.game().Read();
    EXPECT_EQ(FightLoop::AllyOn(0), starter);
    EXPECT_EQ(loop.setUp().m_allyCountText->text(), "1/5");
    Picture(loop, "2-set-up");

    const std::map<std::string, int> before = loop.ServerBalances();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(loop.Fight());
    if (!loop.fight().fightPanel().m_autoToggle->IsOn())
    {
        ASSERT_TRUE(loop.game().player().ClickNode("AutoToggle"));
    }
    loop.game().player().AdvanceFrames(60 * 3);
    Picture(loop, "3-fight");

    ASSERT_TRUE(loop.Win());
    WinPanel& win = loop.fight().winPanel();
    ASSERT_FALSE(win.shownRewards().empty());
    const std::map<std::string, int> after = loop.ServerBalances();
    for (const RewardInfo& reward : win.shownRewards())
        if (reward.rewardType == RewardType::Currency)
        {
            const int was = before.contains(reward.id) ? before.at(reward.id) : 0;
            EXPECT_EQ(after.at(reward.id), was + reward.count) << reward.id << " on the server";
            EXPECT_EQ(loop.game().profile().currencies.at(reward.id), after.at(reward.id)) << reward.id;
        }
    loop.game().Read();
    Picture(loop, "4-win");

    ASSERT_TRUE(loop.Next());
    EXPECT_EQ(loop.game().profile().currentWorld, 0);
    EXPECT_EQ(loop.game().profile().currentLevel, 1);
    EXPECT_EQ(FightLoop::AllyOn(0), starter);
    EXPECT_EQ(FightGame::combat().GetCombatState(), ACombatManager::CombatState::Waiting);
    Picture(loop, "5-next-set-up");
}

TEST_F(FightLoopEndToEndTest, WorldOneIsWonThroughALostFightAndItsNewHeroAndWorldTwoIsReached)
{
    FightLoop loop(std::make_unique<HubGame>());
    ASSERT_TRUE(loop.EnterHub());
    // The feedback offer comes with the third level's win.
    CatalogManager::Instance()->giveFeedBackPopupLevel = 3;
    GameDatas& datas = loop.game().run().services().datas();
    const PlayerProfileManager& profile = loop.game().profile();
    GiveFeedbackPopup& feedback = loop.game().ui().GetPopup<GiveFeedbackPopup>();
    WinPanel& win = loop.fight().winPanel();
    loop.game().Read();
    ASSERT_TRUE(loop.game().player().ClickNode("Start"));
    ASSERT_TRUE(loop.WaitForSetUp());

    // Auto-play and double speed chosen in the first fight hold in every later one.
    ASSERT_TRUE(loop.Fight());
    GamePanel& panel = loop.fight().fightPanel();
    for (AutoToggleButton* toggle : {panel.m_autoToggle.Get(), panel.m_x2Toggle.Get()})
        if (!toggle->IsOn())
        {
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode(toggle->GetObject().name()));
        }
    ASSERT_TRUE(datas.autoPlayCombat() && datas.x2Combat());
    ASSERT_TRUE(loop.Win());

    bool lost = false;
    std::string showcased;
    for (int won = 1; won <= RewardRules::kLevelsPerWorld; ++won)
    {
        SCOPED_TRACE("after win " + std::to_string(won));
        const int index = RewardRules::GlobalLevelIndex(profile.currentWorld, profile.currentLevel);
        if (won == 2)
        {
            // Two wins in a row: the statistics hold this fight's fighters only.
            EXPECT_EQ(win.m_statsPopup->allEntities.size(),
                      win.players().size() + FightGame::combat().GetEntities(false).size());
        }
        if (index == 3)
        {
            // Offered over the rewards, and again over the doubled ones.
            ASSERT_TRUE(HubGame::Shown(&feedback));
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode("NoFeedback"));
            loop.game().run().services().mediation().SetRewardedVideoAvailable(true);
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode("Double"));
            ASSERT_TRUE(
                loop.game().AdvanceUntil([&win] { return !HubGame::Shown(win.m_doubleButton.Get()); }));
            EXPECT_TRUE(HubGame::Shown(&feedback));
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode("NoFeedback"));
        }
        else
        {
            EXPECT_FALSE(HubGame::Shown(&feedback));
        }

        const std::string newHero = win.newCharacterUnlocked();
        loop.game().Read();
        ASSERT_TRUE(loop.game().player().ClickNode("Next"));
        if (!newHero.empty())
        {
            // The showcase opens over the next level's team set-up, and back returns there.
            CharacterShowcasePanel& showcase = loop.game().ui().GetPanel<CharacterShowcasePanel>();
            ASSERT_TRUE(loop.game().AdvanceUntil([&] { return loop.fight().Shows(showcase); }));
            EXPECT_EQ(showcase.idCharacter(), newHero);
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode("Back"));
            showcased = newHero;
        }
        ASSERT_TRUE(loop.WaitForSetUp());
        if (profile.currentWorld > 0)
            break;
        ASSERT_TRUE(loop.Fight());
        EXPECT_TRUE(panel.m_autoToggle->IsOn());
        EXPECT_FLOAT_EQ(loop.fight().timeScale(), 2.0f);
        if (won == 2)
        {
            // Lost by time-out, then retried from team set-up on the same level.
            lost = true;
            CatalogManager::Instance()->reviveButtonProbability = 0;
            FightGame::combat().SetTimerFight(0.0f);
            ASSERT_TRUE(loop.fight().PlayUntilShown(loop.fight().losePanel()));
            loop.game().Read();
            ASSERT_TRUE(loop.game().player().ClickNode("LoseRetry"));
            ASSERT_TRUE(loop.WaitForSetUp());
            EXPECT_EQ(RewardRules::GlobalLevelIndex(profile.currentWorld, profile.currentLevel), index);
            ASSERT_TRUE(loop.Fight());
        }
        ASSERT_TRUE(loop.Win());
    }
    EXPECT_TRUE(lost);
    ASSERT_EQ(profile.currentWorld, 1);
    EXPECT_EQ(profile.currentLevel, 0);
    EXPECT_FALSE(showcased.empty()) << "world one grants a hero";
    EXPECT_TRUE(std::any_of(profile.sortedUnlockedCharacterList.begin(),
                            profile.sortedUnlockedCharacterList.end(),
                            [&showcased](const auto& hero) { return hero.id == showcased; }));

    // Back from team set-up: the hub shows world two.
    ASSERT_TRUE(loop.game().player().ClickNode("Back"));
    ASSERT_TRUE(loop.game().AdvanceUntil([&] { return loop.game().InHub(); }));
    EXPECT_EQ(loop.game().hub().m_levelCounter->m_levelTextList.at(0)->text(),
              std::to_string(RewardRules::kLevelsPerWorld + 1));
    EXPECT_TRUE(HubGame::Shown(loop.game().hub().m_startButton.Get()));
}

} // namespace
} // namespace ostrel
