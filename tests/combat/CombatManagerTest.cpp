#include "CombatFixture.h"

#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"
#include "combat/MonsterEntity.h"
#include "engine/core/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

#include <limits>

#include <set>

namespace ostrel::testing
{
namespace
{

// Heroes and monsters without spells, straight onto their spots.
class PlainSpawner final : public AFightSpawner
{
public:
    Kind KindOf(std::string_view id) const override
    {
        return id.starts_with("Monster") ? Kind::Monster : (id.empty() ? Kind::None : Kind::Hero);
    }
    ASensibleEntity* Spawn(std::string_view id, Object& parent, Vec3 feet, ACombatManager& manager) override
    {
        Object* object = manager.GetEngine().CreateObject(std::string(id), &parent);
        object->transform().SetPosition(feet);
        if (KindOf(id) == Kind::Monster)
            return object->AddComponent<MonsterEntity>(manager.fight(), manager);
        return object->AddComponent<AHeroicEntity>(manager.fight(), manager);
    }
    AEntity* SpawnSummon(std::string_view, Object&, Vec3, ACombatManager&) override { return nullptr; }
    Object* SpawnFocusModel(const AHeroicEntity& hero, Object& parent) override
    {
        return parent.engine().CreateObject("model of " + hero.id, &parent);
    }
};

class Roster final : public AFightRoster
{
public:
    std::optional<HeroRecord> GetCharacterData(std::string_view id) const override
    {
        if (!owned.contains(std::string(id)))
            return std::nullopt;
        return HeroRecord{5, 0};
    }
    CatalogItem GetCompiledItemForCharacter(std::string_view) const override { return {}; }
    std::set<std::string> owned{"Kops", "Brutos"};
};

class GameFlow final : public ACombatGameFlow
{
public:
    void LevelWon(const EntityList&, const EntityList&) override { results.push_back("won"); }
    void LevelFailed(const EntityList&, const EntityList&) override { results.push_back("failed"); }
    void StopCombatTheme(float) override { ++musicStops; }
    void SetInGame() override {}
    bool gamePaused() const override { return false; }
    bool inGame() const override { return true; }
    bool x2Combat() const override { return doubleSpeed; }
    bool freezeTimeSpellFeedback() const override { return focusModel; }

    std::vector<std::string> results;
    int musicStops = 0;
    bool doubleSpeed = false;
    bool focusModel = true;
};

class CombatManagerTest : public ::testing::Test
{
protected:
    CombatManagerTest()
    {
        for (const char* id : {"Kops", "Brutos", "MonsterSlime"})
        {
            CatalogCharacter record;
            record.id = id;
            record.baseHealth = 100;
            record.attackSpeed = 0.0f; // nobody swings: the tests decide who dies
            catalog.records[id] = record;
        }
        fight.catalog = &catalog;
        grid.Place(FormationSpot::SpotType::Ally, 2, {"Kops", 1});
        grid.Place(FormationSpot::SpotType::Ally, 0, {"Brutos", 1});
        grid.Place(FormationSpot::SpotType::Enemy, 1, {"MonsterSlime", 3});
        grid.Place(FormationSpot::SpotType::Enemy, 4, {"MonsterSlime", 4});
        CombatManager::Ports ports{&grid, &spawner, &roster, &flow, nullptr, nullptr};
        manager = engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, ports);
    }

    void StartFight()
    {
        // The plain heroes have no passive, which their set-up reports.
        LogCapture quiet;
        manager->SetCombatState(ACombatManager::CombatState::Waiting);
        manager->SetUpCombaInfos();
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    static void Kill(const EntityList& side)
    {
        for (const auto& entity : EntityList(side))
            entity->SetCurrentEntityState(EntityState::Dead);
    }

    static ALivingEntity::EntityStateMachine StateOf(const Ref<ASensibleEntity>& entity)
    {
        return dynamic_cast<ALivingEntity&>(*entity).CurrentStateMachine();
    }

    FakeCatalog catalog;
    PlainSpawner spawner;
    Roster roster;
    GameFlow flow;
    StandInFormationGrid grid;
    FightContext fight{7};
    Engine engine;
    CombatManager* manager = nullptr;
};

TEST_F(CombatManagerTest, SetUpPlacesTheUsedSpotsInGridOrderOnlyWhileWaiting)
{
    manager->SetUpCombaInfos();
    EXPECT_TRUE(manager->playerEntities.empty()) << "a fight button outside Waiting does nothing";

    StartFight();
    // The side lists are re-ordered by target searches; the combat infos keep the spawn order.
    ASSERT_EQ(manager->playerEntities.size(), 2u);
    const auto& heroes = manager->m_playerEntityCombatInfos;
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].entity->id, "Brutos");
    EXPECT_EQ(heroes[1].entity->id, "Kops");
    EXPECT_EQ(heroes[0].entity->level, 5) << "the account's level, not the preview's";
    EXPECT_EQ(heroes[1].startingPosition.x, grid.allySpots()[2].position.x);
    ASSERT_EQ(manager->enemyEntities.size(), 2u);
    EXPECT_EQ(manager->m_enemyEntityCombatInfos[1].entity->level, 4);
    EXPECT_EQ(manager->m_stencilRef, 9);
    EXPECT_TRUE(grid.hidden);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
    EXPECT_GT(manager->hpData.totalHp, 0.0f);
    EXPECT_EQ(manager->hpData.hpNotchValue, HpData::FindHpNotchValue(manager->hpData.averageHp, 5.0f));

    manager->SetUpCombaInfos();
    EXPECT_EQ(manager->playerEntities.size(), 2u) << "a second fight button in the same fight does nothing";
}

TEST_F(CombatManagerTest, AHeroTheAccountDoesNotOwnStaysOut)
{
    roster.owned.erase("Kops");
    LogCapture log;
    StartFight();
    ASSERT_EQ(manager->playerEntities.size(), 1u);
    EXPECT_EQ(manager->playerEntities[0]->id, "Brutos");
}

TEST_F(CombatManagerTest, TimerEventsFollowTheWholeSecondLeft)
{
    int secondChanges = 0;
    std::vector<float> updates;
    manager->onTimerSecondChange.Add([&](const PassiveCallback&) { ++secondChanges; });
    const auto token = CombatManager::onTimerUpdate.Add([&](float left) { updates.push_back(left); });

    struct Step
    {
        float from, to;
        int secondChanges;
        std::size_t updates;
    };
    for (const Step& step : {Step{89.5f, 89.2f, 0, 1}, Step{89.01f, 88.99f, 1, 1}, Step{50.0f, 50.0f, 0, 0}})
    {
        secondChanges = 0;
        updates.clear();
        manager->m_timerFight = step.from;
        manager->SetTimerFight(step.to);
        EXPECT_EQ(secondChanges, step.secondChanges) << step.from << " -> " << step.to;
        EXPECT_EQ(updates.size(), step.updates) << step.from << " -> " << step.to;
    }
    CombatManager::onTimerUpdate.Remove(token);
}

TEST_F(CombatManagerTest, TheTimerRunsInScaledTimeAndATimeOutLosesWithEnemiesAlive)
{
    StartFight();
    engine.RunFrames(60);
    EXPECT_NEAR(manager->timerFight(), 89.0f, 1e-3f);
    engine.time().timeScale = 0.0f;
    engine.RunFrames(30);
    EXPECT_NEAR(manager->timerFight(), 89.0f, 1e-3f);
    engine.time().timeScale = 1.0f;

    manager->SetTimerFight(-0.5f);
    EXPECT_EQ(manager->timerFight(), 0.0f);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::End);
    EXPECT_EQ(flow.results, std::vector<std::string>{"failed"});
    EXPECT_EQ(flow.musicStops, 1);
}

TEST_F(CombatManagerTest, TheSideLeftWithoutAnyoneAliveLosesAndALateDeathChangesNothing)
{
    StartFight();
    RunSeconds(2.5f);
    manager->enemyEntities[0]->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
    manager->enemyEntities[1]->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::End);
    EXPECT_EQ(manager->playerWon, true);
    EXPECT_EQ(StateOf(manager->playerEntities[0]), ALivingEntity::EntityStateMachine::Celebrate);

    Kill(manager->playerEntities);
    EXPECT_EQ(manager->playerWon, true) << "a death after the end does not end the fight again";
    EXPECT_EQ(flow.results, std::vector<std::string>{"won"});
}

TEST_F(CombatManagerTest, LossByDeathsThenReviveKeepsTheTimeLeft)
{
    StartFight();
    RunSeconds(2.5f);
    Kill(manager->playerEntities);
    EXPECT_EQ(manager->playerWon, false);
    const float left = manager->timerFight();

    manager->Revive();
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
    EXPECT_EQ(manager->timerFight(), left);
    for (const auto& hero : manager->playerEntities)
    {
        EXPECT_FALSE(hero->IsDead());
        EXPECT_EQ(StateOf(hero), ALivingEntity::EntityStateMachine::Targeting);
    }
}

TEST_F(CombatManagerTest, AReviveAfterATimeOutGetsThirtySecondsAtTheSavedSpeed)
{
    StartFight();
    manager->SetTimerFight(0.0f);
    flow.doubleSpeed = true;
    manager->Revive();
    EXPECT_EQ(manager->timerFight(), CombatManager::REVIVE_TIME_AFTER_TIME_OUT);
    EXPECT_EQ(engine.time().timeScale, 2.0f);
    engine.RunFrames(1);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
}

TEST_F(CombatManagerTest, AMindControlledEnemyCountsForThePlayerSide)
{
    StartFight();
    RunSeconds(2.5f);
    ASensibleEntity& slime = *manager->enemyEntities[0];
    manager->MindControlStart(slime);
    EXPECT_EQ(slime.entitySide(), CombatSide::Player);
    EXPECT_EQ(manager->playerEntities.back().Get(), &slime);
    Kill(EntityList{manager->playerEntities[0], manager->playerEntities[1]});
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting)
        << "the controlled slime still stands";
    manager->enemyEntities[0]->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(manager->playerWon, true);
}

// A charmed fighter is the last one standing for the side that charmed it, so the fight ends
// when that side's others have fallen and the charm leaves with its death or its time. The
// charmed fighter's death moves it home before the end is checked.
struct CharmCase
{
    const char* name;
    bool charmHero;   ///< a hero charmed by the enemies, else an enemy charmed by the heroes
    bool charmedDies; ///< the charm ends with the death, else it runs out after 1 s
    bool playerWins;
};

constexpr CharmCase kCharmCases[] = {
    {"CharmedHeroDies", true, true, true},
    {"CharmOnAHeroRunsOut", true, false, true},
    {"CharmedEnemyDies", false, true, false},
    {"CharmOnAnEnemyRunsOut", false, false, false},
};

class FightEndWithACharm : public CombatManagerTest, public ::testing::WithParamInterface<CharmCase>
{
};

TEST_P(FightEndWithACharm, EndsTheFightOnTheFrameTheCharmLeaves)
{
    const CharmCase& c = GetParam();
    StartFight();
    RunSeconds(2.5f);
    const Ref<ASensibleEntity> charmed = c.charmHero ? manager->playerEntities[0] : manager->enemyEntities[0];
    charmed->ReceiveBuff(std::make_shared<Buff>(DebuffType::MindControl, c.charmedDies ? 10.0f : 1.0f));
    // Everybody of the charmer's side falls but the charmed one, appended last to it.
    const EntityList charmers = c.charmHero ? manager->enemyEntities : manager->playerEntities;
    ASSERT_EQ(charmers.back().Get(), charmed.Get());
    Kill(EntityList(charmers.begin(), charmers.end() - 1));
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting)
        << "the charmed one still stands";

    if (c.charmedDies)
        charmed->SetCurrentEntityState(EntityState::Dead);
    else
        for (int frame = 0;
             frame < 120 && charmed->entitySide() != (c.charmHero ? CombatSide::Player : CombatSide::Enemy);
             ++frame)
        {
            EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
            engine.RunFrames(1);
        }
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::End);
    EXPECT_EQ(manager->playerWon, c.playerWins);
    EXPECT_EQ(flow.results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Charms, FightEndWithACharm, ::testing::ValuesIn(kCharmCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatManagerTest, CharmingTheLastEnemyWinsAtOnce)
{
    StartFight();
    RunSeconds(2.5f);
    manager->enemyEntities[0]->SetCurrentEntityState(EntityState::Dead);
    manager->MindControlStart(*manager->enemyEntities[1]);
    EXPECT_EQ(manager->playerWon, true);
}

TEST_F(CombatManagerTest, OverlappingFocusesEndWithTheFirstAndTheModelOnlyWithItsOwnCast)
{
    StartFight();
    auto& first = dynamic_cast<AHeroicEntity&>(*manager->playerEntities[0]);
    auto& second = dynamic_cast<AHeroicEntity&>(*manager->playerEntities[1]);
    int focusEvents = 0;
    const auto token = CombatManager::onSpellFeedback.Add([&](AHeroicEntity&, float) { ++focusEvents; });

    EXPECT_TRUE(manager->SpellFeedback(first, 1.0f));
    EXPECT_TRUE(manager->SpellFeedback(second, 1.0f));
    EXPECT_EQ(manager->focusedEntity(), &first);
    EXPECT_EQ(focusEvents, 1);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    const std::size_t withFocus = manager->GetObject().childCount();

    manager->StopSpellFeedback(second);
    EXPECT_EQ(manager->focusedEntity(), nullptr);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(manager->GetObject().childCount(), withFocus)
        << "the focus model stays until the fight is cleared";
    CombatManager::onSpellFeedback.Remove(token);

    flow.focusModel = false;
    manager->SpellFeedback(second, 1.0f);
    EXPECT_EQ(manager->veilAlpha(), 0.6f);
    manager->StopSpellFeedback(second);
    EXPECT_EQ(manager->veilAlpha(), 0.0f);
}

TEST_F(CombatManagerTest, AFocusFilmsTheHerosModelFarFromTheBattlefieldUntilItsCastEnds)
{
    StartFight();
    auto& hero = dynamic_cast<AHeroicEntity&>(*manager->playerEntities[0]);
    manager->SpellFeedback(hero, 1.0f);
    Object* model = manager->focusedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "model of " + hero.id);
    ASSERT_NE(model->parent(), nullptr);
    EXPECT_EQ(model->parent()->name(), "focus " + hero.id);
    EXPECT_EQ(model->transform().GetPosition(), Vec3(100.0f, 100.0f, 0.0f));

    manager->StopSpellFeedback(hero);
    EXPECT_EQ(manager->focusedModel(), nullptr);

    flow.focusModel = false;
    manager->SpellFeedback(hero, 1.0f);
    EXPECT_EQ(manager->focusedModel(), nullptr) << "the veil alone darkens the battlefield";
    manager->StopSpellFeedback(hero);
}

TEST_F(CombatManagerTest, ClearingDestroysEveryChildAndOnlyTheFightsTweens)
{
    StartFight();
    float outside = 0.0f;
    engine.tweens().To([&] { return outside; }, [&](float v) { outside = v; }, 1.0f, 1.0f);
    ASSERT_GT(manager->GetObject().childCount(), 0u);
    manager->ClearAllEntity();
    EXPECT_EQ(manager->GetObject().childCount(), 0u);
    EXPECT_TRUE(manager->playerEntities.empty());
    EXPECT_TRUE(manager->enemyEntities.empty());
    engine.RunFrames(30);
    EXPECT_GT(outside, 0.0f) << "a tween of something else keeps running";
}

TEST_F(CombatManagerTest, DeadCountLeavesSummonsOut)
{
    StartFight();
    Object* summonObject = engine.CreateObject("summon", &manager->GetObject());
    auto* summon = summonObject->AddComponent<ALivingEntity>(fight, *manager);
    summon->SetEntitySide(CombatSide::Enemy);
    manager->enemyEntities.emplace_back(summon);
    summon->SetCurrentEntityState(EntityState::Dead);
    manager->enemyEntities[0]->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(manager->GetDeadCount(CombatSide::Player, Side::Enemy), 1);
    EXPECT_EQ(manager->GetDeadCount(CombatSide::Enemy, Side::Ally), 1);
}

TEST_F(CombatManagerTest, TheDeveloperKeysEndTheFight)
{
    Input input(engine);
    StartFight();
    RunSeconds(2.5f);
    input.InjectKeyDown(KeyCode::W);
    engine.RunFrames(2);
    EXPECT_EQ(manager->playerWon, true);
    for (const auto& enemy : manager->enemyEntities)
        EXPECT_TRUE(enemy->IsDead());
}

TEST(DebugFightTest, TheEntitiesPlacedByHandFightAtOnce)
{
    FakeCatalog catalog;
    FightContext fight{3};
    fight.catalog = &catalog;
    Engine engine;
    Object* root = engine.CreateObject("CombatManager");
    Object* hero = engine.CreateObject("hero", root);
    Object* enemy = engine.CreateObject("enemy", root);
    auto* manager = root->AddComponent<CombatManager>(fight, CombatManager::Ports{}, true);
    auto* heroEntity = hero->AddComponent<ALivingEntity>(fight, *manager);
    auto* enemyEntity = enemy->AddComponent<MonsterEntity>(fight, *manager);
    heroEntity->m_hp = 100;
    enemyEntity->m_hp = 80;
    enemyEntity->m_hpGrowth = 10;
    enemyEntity->level = 2;
    manager->SetUpCombaInfos();

    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting) << "no Waiting needed";
    ASSERT_EQ(manager->playerEntities.size(), 1u);
    ASSERT_EQ(manager->enemyEntities.size(), 1u);
    EXPECT_EQ(enemyEntity->Hp(), 100) << "authored stats grow with the level";
    EXPECT_EQ(heroEntity->stencilRef, 5);
    EXPECT_EQ(enemyEntity->stencilRef, 6);
    EXPECT_EQ(manager->hpData.totalHp, 200.0f);
}

TEST(DebugFightTest, ADebugFightBuiltWithItsSceneStartsByItself)
{
    FakeCatalog catalog;
    FightContext fight{3};
    fight.catalog = &catalog;
    Engine engine;
    ALivingEntity* hero = nullptr;
    {
        Engine::BuildScope build(engine);
        Object* root = engine.CreateObject("CombatManager");
        auto* manager = root->AddComponent<CombatManager>(fight, CombatManager::Ports{}, true);
        hero = engine.CreateObject("hero", root)->AddComponent<ALivingEntity>(fight, *manager);
        auto* enemy = engine.CreateObject("enemy", root)->AddComponent<MonsterEntity>(fight, *manager);
        hero->m_hp = 100;
        enemy->m_hp = 100;
        enemy->SetEntitySide(CombatSide::Enemy);
        enemy->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(hero->CurrentStateMachine(), ALivingEntity::EntityStateMachine::None);
    engine.RunFrames(3);
    EXPECT_NE(hero->CurrentStateMachine(), ALivingEntity::EntityStateMachine::None)
        << "the start sequence ran: the fighters look for each other";
}

TEST(HpDataTest, AverageMedianAndNotch)
{
    EXPECT_EQ(HpData::FindHpNotchValue(101.0f, 5.0f), 21);
    EXPECT_EQ(HpData::FindHpNotchValue(100.0f, 5.0f), 20);
    EXPECT_EQ(HpData::FindHpNotchValue(100.0f, 0.0f), 0);
    EXPECT_EQ(HpData::FindHpNotchValue(1e30f, 1.0f), std::numeric_limits<std::int32_t>::max());
}

TEST(FormationLayoutTest, DefaultColumnsStandWhereTheGridDrawsThem)
{
    const FormationLayout layout;
    const float ally[] = {-4.2f, -2.77f, -1.34f};
    const float enemy[] = {4.2f, 2.77f, 1.34f};
    for (int column = 0; column < 3; ++column)
    {
        EXPECT_NEAR(layout.AllySpotPosition(column).x, ally[column], 1e-4f);
        EXPECT_NEAR(layout.EnemySpotPosition(column).x, enemy[column], 1e-4f);
    }
    // The middle column is staggered by half a row, the other way on the enemy side.
    EXPECT_NEAR(layout.AllySpotPosition(1).y - layout.AllySpotPosition(0).y, -0.67f, 1e-4f);
    EXPECT_NEAR(layout.EnemySpotPosition(1).y - layout.EnemySpotPosition(0).y, 0.67f, 1e-4f);
    EXPECT_NEAR(layout.AllySpotPosition(3).y - layout.AllySpotPosition(0).y, 1.34f, 1e-4f);
}

} // namespace
} // namespace ostrel::testing
