#include "CombatFixture.h"

#include "combat/ALivingEntity.h"
#include "combat/OverTimeAoe.h"
#include "combat/Projectile.h"

namespace ostrel::testing
{
namespace
{

class DeliveryTest : public CombatFixture
{
protected:
    DeliveryTest()
    {
        manager = engine.CreateObject("manager")->AddComponent<ACombatManager>(fight);
        source = engine.CreateObject("caster", &manager->GetObject())
                     ->AddComponent<ALivingEntity>(fight, *manager);
        line.zone = AreaOfEffectInfo::Zone::DirectionalArea;
        line.directionalArea = {AreaOfEffectInfo::Progression::Projectile, AreaOfEffectInfo::Shape::Line};
        straight.lookAtTarget = TravelingInfo::LookAtTarget::None;
    }

    ASensibleEntity& Enemy(float x, float y = 0.0f)
    {
        ASensibleEntity& entity = MakeEntity(1000, 0.0f, 0.0f, CombatSide::Enemy);
        entity.GetTransform().SetPosition({x, y, 0.0f});
        side.emplace_back(&entity);
        return entity;
    }

    Projectile& Launch(ProjectileInfo::ProjectileType type, std::array<float, 3> parameters, Vec3 direction)
    {
        Projectile::Launch launch;
        launch.area.aoeInfo = &line;
        launch.area.areaParameters = parameters;
        launch.area.projectile.projectileType = type;
        launch.area.projectile.travelingInfo = &straight;
        launch.area.projectile.updateCollision = true;
        launch.area.projectile.affect =
            affectedCount > 0 ? ProjectileInfo::Affect::FixedNumber : ProjectileInfo::Affect::All;
        launch.area.projectile.affectedCount = affectedCount;
        launch.direction = direction;
        launch.targetPos = direction * parameters[0];
        launch.source = Ref<ALivingEntity>(source);
        launch.from = Ref<AEntity>(source);
        launch.targetSide = side;
        launch.speed = parameters[2];
        Object* flight = engine.CreateObject("projectile", &manager->GetObject());
        auto* projectile = flight->AddComponent<Projectile>();
        projectile->Init(std::move(launch), nullptr,
                         [this](const SpellHitData& hit) { hits.push_back(hit); });
        return *projectile;
    }

    ACombatManager* manager = nullptr;
    ALivingEntity* source = nullptr;
    AreaOfEffectInfo line;
    TravelingInfo straight;
    EntityList side;
    std::int32_t affectedCount = 0;
    std::vector<SpellHitData> hits;
};

TEST_F(DeliveryTest, APiercingFlightHitsEachEntityOnceAndGoesTwelveUnits)
{
    Enemy(3.0f);
    Enemy(6.0f);
    Projectile& projectile = Launch(ProjectileInfo::ProjectileType::Directional, {6, 0.5f, 6}, {1, 0, 0});
    Ref<Object> flight(&projectile.GetObject());
    RunSeconds(3.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(hits[0].hitEntity.Get(), hits[1].hitEntity.Get());
    EXPECT_FALSE(flight) << "gone once it has flown its 12 units";
}

TEST_F(DeliveryTest, TheHitLimitCountsEntitiesSetAsideWithoutAHit)
{
    Enemy(2.0f).SetCurrentEntityState(EntityState::Dead);
    Enemy(2.0f);
    Enemy(2.0f);
    affectedCount = 2;
    Launch(ProjectileInfo::ProjectileType::Directional, {12, 0.5f, 6}, {1, 0, 0});
    RunSeconds(3.0f);
    EXPECT_EQ(hits.size(), 1u) << "the dead one took a place of the two";
}

TEST_F(DeliveryTest, AFixedFlightEndsOnItsPoint)
{
    Projectile& projectile = Launch(ProjectileInfo::ProjectileType::Fixed, {6, 0.3f, 3}, {1, 0, 0});
    EXPECT_FLOAT_EQ(projectile.originalDistance(), 6.0f);
    Vec3 last;
    for (int frame = 0; frame < 240 && !projectile.complete(); ++frame)
    {
        engine.RunFrames(1);
        last = projectile.GetTransform().GetPosition();
    }
    EXPECT_TRUE(projectile.complete());
    EXPECT_NEAR(last.x, 6.0f, 0.1f);
    EXPECT_NEAR(last.y, 0.0f, 1e-4f);
}

TEST_F(DeliveryTest, AnAreaOverTimeTicksAtOnceThenEveryPeriodAndEnds)
{
    ScalingInfo none;
    AreaOfEffectInfo circle;
    circle.zone = AreaOfEffectInfo::Zone::DirectionalArea;
    circle.directionalArea = {AreaOfEffectInfo::Progression::OverTime,
                              AreaOfEffectInfo::Shape::CircleTargeted};
    SpellInfo::AreaOfEffect area;
    area.aoeInfo = &circle;
    area.areaParameters = {0, 2, 0};
    area.overTimeAoe.frequency = 2.0f;
    area.overTimeAoe.duration.scalingInfo = &none;
    area.overTimeAoe.duration.baseValue = 2.0f;
    ASensibleEntity& inside = Enemy(4.0f);
    Enemy(9.0f);
    Object* zone = engine.CreateObject("zone", &manager->GetObject());
    auto* overTime = zone->AddComponent<OverTimeAoe>();
    overTime->Init(area, {4, 0, 0}, nullptr, source, *source, {1, 0, 0}, side,
                   [this](const SpellHitData& hit) { hits.push_back(hit); });
    EXPECT_EQ(overTime->maxTickCount(), 4);
    Ref<Object> zoneRef(zone);
    std::vector<double> tickTimes;
    for (int frame = 0; frame < 180; ++frame)
    {
        const std::size_t before = hits.size();
        engine.RunFrames(1);
        if (hits.size() > before)
            tickTimes.push_back(engine.time().time);
    }
    ASSERT_EQ(tickTimes.size(), 4u);
    EXPECT_NEAR(tickTimes[3] - tickTimes[0], 1.5, 0.02);
    EXPECT_EQ(hits[0].hitEntity.Get(), &inside);
    EXPECT_FALSE(zoneRef);
}

} // namespace
} // namespace ostrel::testing
