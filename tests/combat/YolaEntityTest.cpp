#include "CombatFixture.h"

#include "combat/CombatManager.h"
#include "combat/YolaEntity.h"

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

} // namespace
} // namespace ostrel::testing
