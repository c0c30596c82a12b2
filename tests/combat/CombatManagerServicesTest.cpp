#include "CombatFixture.h"

#include "combat/ALivingEntity.h"
#include "combat/CombatManager.h"

namespace ostrel::testing
{
namespace
{

class CombatManagerServicesTest : public CombatFixture
{
protected:
    CombatManagerServicesTest()
    {
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
        dasher = &Living(0.0f, CombatSide::Player);
        hit.valueScaling.scalingInfo = &none;
        hit.valueScaling.baseValue = 50.0f;
        lunge.aoe.effects2 = {{SpellInfo::EffectInfoType::Damage, &hit}};
        dash.movementType = Movement::MovementType::Straight;
        dash.updateCollision = true;
        dash.radius = 0.2f;
        dash.movementSpell = &lunge;
    }

    ALivingEntity& Living(float x, CombatSide side) { return MakeStillFighter(*manager, x, side); }

    CombatManager* manager = nullptr;
    ALivingEntity* dasher = nullptr;
    ScalingInfo none;
    DamageInfo hit;
    SpellInfo lunge;
    Movement dash;
};

TEST_F(CombatManagerServicesTest, ADashThatStopsOnItsFirstHitHitsOneAndLooksForATarget)
{
    ALivingEntity& first = Living(2.0f, CombatSide::Enemy);
    ALivingEntity& second = Living(5.0f, CombatSide::Enemy);
    dash.stopOnFirstHit = true;
    manager->ReceiveMoveEffect(*dasher, *dasher, dash, {8.0f, 0.0f, 0.0f}, 1.0f, lunge.aoe, nullptr);
    EXPECT_NE(dasher->moveEffectSequence, 0u);
    RunSeconds(1.5f);
    EXPECT_LT(first.CurrentHp(), 1000.0f);
    EXPECT_EQ(second.CurrentHp(), 1000.0f);
    EXPECT_EQ(dasher->moveEffectSequence, 0u);
    EXPECT_NE(dasher->CurrentStateMachine(), ALivingEntity::EntityStateMachine::None)
        << "back to targeting, from where it goes on";
    EXPECT_LT(dasher->GetTransform().GetPosition().x, 5.0f) << "the dash stopped where it hit";
}

TEST_F(CombatManagerServicesTest, APiercingDashHitsEachOnceAndEndsOnItsPoint)
{
    ALivingEntity& first = Living(2.0f, CombatSide::Enemy);
    ALivingEntity& second = Living(5.0f, CombatSide::Enemy);
    manager->ReceiveMoveEffect(*dasher, *dasher, dash, {8.0f, 0.0f, 0.0f}, 1.0f, lunge.aoe, nullptr);
    RunSeconds(1.5f);
    EXPECT_EQ(first.CurrentHp(), second.CurrentHp());
    EXPECT_LT(first.CurrentHp(), 1000.0f);
    EXPECT_GT(first.CurrentHp(), 900.0f) << "one hit only";
    EXPECT_NEAR(dasher->GetTransform().GetPosition().x, 8.0f, 1e-3f);
}

TEST_F(CombatManagerServicesTest, ANewMovementReplacesTheRunningOne)
{
    ALivingEntity& pushed = Living(3.0f, CombatSide::Enemy);
    dash.updateCollision = false;
    manager->ReceiveMoveEffect(pushed, *dasher, dash, {6.0f, 0.0f, 0.0f}, 1.0f, lunge.aoe, nullptr);
    RunSeconds(0.2f);
    manager->ReceiveMoveEffect(pushed, *dasher, dash, {3.0f, 2.0f, 0.0f}, 0.5f, lunge.aoe, nullptr);
    RunSeconds(1.5f);
    EXPECT_NEAR(pushed.GetTransform().GetPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(pushed.GetTransform().GetPosition().y, 2.0f, 1e-3f);
    EXPECT_EQ(pushed.moveEffectSequence, 0u);
}

TEST_F(CombatManagerServicesTest, AnInstantAreaHitsTheLivingInsideInSideOrder)
{
    ALivingEntity& near = Living(1.0f, CombatSide::Enemy);
    ALivingEntity& dead = Living(1.5f, CombatSide::Enemy);
    ALivingEntity& far = Living(2.0f, CombatSide::Enemy);
    Living(9.0f, CombatSide::Enemy);
    Living(1.0f, CombatSide::Player);
    dead.SetCurrentEntityState(EntityState::Dead);
    AreaOfEffectInfo circle;
    circle.worldSpaceArea = AreaOfEffectInfo::WorldSpaceArea::Circle;
    SpellInfo::AreaOfEffect area;
    area.aoeInfo = &circle;
    area.areaParameters = {1.5f, 0.0f, 0.0f};

    std::vector<ASensibleEntity*> hit;
    const auto record = [&hit](const SpellHitData& data)
    {
        hit.push_back(dynamic_cast<ASensibleEntity*>(data.hitEntity.Get()));
        data.alreadyAffected->emplace_back(hit.back());
    };
    manager->CheckEntityAffectedByArea({1.5f, 0.0f, 0.0f}, nullptr, *dasher, nullptr, area, {1, 0, 0}, 0,
                                       record, nullptr);
    EXPECT_EQ(hit, (std::vector<ASensibleEntity*>{&near, &far}))
        << "the dead, the far and the own side are left out";

    hit.clear();
    RecursionAreaData recursion;
    recursion.overlapEffect = false;
    recursion.alreadyAffectedEntities = std::make_shared<EntityList>(EntityList{Ref<ASensibleEntity>(&near)});
    manager->CheckEntityAffectedByArea({1.5f, 0.0f, 0.0f}, nullptr, *dasher, nullptr, area, {1, 0, 0}, 0,
                                       record, &recursion);
    EXPECT_EQ(hit, (std::vector<ASensibleEntity*>{&far}))
        << "a follow-up without overlap skips who it hit before";
}

TEST_F(CombatManagerServicesTest, AProjectileAreaLaunchesAFlightFromTheSpawnAnchor)
{
    Living(4.0f, CombatSide::Enemy);
    AreaOfEffectInfo line;
    line.zone = AreaOfEffectInfo::Zone::DirectionalArea;
    line.directionalArea = {AreaOfEffectInfo::Progression::Projectile, AreaOfEffectInfo::Shape::Line};
    TravelingInfo straight;
    SpellInfo::AreaOfEffect area;
    area.aoeInfo = &line;
    area.areaParameters = {6.0f, 0.3f, 3.0f};
    area.projectile.projectileType = ProjectileInfo::ProjectileType::Fixed;
    area.projectile.travelingInfo = &straight;
    area.projectile.updateCollision = true;
    int hits = 0;
    const std::size_t before = manager->GetObject().childCount();
    dasher->m_attackSpeed = 1.0f;
    manager->CheckEntityAffectedByArea(
        {4.0f, 0.0f, 0.0f}, nullptr, *dasher, nullptr, area, {4, 0, 0}, 0,
        [&hits](const SpellHitData&) { ++hits; }, nullptr);
    EXPECT_EQ(manager->GetObject().childCount(), before + 1);
    RunSeconds(3.0f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(manager->GetObject().childCount(), before) << "the flight is gone at its end";
}

} // namespace
} // namespace ostrel::testing
