#include "CombatFixture.h"

#include "combat/CombatContent.h"
#include "combat/CombatManager.h"
#include "combat/YolaEntity.h"
#include "tests/support/FightContent.h"

#include <map>

namespace ostrel::testing
{
namespace
{

class YolaEntityTest : public CombatFixture
{
protected:
    YolaEntityTest()
    {
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
        link.target = TargetingInfo::Target::LessHpRatio;
        link.affectedSide = TargetingInfo::AffectedSide::SelfExcludingAlly;
        link.entityType = TargetingInfo::EntityType::Living;
        yola = &MakeStillFighter<YolaEntity>(*manager, 0.0f, CombatSide::Player);
        yola->m_overrideTargetingInfo = &link;
        enemy = &MakeStillFighter<ALivingEntity>(*manager, 6.0f, CombatSide::Enemy);
    }

    CombatManager* manager = nullptr;
    TargetingInfo link;
    YolaEntity* yola = nullptr;
    ALivingEntity* enemy = nullptr;
};

TEST_F(YolaEntityTest, TheLinkGoesToTheAllyMostInNeedAndIsSearchedAgainOnATimer)
{
    ALivingEntity& hurt = MakeStillFighter<ALivingEntity>(*manager, 1.0f, CombatSide::Player);
    hurt.m_currentHp = 300;
    EXPECT_EQ(yola->currentTargetingDuration, YolaEntity::FIRST_RETARGET_DELAY);
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    engine.RunFrames(1);
    EXPECT_EQ(yola->GetTarget(), &hurt);
    EXPECT_NEAR(yola->currentTargetingDuration, 5.0f, 0.02f);

    RunSeconds(4.0f);
    EXPECT_NEAR(yola->currentTargetingDuration, 1.0f, 0.05f);
    RunSeconds(1.1f);
    EXPECT_NEAR(yola->currentTargetingDuration, 4.9f, 0.05f) << "the timed search came and set the next one";
}

TEST_F(YolaEntityTest, FindingHerselfFallsBackOnTheClosestEnemyWithoutATimer)
{
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    engine.RunFrames(1);
    EXPECT_EQ(yola->GetTarget(), enemy);
    EXPECT_EQ(yola->currentTargetingDuration, -1.0f);
}

TEST_F(YolaEntityTest, TheTimerStandsStillOutsideTheFight)
{
    RunSeconds(2.0f);
    EXPECT_EQ(yola->currentTargetingDuration, YolaEntity::FIRST_RETARGET_DELAY)
        << "not before the entrance is over";
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Moving);
    manager->SetCombatState(ACombatManager::CombatState::End);
    RunSeconds(2.0f);
    EXPECT_EQ(yola->currentTargetingDuration, YolaEntity::FIRST_RETARGET_DELAY) << "nor after the end";
}

// What Yola's model is asked to show: animator bools and triggers, and the links it holds.
class LinkPresenter final : public NullEntityPresenter
{
public:
    struct Link
    {
        std::uint64_t frame;
        std::string visual;
        ASensibleEntity* target;
        float duration;
        float launchDelay;
    };

    explicit LinkPresenter(Engine& engine) : m_engine(engine) {}
    void SetAnimatorBool(std::string_view name, bool value) override { bools[std::string(name)] = value; }
    void SetAnimatorTrigger(std::string_view name) override { ++triggers[std::string(name)]; }
    void PlayPassiveLink(const std::string& visual, ASensibleEntity& target, float duration,
                         float launchDelay) override
    {
        links.push_back({m_engine.time().frameCount, visual, &target, duration, launchDelay});
    }

    std::map<std::string, bool> bools;
    std::map<std::string, int> triggers;
    std::vector<Link> links;

private:
    Engine& m_engine;
};

// Yola links the hurt ally at arm's length twice a second; her passive attack's cast would take
// 0.2 s (0.3 s over the multiplier 1.5) if it were one.
class YolaLinkTest : public YolaEntityTest
{
protected:
    YolaLinkTest() : presenter(engine)
    {
        ally = &MakeStillFighter<ALivingEntity>(*manager, 1.0f, CombatSide::Player);
        ally->m_currentHp = 300;
        yola->SetPresenter(&presenter);
        yola->m_passiveInfo = SharedContentWithFixtures().FindPassive("Yola.Passive");
        yola->m_passiveLinkVisual = "LinkVisual";
        yola->m_attackSpeed = 2.0f;
        yola->m_range = 2.0f;
        yola->m_energyGrowth = 7;
        yola->m_abilityPower = 100;
        yola->m_characterModelTiming.passiveAttackCastTime = 0.3f;
        yola->m_attackAnimationMultiplierInternal = 1.5f;
    }

    LinkPresenter presenter;
    ALivingEntity* ally = nullptr;
};

TEST_F(YolaLinkTest, ThePassiveAttackLandsAtOnceAndHoldsTheLinkForOneAttackPeriod)
{
    ASSERT_NE(yola->m_passiveInfo, nullptr);
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    std::uint64_t draws = 0;
    for (int frame = 0; frame < 120 && presenter.links.empty(); ++frame)
    {
        draws = fight.random.DrawCount();
        engine.RunFrames(1);
    }
    ASSERT_EQ(presenter.links.size(), 1u);
    EXPECT_EQ(ally->CurrentHp(), 340.0f) << "the link's heal, 40% of her ability power, at once";
    EXPECT_EQ(fight.random.DrawCount(), draws + 2) << "the attack's critical roll, then the heal's";
    EXPECT_LT(yola->m_currentAttackCastTime, 0.0f) << "no attack cast left running";
    EXPECT_GT(yola->m_currentAttackCooldown, 0.5f - 2.0f / 60.0f) << "on the frame the attack began";
    EXPECT_EQ(yola->CurrentEnergy(), 7.0f);
    EXPECT_EQ(presenter.bools["Passive"], true);
    EXPECT_EQ(presenter.triggers["PassiveTrigger"], 0) << "the link is no cast of the passive clip";
    ASSERT_EQ(presenter.links.size(), 1u);
    EXPECT_EQ(presenter.links[0].frame, engine.time().frameCount);
    EXPECT_EQ(presenter.links[0].visual, "LinkVisual");
    EXPECT_EQ(presenter.links[0].target, ally);
    EXPECT_FLOAT_EQ(presenter.links[0].duration, 0.5f);
    EXPECT_EQ(presenter.links[0].launchDelay, 0.0f);

    RunSeconds(1.0f);
    EXPECT_EQ(presenter.links.size(), 3u) << "one link for every attack period";
    EXPECT_EQ(yola->CurrentEnergy(), 21.0f);
}

TEST_F(YolaLinkTest, WithoutAnAttackPassiveSheSwingsAPlainAttack)
{
    yola->m_passiveInfo = nullptr;
    yola->m_characterModelTiming.attackCastTime = 0.3f;
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    for (int frame = 0; frame < 120 && presenter.triggers["attack"] == 0; ++frame)
        engine.RunFrames(1);
    EXPECT_EQ(presenter.triggers["attack"], 1);
    EXPECT_FLOAT_EQ(yola->m_attackCastTimeInternal, 0.2f) << "a cast that lands when it runs out";
    EXPECT_TRUE(presenter.links.empty());
    EXPECT_EQ(ally->CurrentHp(), 300.0f);
}

// With nobody to link, Yola falls back on the closest enemy and her plain attacks roll their
// critical hits: a quarter of 200 seeded swings hit twice as hard.
TEST_F(YolaEntityTest, HerPlainAttacksCritAtHerChance)
{
    yola->m_attackSpeed = 5.0f;
    yola->m_range = 7.0f;
    yola->m_attackDamage = 100;
    yola->m_criticalChance = 25.0f;
    yola->m_criticalDamage = 2.0f;
    yola->m_characterModelTiming.attackCastTime = 0.1f;
    enemy->m_hp = 1000000;
    enemy->m_currentHp = 1000000;
    yola->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    int hits = 0;
    int crits = 0;
    for (float hp = enemy->CurrentHp(); hits < 200;)
    {
        engine.RunFrames(1);
        const float taken = hp - enemy->CurrentHp();
        hp = enemy->CurrentHp();
        if (taken <= 0.0f)
            continue;
        ++hits;
        crits += taken > 150.0f ? 1 : 0;
    }
    EXPECT_NEAR(crits / 200.0, 0.25, 0.07);
}

} // namespace
} // namespace ostrel::testing
