#include "CombatFixture.h"

#include "combat/ALivingEntity.h"
#include "combat/CombatManager.h"
#include "combat/FightSpawner.h"
#include "combat/OverTimeAoe.h"
#include "combat/Projectile.h"
#include "combat/SpellExecutor.h"
#include "combat/TravelPath.h"
#include "engine/core/Engine.h"
#include "tests/combat/ShippedFight.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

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

// How the authored spells reach their targets: instant shapes and world areas, projectiles and
// their paths, areas over time, anchors and delays. Each case places a caster from its real
// template and a few plain fighters on a small still scene, casts one authored spell through the
// caster's own spell pipeline and reads whose hit points changed.

constexpr std::int32_t kMaxHp = 100000;
// Below the maximum, so that heals show as well as hits.
constexpr std::int32_t kStartHp = 50000;

float AngleOf(Vec3 v)
{
    return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
}

// The smallest difference of two angles in degrees.
float AngleGap(float a, float b)
{
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return gap > 180.0f ? 360.0f - gap : gap;
}

// One still fight: a combat manager with the real spell pipeline, and entities that neither walk
// nor attack on their own.
class Scene
{
public:
    explicit Scene(const CombatContent& content) : m_content(content), m_spawner(content)
    {
        fight.spellExecutor = &m_executor;
        CombatManager::Ports ports;
        ports.spawner = &m_spawner;
        // Waiting: spells land as in a fight, but the fight timer stands still, so no timed
        // passive joins in.
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, ports);
        manager->SetCombatState(ACombatManager::CombatState::Waiting);
    }

    // A hero or monster from its template, its feet on `feet`.
    ALivingEntity& Spawn(std::string_view id, CombatSide side, Vec3 feet, std::int32_t level = 1)
    {
        auto* entity =
            dynamic_cast<ALivingEntity*>(m_spawner.Spawn(id, manager->GetObject(), feet, *manager));
        if (!entity)
            throw std::runtime_error("no template " + std::string(id));
        entity->level = level;
        return Ready(*entity, side);
    }

    // A summon from its template, placed on `at`.
    ALivingEntity& Summon(std::string_view id, CombatSide side, Vec3 at)
    {
        auto* entity =
            dynamic_cast<ALivingEntity*>(m_spawner.SpawnSummon(id, manager->GetObject(), at, *manager));
        if (!entity)
            throw std::runtime_error("no summon template " + std::string(id));
        return Ready(*entity, side);
    }

    // A plain fighter without anchors: its chest is its position.
    ALivingEntity& Probe(CombatSide side, Vec3 at)
    {
        Object* object = engine.CreateObject("probe", &manager->GetObject());
        object->transform().SetPosition(at);
        return Ready(*object->AddComponent<ALivingEntity>(fight, *manager), side);
    }

    void Cast(ALivingEntity& caster, std::string_view spellId, ASensibleEntity& target)
    {
        const SpellInfo* spell = m_content.FindSpell(spellId);
        if (!spell)
            throw std::runtime_error("no spell " + std::string(spellId));
        caster.ExecuteSpellAOE(*spell, EntityList{Ref<ASensibleEntity>(&target)}, nullptr, 0, nullptr);
    }

    // Runs `frames` frames; `each` (optional) sees the frame number after each. Returns, for
    // every watched entity, the frames on which its hit points changed (0: before the first frame).
    std::vector<std::vector<int>> Run(int frames, const std::vector<ALivingEntity*>& watched,
                                      const std::function<void(int)>& each = {})
    {
        std::vector<std::vector<int>> changes(watched.size());
        std::vector<std::int32_t> last(watched.size(), kStartHp);
        const auto look = [&](int frame)
        {
            for (std::size_t i = 0; i < watched.size(); ++i)
                if (watched[i]->m_currentHp != last[i])
                {
                    changes[i].push_back(frame);
                    last[i] = watched[i]->m_currentHp;
                }
        };
        look(0);
        for (int frame = 1; frame <= frames; ++frame)
        {
            engine.RunFrames(1);
            look(frame);
            if (each)
                each(frame);
        }
        return changes;
    }

    Projectile* FlyingProjectile() const { return manager->GetObject().GetComponentInChildren<Projectile>(); }

private:
    const CombatContent& m_content;
    FightSpawner m_spawner;
    SpellExecutor m_executor;

public:
    FightContext fight{11};
    // Last, so that the fight objects go before the fight and the ports they use.
    Engine engine;
    CombatManager* manager = nullptr;

private:
    ALivingEntity& Ready(ALivingEntity& entity, CombatSide side)
    {
        entity.SetEntitySide(side);
        entity.m_hp = kMaxHp;
        entity.m_currentHp = kStartHp;
        entity.m_attackDamage = 100;
        entity.m_abilityPower = 100;
        entity.m_attackSpeed = 1.0f;
        entity.m_mouvementSpeed = 0.0f;
        manager->SideList(side).emplace_back(&entity);
        return entity;
    }
};

class AuthoredDeliveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedContentWithFixtures();
        ASSERT_FALSE(HasFailure());
    }

    LogCapture m_quiet;
};

constexpr CombatSide kPlayer = CombatSide::Player;
constexpr CombatSide kEnemy = CombatSide::Enemy;

struct ReachCase
{
    const char* spell;
    const char* caster;
    CombatSide casterSide;
    Vec3 target;
    bool targetReached;
    std::vector<Vec3> reached;
    std::vector<Vec3> missed;
    // The side the area looks at, relative to the caster.
    Side areaSide = Side::Enemy;
};

// Casts each case's spell from its caster standing on (0, 0) at the target, with fighters of the
// side the area looks at on the listed spots, and checks exactly the reached ones are touched.
void ExpectReach(const CombatContent& content, const ReachCase& c, int frames = 2)
{
    Scene scene(content);
    const CombatSide opposite = c.casterSide == kPlayer ? kEnemy : kPlayer;
    const CombatSide other = c.areaSide == Side::Enemy ? opposite : c.casterSide;
    const CombatSide ignored = c.areaSide == Side::Enemy ? c.casterSide : opposite;
    ALivingEntity& caster = c.caster == std::string_view("ZhangClone")
                                ? scene.Summon(c.caster, c.casterSide, {0, 0, 0})
                                : scene.Spawn(c.caster, c.casterSide, {0, 0, 0});
    ALivingEntity& target = scene.Probe(other, c.target);
    std::vector<ALivingEntity*> watched{&target};
    for (const Vec3& spot : c.reached)
        watched.push_back(&scene.Probe(other, spot));
    for (const Vec3& spot : c.missed)
        watched.push_back(&scene.Probe(other, spot));
    // A fighter of the side the area does not look at, right on the target, is never touched.
    watched.push_back(&scene.Probe(ignored, c.target));
    scene.engine.RunFrames(1);
    scene.Cast(caster, c.spell, target);
    const auto changes = scene.Run(frames, watched);

    EXPECT_EQ(!changes[0].empty(), c.targetReached) << c.spell << ": the target";
    std::size_t i = 1;
    for (const Vec3& spot : c.reached)
        EXPECT_FALSE(changes[i++].empty()) << c.spell << " misses (" << spot.x << ", " << spot.y << ")";
    for (const Vec3& spot : c.missed)
        EXPECT_TRUE(changes[i++].empty()) << c.spell << " reaches (" << spot.x << ", " << spot.y << ")";
    EXPECT_TRUE(changes[i].empty()) << c.spell << " touches the side it does not look at";
}

// The seven instant shapes, each on a sample spell with its authored numbers and anchors. Every
// fighter counts as a circle of size 1, so the spots lie a little more than 1 inside or outside
// the drawn shape. The caster's feet stand on (0, 0).
TEST_F(AuthoredDeliveryTest, EachInstantShapeReachesWhatItCovers)
{
    const std::vector<ReachCase> cases{
        // A line of reach 6 and width 0.6 from Psilo's spell spawn (0.3, 1.2), aimed from his
        // chest (0, 0.8) at the target: (3, 2.4) lies within it only from the spell spawn,
        // (3, -0.2) only from the chest.
        {"Psilo.MindBolt",
         "Psilo",
         kPlayer,
         {3, 0.8f, 0},
         true,
         {{5.5f, 1.2f, 0}, {3, 2.4f, 0}},
         {{7.5f, 1.2f, 0}, {3, -0.2f, 0}, {-1.5f, 1.2f, 0}}},
        // A sector of radius 2.5 and opening 90 degrees from the golem's chest (0, 1.2).
        {"Golem.Sweep",
         "MonsterGolem",
         kEnemy,
         {1.5f, 1.2f, 0},
         true,
         {{3.2f, 1.2f, 0}, {1.5f, 2.7f, 0}},
         {{4, 1.2f, 0}, {-2, 1.2f, 0}, {0, 3.5f, 0}}},
        // A sector of radius 3 and opening 120 degrees from Kops's feet (0, 0.1), facing right
        // whatever the slant of the aim: (2.5, -1.7) lies 98 degrees off the aim at the target
        // but inside the forward sector; (3, -2.2) is within reach of the feet, not of the chest.
        {"Kops.Cleave",
         "Kops",
         kPlayer,
         {1.2f, 2.4f, 0},
         true,
         {{3.5f, 0.1f, 0}, {2.5f, -1.7f, 0}, {3, -2.2f, 0}},
         {{-2.5f, 0.1f, 0}, {4.5f, 0.1f, 0}}},
        // A bar across the aim, 1 ahead of Damian's feet (0, 0.1), 2 long and 0.8 thick; the
        // target itself stands beyond it.
        {"Damian.Backstab",
         "Damian",
         kPlayer,
         {2.6f, 0.1f, 0},
         false,
         {{1, 1.9f, 0}, {0.2f, 0.1f, 0}},
         {{1, 2.3f, 0}, {-0.6f, 0.1f, 0}}},
        // The same bar (1.5 long, 0.6 thick) laid on the target, 3 ahead of the toad's chest.
        {"Toad.TongueLash",
         "MonsterToad",
         kEnemy,
         {3, 0.4f, 0},
         true,
         {{3, 1.95f, 0}, {3.9f, 0.4f, 0}},
         {{1, 0.4f, 0}, {3, 2.4f, 0}, {4.6f, 0.4f, 0}}},
        // A circle of radius 1, 1 ahead of the clone's chest (0, 0.8): short of the target.
        {"ZhangClone.Slash",
         "ZhangClone",
         kPlayer,
         {4, 0.8f, 0},
         false,
         {{2.5f, 0.8f, 0}, {1, 2.5f, 0}},
         {{-1.5f, 0.8f, 0}, {1, 3.1f, 0}}},
        // A circle of radius 1.5 laid on the target.
        {"Fixture.Delivery.Ring",
         "Lyra",
         kPlayer,
         {4, 0.8f, 0},
         true,
         {{4, 3.1f, 0}, {6.2f, 0.8f, 0}},
         {{1.2f, 0.8f, 0}, {4, -2, 0}, {6.8f, 0.8f, 0}}},
    };
    for (const ReachCase& c : cases)
        ExpectReach(SharedContentWithFixtures(), c);
}

// A direct hit lands on the target alone; world areas are centred on the hit point, the
// target's chest: circles of the authored radius and Izael's 3 by 2 scorch box. A spot on the
// diagonal tells a circle from a box.
TEST_F(AuthoredDeliveryTest, ADirectHitAndEachWorldAreaReachWhatTheyCover)
{
    const std::vector<ReachCase> cases{
        {"Wolf.Bite", "MonsterWolf", kEnemy, {-1.5f, 0.5f, 0}, true, {}, {{-1.8f, 0.5f, 0}}},
        {"Izael.Burst",
         "Izael",
         kPlayer,
         {5, 0.8f, 0},
         true,
         {{7.9f, 0.8f, 0}, {5, -2.1f, 0}},
         {{8.2f, 0.8f, 0}, {7.3f, 3.1f, 0}}},
        {"Runar.Snare",
         "Runar",
         kPlayer,
         {5, 0.8f, 0},
         true,
         {{7.4f, 0.8f, 0}, {5, 3.2f, 0}},
         {{7.7f, 0.8f, 0}, {6.9f, 2.7f, 0}}},
        {"Yola.SoulHarvest",
         "Yola",
         kPlayer,
         {5, 0.8f, 0},
         true,
         {{8.4f, 0.8f, 0}, {2.6f, 0.8f, 0}},
         {{8.7f, 0.8f, 0}, {7.6f, 3.4f, 0}}},
        {"Izael.Scorch",
         "Izael",
         kPlayer,
         {5, 0.8f, 0},
         true,
         {{7.4f, 0.8f, 0}, {5, 2.7f, 0}, {2.6f, 0.8f, 0}, {5, -1.1f, 0}},
         {{7.6f, 0.8f, 0}, {5, 2.9f, 0}, {2.4f, 0.8f, 0}, {5, -1.3f, 0}}},
        // Sahator's pulse heals his side only.
        {"Sahator.Pulse",
         "Sahator",
         kPlayer,
         {5, 0.8f, 0},
         true,
         {{8.4f, 0.8f, 0}, {5, 4.2f, 0}},
         {{8.7f, 0.8f, 0}, {7.6f, 3.4f, 0}},
         Side::Ally},
    };
    // The scorch burns over time: its first tick comes a second after it lands.
    for (const ReachCase& c : cases)
        ExpectReach(SharedContentWithFixtures(), c, 150);
}

// Brutos's bulwark sets off the quake, a circle of radius 3 around his chest (0, 0.9), 0.3 s
// after the cast: 18 frames. It shakes only his enemies.
TEST_F(AuthoredDeliveryTest, TheQuakeLandsAfterItsDelayAroundBrutosChest)
{
    Scene scene(SharedContentWithFixtures());
    ALivingEntity& brutos = scene.Spawn("Brutos", kPlayer, {0, 0, 0});
    // (0, 4.8) is within reach of the chest, not of the feet; (0, -3.5) the other way round.
    ALivingEntity& above = scene.Probe(kEnemy, {0, 4.8f, 0});
    ALivingEntity& below = scene.Probe(kEnemy, {0, -3.5f, 0});
    ALivingEntity& near = scene.Probe(kEnemy, {3.5f, 0.9f, 0});
    ALivingEntity& far = scene.Probe(kEnemy, {4.2f, 0.9f, 0});
    ALivingEntity& ally = scene.Probe(kPlayer, {1, 0.9f, 0});
    scene.engine.RunFrames(1);
    scene.Cast(brutos, "Brutos.Bulwark", brutos);
    const auto changes = scene.Run(40, {&above, &below, &near, &far, &ally});

    ASSERT_EQ(changes[0].size(), 1u);
    ASSERT_EQ(changes[2].size(), 1u);
    EXPECT_EQ(changes[0].front(), changes[2].front()) << "one quake";
    EXPECT_GE(changes[2].front(), 17);
    EXPECT_LE(changes[2].front(), 19);
    EXPECT_TRUE(changes[1].empty());
    EXPECT_TRUE(changes[3].empty());
    EXPECT_TRUE(changes[4].empty());
}

// The speed of a flight follows the slope of its curve, read just before the point reached; a
// curve flat there still moves at 0.035 of the speed. At the start the slope is the curve's
// own, not that of a curve held flat before it begins.
TEST(DeliveryPathTest, TheEaseSlopeIsTheCurvesOwnAndNeverBelowTheFloor)
{
    struct Case
    {
        Ease ease;
        float time;
        float slope;
    };
    for (const Case c :
         {Case{Ease::Linear, 0.0f, 1.0f}, Case{Ease::Linear, 0.5f, 1.0f}, Case{Ease::OutQuad, 0.0f, 2.01f},
          Case{Ease::InQuad, 0.5f, 0.99f}, Case{Ease::InQuad, 0.0f, 0.035f},
          Case{Ease::OutQuad, 1.0f, 0.035f}, Case{Ease::InSine, 0.0f, 0.035f}})
        EXPECT_NEAR(TravelPath::GetEaseGradient(c.ease, c.time, 0.01f), c.slope, 1e-3f)
            << static_cast<int>(c.ease) << " at " << c.time;
}

// The flying object turns as its path says: the arrow by its right axis toward the target, the
// piercing shot by its up axis along its launch, the bird's dart not at all; each moves toward
// its goal, aimed up a slope so that a turn shows.
TEST_F(AuthoredDeliveryTest, AProjectileTurnsAsItsPathSaysAndFliesToItsGoal)
{
    struct Case
    {
        const char* spell;
        const char* caster;
        CombatSide side;
        Vec3 target;
        // Degrees between the rotation and the flight's heading.
        std::optional<float> turn;
    };
    const std::vector<Case> cases{
        {"Izael.Arrow", "Izael", kPlayer, {3.5f, 4.0f, 0}, 0.0f},
        {"Izael.PiercingShot", "Izael", kPlayer, {3.5f, 4.0f, 0}, -90.0f},
        {"Bird.FeatherDart", "MonsterBird", kEnemy, {-3, 3.9f, 0}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        Scene scene(SharedContentWithFixtures());
        ALivingEntity& caster = scene.Spawn(c.caster, c.side, {0, 0, 0});
        ALivingEntity& target = scene.Probe(c.side == kPlayer ? kEnemy : kPlayer, c.target);
        scene.engine.RunFrames(1);
        scene.Cast(caster, c.spell, target);
        Projectile* projectile = scene.FlyingProjectile();
        ASSERT_NE(projectile, nullptr) << c.spell;
        const Vec3 start = projectile->GetTransform().GetPosition();
        const Vec3 spawn = ALivingEntity::AnchorPosition(caster, AreaOfEffectInfo::Position::ProjectileSpawn);
        EXPECT_NEAR(start.x, spawn.x, 1e-4f) << c.spell << " leaves from the projectile spawn";
        EXPECT_NEAR(start.y, spawn.y, 1e-4f) << c.spell;

        scene.engine.RunFrames(3);
        const Vec3 heading = projectile->GetTransform().GetPosition() - start;
        ASSERT_GT(heading.Length(), 0.01f) << c.spell;
        // A targeted flight heads for the target; the others along the aim from the chest.
        const bool targeted = std::string_view(c.spell) == "Izael.Arrow";
        const Vec3 aim =
            targeted ? c.target - start
                     : c.target - ALivingEntity::AnchorPosition(caster, AreaOfEffectInfo::Position::Chest);
        EXPECT_LT(AngleGap(AngleOf(heading), AngleOf(aim)), 1.0f) << c.spell;
        const float rotation = projectile->GetTransform().GetRotation();
        if (c.turn)
        {
            EXPECT_LT(AngleGap(rotation, AngleOf(heading) + *c.turn), 1.0f) << c.spell << ": " << rotation;
        }
        else
        {
            EXPECT_NEAR(rotation, 0.0f, 1e-4f) << c.spell;
        }
    }
}

// With collision a projectile hits whoever it passes; without, only its target when it arrives.
TEST_F(AuthoredDeliveryTest, OnlyAProjectileWithCollisionHitsWhatItPasses)
{
    struct Case
    {
        const char* spell;
        const char* caster;
        CombatSide side;
        Vec3 target;
        Vec3 passed;
        bool passedHit;
    };
    const std::vector<Case> cases{
        {"Izael.Arrow", "Izael", kPlayer, {6, 1.0f, 0}, {3, 1.0f, 0}, false},
        {"Bird.FeatherDart", "MonsterBird", kEnemy, {-6, 0.9f, 0}, {-3, 0.9f, 0}, true},
    };
    for (const Case& c : cases)
    {
        Scene scene(SharedContentWithFixtures());
        ALivingEntity& caster = scene.Spawn(c.caster, c.side, {0, 0, 0});
        const CombatSide other = c.side == kPlayer ? kEnemy : kPlayer;
        ALivingEntity& target = scene.Probe(other, c.target);
        ALivingEntity& passed = scene.Probe(other, c.passed);
        scene.engine.RunFrames(1);
        scene.Cast(caster, c.spell, target);
        const auto changes = scene.Run(180, {&target, &passed});
        ASSERT_EQ(changes[0].size(), 1u) << c.spell << ": the target, once";
        EXPECT_GT(changes[0].front(), 0) << c.spell << ": when the flight arrives";
        EXPECT_EQ(changes[1].size(), c.passedHit ? 1u : 0u) << c.spell;
        // The dart's steps (4.5 units a second) land right on its point 6 away: it ends there.
        EXPECT_EQ(scene.FlyingProjectile(), nullptr) << c.spell << " has ended";
    }
}

// Izael's piercing shot (12 long, hit radius 0.5, at most two) from his projectile spawn
// (0.5, 1.0) along the x axis. With three enemies on its way it stops at the second and casts no
// burst; with one it flies its whole way, and the burst (radius 2) at its end point (12.5, 1.0)
// hits the others around it but not the one the shot already hit.
TEST_F(AuthoredDeliveryTest, ThePiercingShotStopsAtItsCountOrBurstsAtItsEnd)
{
    struct Case
    {
        std::vector<Vec3> onTheWay;
        std::vector<std::size_t> hitOnTheWay;
        bool bursts;
    };
    const std::vector<Case> cases{
        {{{4, 1, 0}, {6, 1, 0}, {8, 1, 0}}, {1, 1, 0}, false},
        {{{11.5f, 1, 0}}, {1}, true},
    };
    for (const Case& c : cases)
    {
        Scene scene(SharedContentWithFixtures());
        ALivingEntity& izael = scene.Spawn("Izael", kPlayer, {0, 0, 0});
        ALivingEntity& target = scene.Probe(kEnemy, {20, 0.8f, 0});
        std::vector<ALivingEntity*> watched;
        for (const Vec3& spot : c.onTheWay)
            watched.push_back(&scene.Probe(kEnemy, spot));
        ALivingEntity& nearEnd = scene.Probe(kEnemy, {12.5f, 3.2f, 0});
        ALivingEntity& pastBurst = scene.Probe(kEnemy, {12.5f, 4.5f, 0});
        watched.push_back(&nearEnd);
        watched.push_back(&pastBurst);
        watched.push_back(&target);
        scene.engine.RunFrames(1);
        scene.Cast(izael, "Izael.PiercingShot", target);
        const auto changes = scene.Run(600, watched);
        for (std::size_t i = 0; i < c.onTheWay.size(); ++i)
            EXPECT_EQ(changes[i].size(), c.hitOnTheWay[i]) << "on the way, " << i;
        const std::size_t n = c.onTheWay.size();
        EXPECT_EQ(changes[n].size(), c.bursts ? 1u : 0u) << "beside the end point";
        if (c.bursts && !changes[n].empty() && !changes[0].empty())
        {
            EXPECT_GT(changes[n].front(), changes[0].front()) << "the burst comes at the end";
        }
        EXPECT_TRUE(changes[n + 1].empty());
        EXPECT_TRUE(changes[n + 2].empty()) << "the target stands beyond the shot's reach";
        EXPECT_EQ(scene.FlyingProjectile(), nullptr);
    }
}

// A directional shot flies 12 units whatever its length x (here 6), but its end follow-up is
// centred on start + direction x 6.
TEST_F(AuthoredDeliveryTest, ADirectionalShotFliesTwelveAndBurstsAtItsLength)
{
    Scene scene(SharedContentWithFixtures());
    ALivingEntity& izael = scene.Spawn("Izael", kPlayer, {0, 0, 0});
    ALivingEntity& target = scene.Probe(kEnemy, {20, 0.8f, 0});
    // 1.9 off the flight line, out of the shot's reach (0.3 + 1); within the blast's (1 + 1)
    // of its centre, or of the flight's end.
    ALivingEntity& atLength = scene.Probe(kEnemy, {6.5f, 2.9f, 0});
    ALivingEntity& atEnd = scene.Probe(kEnemy, {12.5f, 2.9f, 0});
    scene.engine.RunFrames(1);
    scene.Cast(izael, "Fixture.Delivery.ShortShot", target);
    Projectile* projectile = scene.FlyingProjectile();
    ASSERT_NE(projectile, nullptr);
    const float startX = projectile->GetTransform().GetPosition().x;
    float farthest = startX;
    const auto changes = scene.Run(240, {&atLength, &atEnd},
                                   [&](int)
                                   {
                                       if (Projectile* flying = scene.FlyingProjectile())
                                           farthest =
                                               std::max(farthest, flying->GetTransform().GetPosition().x);
                                   });
    EXPECT_NEAR(farthest - startX, 12.0f, 0.2f);
    EXPECT_EQ(changes[0].size(), 1u);
    EXPECT_TRUE(changes[1].empty());
}

// Izael's rain on a target whose chest stands at height 2: the arrow rises straight up 16 units
// from its spawn, hops in one step to height 18 above the target, falls straight onto it, and
// the scorch (a 3 by 2 box) burns around the target.
TEST_F(AuthoredDeliveryTest, TheRainRisesHopsAboveItsTargetAndFallsOntoIt)
{
    Scene scene(SharedContentWithFixtures());
    ALivingEntity& izael = scene.Spawn("Izael", kPlayer, {0, 0, 0});
    ALivingEntity& target = scene.Probe(kEnemy, {6.5f, 2, 0});
    ALivingEntity& inBox = scene.Probe(kEnemy, {8.9f, 2, 0});
    ALivingEntity& pastBox = scene.Probe(kEnemy, {9.2f, 2, 0});
    scene.engine.RunFrames(1);
    scene.Cast(izael, "Izael.Rain", target);
    Projectile* projectile = scene.FlyingProjectile();
    ASSERT_NE(projectile, nullptr);
    std::vector<Vec3> path{projectile->GetTransform().GetPosition()};
    int landed = 0;
    const auto changes = scene.Run(480, {&target, &inBox, &pastBox},
                                   [&](int frame)
                                   {
                                       Projectile* flying = scene.FlyingProjectile();
                                       if (flying && flying->GetTransform().GetPosition() != path.back())
                                           path.push_back(flying->GetTransform().GetPosition());
                                       if (landed == 0 && (!flying || flying->complete()))
                                           landed = frame;
                                   });
    // The hop: the one step that changes x.
    std::size_t hop = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        if (std::fabs(path[i].x - path[i - 1].x) > 1e-4f)
        {
            EXPECT_EQ(hop, 0u) << "one hop only, at step " << i;
            hop = hop == 0 ? i : hop;
        }
    ASSERT_GT(hop, 1u);
    for (std::size_t i = 1; i < hop; ++i)
        EXPECT_GT(path[i].y, path[i - 1].y) << "rising, step " << i;
    EXPECT_NEAR(path[hop - 1].y - path[0].y, 16.0f, 0.25f);
    EXPECT_NEAR(path[hop].x, 6.5f, 1e-4f);
    EXPECT_NEAR(path[hop].y, 18.0f, 1e-3f);
    for (std::size_t i = hop + 1; i < path.size(); ++i)
    {
        EXPECT_NEAR(path[i].x, 6.5f, 1e-4f);
        EXPECT_LT(path[i].y, path[i - 1].y) << "falling, step " << i;
    }
    EXPECT_NEAR(path.back().y, 2.0f, 0.6f);
    ASSERT_FALSE(changes[0].empty());
    EXPECT_EQ(changes[0].front(), landed) << "hit where the fall ends";
    EXPECT_FALSE(changes[1].empty());
    EXPECT_TRUE(changes[2].empty());
}

// Psilo's miasma stays where it was cast: it ticks at once and every half second, four times in
// all, on whoever stands in it, so a target that walks out after the first tick takes one.
TEST_F(AuthoredDeliveryTest, TheMiasmaTicksFourTimesWhereItWasCast)
{
    Scene scene(SharedContentWithFixtures());
    ALivingEntity& psilo = scene.Spawn("Psilo", kPlayer, {0, 0, 0});
    ALivingEntity& target = scene.Probe(kEnemy, {3, 0.8f, 0});
    ALivingEntity& stayer = scene.Probe(kEnemy, {4, 0.8f, 0});
    scene.engine.RunFrames(1);
    scene.Cast(psilo, "Psilo.Miasma", target);
    auto* area = scene.manager->GetObject().GetComponentInChildren<OverTimeAoe>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetObject().parent(), &scene.manager->GetObject()) << "free-standing";
    EXPECT_EQ(area->maxTickCount(), 4);
    const auto changes = scene.Run(180, {&target, &stayer},
                                   [&](int)
                                   {
                                       if (target.m_currentHp != kStartHp)
                                           target.GetTransform().SetPosition({20, 0.8f, 0});
                                   });
    EXPECT_EQ(changes[0].size(), 1u);
    ASSERT_FALSE(changes[1].empty());
    EXPECT_EQ(changes[1].front(), changes[0].front()) << "the first tick hits both";
    ASSERT_EQ(changes[1].size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
    {
        EXPECT_GE(changes[1][i] - changes[1][i - 1], 29) << i;
        EXPECT_LE(changes[1][i] - changes[1][i - 1], 31) << i;
    }
    EXPECT_EQ(scene.manager->GetObject().GetComponentInChildren<OverTimeAoe>(), nullptr) << "gone";
}

// Lyra's sanctuary lasts 3 seconds at her first rank and longer with each rank (1, 1.34, 1.67
// times), ticking once a second: 3, 4 and 5 heals on an ally. It heals only her side.
TEST_F(AuthoredDeliveryTest, TheSanctuaryTicksByLyrasRankAndHealsOnlyAllies)
{
    struct Case
    {
        std::int32_t level;
        std::size_t ticks;
    };
    for (const Case c : {Case{1, 3}, Case{21, 4}, Case{61, 5}})
    {
        Scene scene(SharedContentWithFixtures());
        ALivingEntity& lyra = scene.Spawn("Lyra", kPlayer, {0, 0, 0}, c.level);
        ALivingEntity& ally = scene.Probe(kPlayer, {1.5f, 0.8f, 0});
        ALivingEntity& enemy = scene.Probe(kEnemy, {1, 0.8f, 0});
        scene.engine.RunFrames(1);
        scene.Cast(lyra, "Lyra.Sanctuary", lyra);
        const auto changes = scene.Run(480, {&ally, &enemy});
        EXPECT_EQ(changes[0].size(), c.ticks) << "level " << c.level;
        EXPECT_GT(ally.m_currentHp, kStartHp);
        EXPECT_TRUE(changes[1].empty()) << "level " << c.level;
    }
}

// The sanctuary rides on Lyra's chest: when she moves, it goes with her and heals around her.
TEST_F(AuthoredDeliveryTest, TheSanctuaryFollowsLyra)
{
    Scene scene(SharedContentWithFixtures());
    ALivingEntity& lyra = scene.Spawn("Lyra", kPlayer, {0, 0, 0});
    ALivingEntity& ally = scene.Probe(kPlayer, {1.5f, 0.8f, 0});
    scene.engine.RunFrames(1);
    scene.Cast(lyra, "Lyra.Sanctuary", lyra);
    auto* area = scene.manager->GetObject().GetComponentInChildren<OverTimeAoe>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetObject().parent(), lyra.pivotTransform.Get());
    const Ref<Object> zone(&area->GetObject());
    float zoneX = 0.0f;
    const auto changes = scene.Run(240, {&ally, &lyra},
                                   [&](int frame)
                                   {
                                       if (frame == 30)
                                           lyra.GetTransform().SetPosition({8, 0, 0});
                                       if (frame == 31 && zone)
                                           zoneX = zone.Get()->transform().GetPosition().x;
                                   });
    EXPECT_NEAR(zoneX, 8.0f, 1e-4f) << "the area went with her";
    EXPECT_EQ(changes[0].size(), 1u) << "healed before she left";
    EXPECT_EQ(changes[1].size(), 3u) << "she is healed on every tick";
}

} // namespace
} // namespace ostrel::testing
