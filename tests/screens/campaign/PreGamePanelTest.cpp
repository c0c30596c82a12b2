// Team set-up on the real game against the backend stand-in, played with injected touches: from
// the hub's start button to the level's enemies on the grid, the bench's order, a saved formation
// put back, heroes placed by drag and tap up to the squad's maximum, the fight started by the
// fight button with the formation written, back to the hub, and a second fight in one run.
#include "screens/campaign/PreGamePanel.h"
#include "combat/CombatManager.h"
#include "engine/render/Camera.h"
#include "framework/FXManager.h"
#include "services/backend/ABackendTransport.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::HubGame;

// The starter hero Kops (Warrior, rare, level 1) with these heroes given to the account's mirror.
struct OwnedHero
{
    const char* id;
    int level;
};
constexpr OwnedHero kMoreHeroes[] = {{"Neit", 30},  {"Brutos", 20}, {"Izael", 30},
                                     {"Zhang", 20}, {"Lyra", 1},    {"Psilo", 30}};

// The fight panel, noting what the fight had become when it opened.
struct FightPanelStandIn final : AGamePanel
{
    void OpenAndInit() override
    {
        ++opened;
        combatAtOpening = CombatManager::Instance()->GetCombatState();
    }
    int opened = 0;
    ACombatManager::CombatState combatAtOpening = ACombatManager::CombatState::Waiting;
};

class PreGamePanelTest : public ::testing::Test
{
protected:
    ~PreGamePanelTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    // Into the hub with the real team set-up behind its start button, the extra heroes in the
    // mirror and `formation` as the saved formation when it is not empty; every request the game
    // sends is recorded.
    bool EnterHub(HubGame& game, std::vector<std::string> formation = {})
    {
        if (!game.ReachTouchToStart())
            return false;
        PlayerProfileManager& profile = game.profile();
        for (const OwnedHero& hero : kMoreHeroes)
            profile.AddCharacter(std::string("char-") + hero.id,
                                 {{"characterType", {hero.id}}, {"lvl", {std::to_string(hero.level)}}});
        if (!formation.empty())
            profile.campaignGrid = std::move(formation);
        preGame = game.engine().FindFirstOfType<PreGamePanel>(true);
        if (!preGame)
            return false;
        game.hub().m_preGamePanel = Ref<APreGamePanel>(preGame, preGame);
        game.run().services().transport()->SetFailure(
            [this](const BackendRequest& request) -> std::optional<BackendError>
            {
                requests.push_back(request);
                return std::nullopt;
            });
        return game.TouchIntoHub();
    }

    // The hub's start button, then the wait for team set-up over the loaded level.
    bool StartLevel(HubGame& game)
    {
        game.Read();
        return game.player().ClickNode("Start") && WaitForSetUp(game);
    }
    bool WaitForSetUp(HubGame& game)
    {
        return game.AdvanceUntil([&] { return InSetUp(game) && !FadeRunning(); }) && (game.Read(), true);
    }
    bool InSetUp(HubGame& game) const
    {
        return game.ui().currentPanel() == preGame && HubGame::Shown(preGame);
    }
    static bool FadeRunning()
    {
        const FXManager* fade = FXManager::Instance();
        return fade && fade->m_fadeImg && fade->m_fadeImg->color.a > 0.01f;
    }

    static Grid& TheGrid() { return *GameManager::Instance()->grid; }
    // The hero standing on ally spot `index`, "" when free.
    static std::string AllyOn(std::size_t index)
    {
        const GridSpot* spot = TheGrid().listAllyPos.at(index).Get();
        const CharacterPreview* figure = spot->isUsed() ? spot->characterPreview() : nullptr;
        return figure ? figure->GetCharacterID() : "";
    }
    static int UsedEnemySpots()
    {
        const auto& spots = TheGrid().listEnemyPos;
        return static_cast<int>(std::count_if(
            spots.begin(), spots.end(), [](const Ref<GridSpot>& spot) { return spot && spot->isUsed(); }));
    }
    std::vector<std::string> BenchOrder() const
    {
        std::vector<std::string> order;
        for (const Ref<BenchCharacterCard>& card : preGame->benchCards())
            order.push_back(card->GetCharacterID());
        std::sort(order.begin(), order.end(),
                  [this](const std::string& a, const std::string& b) { return SiblingOf(a) < SiblingOf(b); });
        return order;
    }
    std::size_t SiblingOf(const std::string& hero) const
    {
        for (const Ref<BenchCharacterCard>& card : preGame->benchCards())
            if (card->GetCharacterID() == hero)
                return card->GetObject().GetSiblingIndex();
        return 0;
    }
    BenchCharacterCard& Card(const std::string& hero) const
    {
        for (const Ref<BenchCharacterCard>& card : preGame->benchCards())
            if (card->GetCharacterID() == hero)
                return *card;
        throw std::runtime_error("no card of " + hero);
    }
    static Vec2 SpotPoint(std::size_t index)
    {
        return GameManager::Instance()->mainCamera->WorldToScreen(
            Vec3(TheGrid().listAllyPos.at(index)->position()));
    }

    // The formations the game wrote to the stand-in, oldest first.
    std::vector<nlohmann::json> WrittenFormations() const
    {
        std::vector<nlohmann::json> written;
        for (const BackendRequest& request : requests)
        {
            if (request.name != BackendRequestName::UpdateUserData)
                continue;
            const nlohmann::json& data =
                request.argument.contains("Data") ? request.argument["Data"] : request.argument;
            if (data.contains(PreGamePanel::kCampaignGridKey))
                written.push_back(
                    nlohmann::json::parse(data[PreGamePanel::kCampaignGridKey].get<std::string>()));
        }
        return written;
    }
    // The place of the first request of `name` (a server function's name for those) among those
    // sent, or the count of requests when none was.
    std::size_t RequestIndex(const std::string& name) const
    {
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (requests[i].name == name || requests[i].argument.value("FunctionName", "") == name)
                return i;
        return requests.size();
    }
    static std::vector<std::string> Formation(std::vector<std::pair<std::size_t, std::string>> placed)
    {
        std::vector<std::string> formation(PreGamePanel::kFormationSize);
        for (auto& [spot, hero] : placed)
            formation.at(spot) = hero;
        return formation;
    }

    PreGamePanel* preGame = nullptr;
    std::vector<BackendRequest> requests;
};

TEST_F(PreGamePanelTest, TheStartButtonOpensTeamSetUpOverTheLevelsEnemiesWithTheBenchInLevelThenRarityOrder)
{
    HubGame game;
    ASSERT_TRUE(EnterHub(game));
    ASSERT_TRUE(StartLevel(game));

    EXPECT_EQ(GameManager::Instance()->gameState(), GameManager::GameStatus::PreGame);
    EXPECT_TRUE(TheGrid().GetObject().activeInHierarchy());
    EXPECT_GT(UsedEnemySpots(), 0);
    EXPECT_EQ(UsedEnemySpots(), TheGrid().numEnemy);
    EXPECT_NE(preGame->m_enemyStrengthText->text(), "0");
    EXPECT_EQ(CombatManager::Instance()->GetCombatState(), ACombatManager::CombatState::Waiting);

    // Level 30 before 20 before 1 whatever the rarity; at one level the epic before the rare, the
    // legendary before the rare; equal ranks keep the account's order.
    EXPECT_EQ(BenchOrder(),
              (std::vector<std::string>{"Izael", "Psilo", "Neit", "Zhang", "Brutos", "Kops", "Lyra"}));
    for (const Ref<BenchCharacterCard>& card : preGame->benchCards())
        EXPECT_TRUE(HubGame::Shown(card.Get())) << card->GetCharacterID();
}

TEST_F(PreGamePanelTest, TheSavedFormationStandsOnItsSpotsAndAnUnownedHeroIsLeftOutAndWrittenBackEmpty)
{
    HubGame game;
    ASSERT_TRUE(EnterHub(game, Formation({{1, "Izael"}, {3, "Kops"}, {6, "Yola"}})));
    ASSERT_TRUE(StartLevel(game));

    EXPECT_EQ(AllyOn(1), "Izael");
    EXPECT_EQ(AllyOn(3), "Kops");
    EXPECT_EQ(AllyOn(6), "");
    EXPECT_EQ(TheGrid().numAlly(), 2);
    EXPECT_EQ(preGame->m_allyCountText->text(), "2/5");
    EXPECT_EQ(Card("Izael").draggingState(), BenchCharacterCard::DraggingState::Disabled);
    EXPECT_EQ(Card("Neit").draggingState(), BenchCharacterCard::DraggingState::Enabled);
    EXPECT_NE(preGame->m_allyStrengthText->text(), "0");
    EXPECT_TRUE(preGame->m_fightButton->isInteractable());

    // A tap on a placed hero's card takes the hero back, and back saves what stands on the grid.
    ASSERT_TRUE(game.player().ClickNode("BenchCard_Izael"));
    game.Read();
    EXPECT_EQ(AllyOn(1), "");
    EXPECT_EQ(preGame->m_allyCountText->text(), "1/5");
    ASSERT_TRUE(game.player().ClickNode("Back"));
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.InHub() && !FadeRunning(); }));
    EXPECT_EQ(game.ui().rootPanel(), &game.hub());
    EXPECT_EQ(game.ui().previousPanels().Count(), 0u);
    const std::vector<nlohmann::json> written = WrittenFormations();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), nlohmann::json(Formation({{3, "Kops"}})));
    EXPECT_EQ(game.profile().campaignGrid, Formation({{3, "Kops"}}));
}

TEST_F(PreGamePanelTest, HeroesArePlacedByDragAndTapUpToTheSquadsMaximumAndTheFilterHidesOtherClasses)
{
    HubGame game;
    ASSERT_TRUE(EnterHub(game, Formation({{0, "Kops"}})));
    ASSERT_TRUE(StartLevel(game));
    const Vec3 startingHsv{preGame->m_heroCountImage->hueShift, preGame->m_heroCountImage->saturation,
                           preGame->m_heroCountImage->value};

    const std::optional<Vec2> card = Canvas::FindNodeInputPoint(game.engine(), "BenchCard_Izael");
    ASSERT_TRUE(card);
    game.player().Drag(*card, SpotPoint(4), 20);
    game.Read();
    // A card dropped anywhere puts its hero on the first free spot; the grid then moves it.
    EXPECT_EQ(AllyOn(1), "Izael");
    game.player().Drag(SpotPoint(1), SpotPoint(4), 20);
    game.Read();
    EXPECT_EQ(AllyOn(1), "");
    EXPECT_EQ(AllyOn(4), "Izael");
    for (const char* hero : {"Psilo", "Neit", "Zhang"})
    {
        ASSERT_TRUE(game.player().ClickNode(std::string("BenchCard_") + hero)) << hero;
        game.Read();
    }
    EXPECT_EQ(TheGrid().numAlly(), 5);
    EXPECT_EQ(preGame->m_allyCountText->text(), "5/5");
    EXPECT_EQ(preGame->m_heroCountImage->hueShift, preGame->m_hsvWhenHeroIsFull.x);
    // A sixth hero finds no room.
    ASSERT_TRUE(game.player().ClickNode("BenchCard_Brutos"));
    game.Read();
    EXPECT_EQ(TheGrid().numAlly(), 5);
    EXPECT_EQ(Card("Brutos").draggingState(), BenchCharacterCard::DraggingState::Enabled);
    ASSERT_TRUE(game.player().ClickNode("BenchCard_Zhang"));
    game.Read();
    EXPECT_EQ(preGame->m_allyCountText->text(), "4/5");
    EXPECT_EQ(preGame->m_heroCountImage->hueShift, startingHsv.x);

    // Rangers only: the placed Izael's card goes too; All brings every card back.
    ASSERT_TRUE(game.player().ClickNode("Filter_RANGER"));
    game.Read();
    for (const Ref<BenchCharacterCard>& shown : preGame->benchCards())
    {
        const std::string& id = shown->GetCharacterID();
        EXPECT_EQ(HubGame::Shown(shown.Get()), id == "Izael" || id == "Neit") << id;
    }
    EXPECT_FALSE(preGame->m_filterButtonList.at(2)->isInteractable());
    ASSERT_TRUE(game.player().ClickNode("FilterAll"));
    game.Read();
    for (const Ref<BenchCharacterCard>& shown : preGame->benchCards())
        EXPECT_TRUE(HubGame::Shown(shown.Get())) << shown->GetCharacterID();
}

TEST_F(PreGamePanelTest, AHeroGrantedDuringTeamSetUpJoinsTheBenchAndThePlacedHeroesStay)
{
    HubGame game;
    ASSERT_TRUE(EnterHub(game, Formation({{0, "Kops"}, {2, "Neit"}})));
    ASSERT_TRUE(StartLevel(game));

    game.profile().AddCharacter("char-Yola", {{"characterType", {"Yola"}}, {"lvl", {"25"}}});
    game.profile().UpdateCharacterLists();
    game.Read();
    EXPECT_EQ(BenchOrder(), (std::vector<std::string>{"Izael", "Psilo", "Neit", "Yola", "Zhang", "Brutos",
                                                      "Kops", "Lyra"}));
    EXPECT_EQ(AllyOn(0), "Kops");
    EXPECT_EQ(AllyOn(2), "Neit");
    EXPECT_EQ(TheGrid().numAlly(), 2);
    EXPECT_EQ(Card("Neit").draggingState(), BenchCharacterCard::DraggingState::Disabled);
    EXPECT_EQ(Card("Yola").draggingState(), BenchCharacterCard::DraggingState::Enabled);
}

TEST_F(PreGamePanelTest, TheFightButtonWritesTheFormationAndStartsTheFightAndASecondFightOfTheRunStartsToo)
{
    HubGame game;
    ASSERT_TRUE(EnterHub(game, Formation({{0, "Kops"}})));
    ASSERT_TRUE(StartLevel(game));
    requests.clear();
    CombatManager& combat = *CombatManager::Instance();
    FightPanelStandIn fightPanel;
    preGame->m_gamePanel = Ref<AGamePanel>(preGame, &fightPanel);

    ASSERT_TRUE(game.player().ClickNode("FightButton"));
    ASSERT_TRUE(
        game.AdvanceUntil([&] { return combat.GetCombatState() == ACombatManager::CombatState::Fighting; }));
    // The combat manager set the fight up before the fight panel opened; the formation is written
    // before the battle is counted.
    ASSERT_EQ(fightPanel.opened, 1);
    EXPECT_NE(fightPanel.combatAtOpening, ACombatManager::CombatState::Waiting);
    EXPECT_FALSE(combat.GetEntities(false).empty());
    const std::size_t counted = RequestIndex("increaseQuestCounter");
    ASSERT_LT(counted, requests.size());
    EXPECT_EQ(requests[counted].argument["FunctionParameter"]["questIndex"], PreGamePanel::kStartBattleQuest);
    EXPECT_LT(RequestIndex(BackendRequestName::UpdateUserData), counted);
    const std::vector<nlohmann::json> written = WrittenFormations();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front(), nlohmann::json(Formation({{0, "Kops"}})));
    EXPECT_EQ(written.front().size(), PreGamePanel::kFormationSize);
    EXPECT_FALSE(preGame->CanClick());
    ASSERT_FALSE(combat.GetEntities(true).empty());
    EXPECT_EQ(combat.GetEntities(true).front()->id, "Kops");

    // The fight lost, the level is loaded again into team set-up, as a retry does.
    combat.CombatEnd(false);
    combat.ClearAllEntity();
    GameManager::Instance()->LoadLevel(game.profile().currentLevel);
    ASSERT_TRUE(WaitForSetUp(game));
    EXPECT_EQ(combat.GetCombatState(), ACombatManager::CombatState::Waiting);
    EXPECT_EQ(AllyOn(0), "Kops");
    ASSERT_TRUE(game.player().ClickNode("FightButton"));
    EXPECT_TRUE(
        game.AdvanceUntil([&] { return combat.GetCombatState() == ACombatManager::CombatState::Fighting; }));
}

TEST_F(PreGamePanelTest, TeamSetUpPicture)
{
    std::string error;
    std::unique_ptr<HubGame> game = HubGame::Pictured(error);
    if (!game)
        GTEST_SKIP() << error;
    ASSERT_TRUE(EnterHub(*game, Formation({{0, "Kops"}, {2, "Izael"}})));
    ASSERT_TRUE(StartLevel(*game));
    game->player().AdvanceFrames(30);
    const std::optional<Image> picture = game->TakePicture("team-setup.png");
    ASSERT_TRUE(picture);
    // The bench stands below the lowest ally spot.
    const float benchTop = 960.0f - 190.0f;
    for (const Ref<GridSpot>& spot : TheGrid().listAllyPos)
        EXPECT_LT(GameManager::Instance()->mainCamera->WorldToScreen(Vec3(spot->position())).y, benchTop);
}

} // namespace
} // namespace ostrel
