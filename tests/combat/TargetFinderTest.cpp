#include "CombatFixture.h"

#include "combat/AreaOfEffectCheck.h"
#include "combat/TargetFinder.h"

namespace ostrel::testing
{
namespace
{

class TargetFinderTest : public CombatFixture
{
protected:
    ASensibleEntity& Place(float x, CombatSide side, std::int32_t hp = 1000)
    {
        ASensibleEntity& entity = MakeEntity(hp, 0.0f, 0.0f, side);
        entity.GetTransform().SetPosition({x, 0.0f, 0.0f});
        (side == CombatSide::Player ? allies : enemies).emplace_back(&entity);
        return entity;
    }

    TargetFinder::Query QueryFrom(ASensibleEntity& from, TargetingInfo::Target rule, std::int32_t count)
    {
        TargetFinder::Query query;
        query.from = &from;
        query.fromPosition = from.GetTransform().GetPosition();
        query.rule = rule;
        query.count = count;
        return query;
    }

    static std::vector<ASensibleEntity*> Raw(const std::optional<EntityList>& list)
    {
        std::vector<ASensibleEntity*> raw;
        if (list)
            for (const auto& entity : *list)
                raw.push_back(entity.Get());
        return raw;
    }

    void PutInStasis(ASensibleEntity& entity)
    {
        CrowdControlInfo info;
        info.type = CrowdControl2::Type::Stasis;
        entity.AddCrowdControl(std::make_shared<CrowdControl2>(5.0f, info));
    }

    EntityList allies;
    EntityList enemies;
};

TEST_F(TargetFinderTest, DistanceRulesTakeTheNearestOrFarthestEligible)
{
    ASensibleEntity& caster = Place(0.0f, CombatSide::Player);
    ASensibleEntity& far = Place(9.0f, CombatSide::Enemy);
    ASensibleEntity& near = Place(2.0f, CombatSide::Enemy);
    ASensibleEntity& frozen = Place(1.0f, CombatSide::Enemy);
    ASensibleEntity& middle = Place(5.0f, CombatSide::Enemy);
    PutInStasis(frozen);

    using Target = TargetingInfo::Target;
    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::Closest, 2), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&near, &middle}));
    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::Farthest, 1), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&far}));
    EXPECT_EQ(enemies.front().Get(), &far) << "the searched list keeps the order of the last search";
    EXPECT_TRUE(TargetFinder::Find(QueryFrom(caster, Target::Closest, 0), enemies, fight.random)->empty());
    (void)frozen;
}

TEST_F(TargetFinderTest, OwnSideSearchesFallBackOnTheCaster)
{
    ASensibleEntity& caster = Place(0.0f, CombatSide::Player);
    ASensibleEntity& ally = Place(3.0f, CombatSide::Player);
    using Target = TargetingInfo::Target;

    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::Closest, 1), allies, fight.random)),
              (std::vector<ASensibleEntity*>{&caster}))
        << "from its own pivot the caster is nearest";

    auto excluding = QueryFrom(caster, Target::Closest, 1);
    excluding.skipCaster = true;
    EXPECT_EQ(Raw(TargetFinder::Find(excluding, allies, fight.random)),
              (std::vector<ASensibleEntity*>{&ally}));
    ally.SetCurrentEntityState(EntityState::Dead);
    caster.SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(Raw(TargetFinder::Find(excluding, allies, fight.random)),
              (std::vector<ASensibleEntity*>{&caster}))
        << "the fallback does not look at the caster's state";
}

TEST_F(TargetFinderTest, RandomStopsWhenNothingIsLeftAndDeadFindsOnlyTheDead)
{
    ASensibleEntity& caster = Place(0.0f, CombatSide::Player);
    ASensibleEntity& ally = Place(1.0f, CombatSide::Player);
    ASensibleEntity& a = Place(4.0f, CombatSide::Enemy);
    ASensibleEntity& b = Place(5.0f, CombatSide::Enemy);
    ASensibleEntity& dead = Place(6.0f, CombatSide::Enemy);
    dead.SetCurrentEntityState(EntityState::Dead);
    using Target = TargetingInfo::Target;

    auto enemiesFound = Raw(TargetFinder::Find(QueryFrom(caster, Target::Random, 3), enemies, fight.random));
    ASSERT_EQ(enemiesFound.size(), 2u) << "no caster fallback on the other side";
    EXPECT_NE(enemiesFound[0], enemiesFound[1]);

    auto excluding = QueryFrom(caster, Target::Random, 3);
    excluding.skipCaster = true;
    EXPECT_EQ(Raw(TargetFinder::Find(excluding, allies, fight.random)),
              (std::vector<ASensibleEntity*>{&ally, &caster}));

    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::Dead, 1), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&dead}));
    PutInStasis(a);
    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::All, 1), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&b}));
}

TEST_F(TargetFinderTest, HealthRulesSortTheSideInPlace)
{
    ASensibleEntity& caster = Place(0.0f, CombatSide::Player);
    ASensibleEntity& strong = Place(1.0f, CombatSide::Enemy, 900);
    ASensibleEntity& weak = Place(2.0f, CombatSide::Enemy, 100);
    ASensibleEntity& hurt = Place(3.0f, CombatSide::Enemy, 1000);
    hurt.m_currentHp = 200;
    using Target = TargetingInfo::Target;

    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::LessHp, 3), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&weak, &hurt, &strong}));
    EXPECT_EQ(enemies.front().Get(), &weak);
    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::LessHpRatio, 1), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&hurt}));
    EXPECT_EQ(Raw(TargetFinder::Find(QueryFrom(caster, Target::MoreHp, 1), enemies, fight.random)),
              (std::vector<ASensibleEntity*>{&strong}));
}

TEST_F(TargetFinderTest, VesselSearchesSortTheVesselsAndDropDestroyedOnes)
{
    ASensibleEntity& caster = Place(0.0f, CombatSide::Player);
    ASensibleEntity& far = Place(4.0f, CombatSide::Player);
    ASensibleEntity& near = Place(1.0f, CombatSide::Player);
    ASensibleEntity& gone = Place(2.0f, CombatSide::Player);
    std::vector<Ref<AEntity>> vessels{Ref<AEntity>(&far), Ref<AEntity>(&gone), Ref<AEntity>(&near)};
    engine.Destroy(&gone.GetObject());
    using Target = TargetingInfo::Target;

    EXPECT_EQ(Raw(TargetFinder::FindVessel(QueryFrom(caster, Target::Closest, 1), vessels, fight.random)),
              (std::vector<ASensibleEntity*>{&near}));
    EXPECT_EQ(vessels.size(), 2u) << "a destroyed vessel is never handed out";
    EXPECT_EQ(
        Raw(TargetFinder::FindVessel(QueryFrom(caster, Target::Random, 5), vessels, fight.random)).size(),
        2u);
    EXPECT_FALSE(TargetFinder::FindVessel(QueryFrom(caster, Target::LessHp, 1), vessels, fight.random));
    std::vector<Ref<AEntity>> none;
    EXPECT_FALSE(TargetFinder::FindVessel(QueryFrom(caster, Target::All, 1), none, fight.random));
}

TEST(AreaOfEffectCheckTest, EachShapeReachesJustInsideAndNotJustOutside)
{
    using Info = AreaOfEffectInfo;
    struct Case
    {
        const char* name;
        Info::Zone zone;
        Info::WorldSpaceArea world;
        Info::Progression progression;
        Info::Shape shape;
        std::array<float, 3> parameters;
        Vec3 direction;
        Vec3 inside;
        Vec3 outside;
    };
    const Vec3 right{1.0f, 0.0f, 0.0f};
    const Vec3 center{3.0f, 0.0f, 0.0f};
    const auto world = Info::Zone::WorldSpaceArea;
    const auto directional = Info::Zone::DirectionalArea;
    const auto instant = Info::Progression::Instant;
    const std::vector<Case> cases{
        {"world circle",
         world,
         Info::WorldSpaceArea::Circle,
         instant,
         Info::Shape::Line,
         {2, 0, 0},
         right,
         {5.9f, 0, 0},
         {6.1f, 0, 0}},
        {"world rect 4 x 2",
         world,
         Info::WorldSpaceArea::Rect,
         instant,
         Info::Shape::Line,
         {4, 2, 0},
         right,
         {5.5f, 0, 0},
         {6.1f, 0, 0}},
        {"line",
         directional,
         {},
         instant,
         Info::Shape::Line,
         {6, 0.6f, 0},
         right,
         {6.5f, 0, 0},
         {3.0f, 1.5f, 0}},
        {"angular 90",
         directional,
         {},
         instant,
         Info::Shape::Angular,
         {2, 90, 0},
         right,
         {2.5f, 0, 0},
         {-1.5f, 0, 0}},
        {"angular forward left",
         directional,
         {},
         instant,
         Info::Shape::AngularForward,
         {3, 120, 0},
         {-0.2f, 0.98f, 0},
         {-3.5f, 0, 0},
         {3.5f, 0, 0}},
        {"orthogonal",
         directional,
         {},
         instant,
         Info::Shape::Orthogonal,
         {1, 2, 0.8f},
         right,
         {1.0f, 1.9f, 0},
         {3.5f, 0, 0}},
        {"orthogonal targeted",
         directional,
         {},
         instant,
         Info::Shape::OrthogonalTargeted,
         {0, 1.5f, 0.6f},
         right,
         {3.0f, 0.5f, 0},
         {0.5f, 0, 0}},
        {"circle ahead",
         directional,
         {},
         instant,
         Info::Shape::Circle,
         {1, 1, 0},
         right,
         {2.9f, 0, 0},
         {-1.1f, 0, 0}},
        {"circle targeted",
         directional,
         {},
         instant,
         Info::Shape::CircleTargeted,
         {0, 2, 0},
         right,
         {5.9f, 0, 0},
         {-0.1f, 0, 0}},
        {"projectile",
         directional,
         {},
         Info::Progression::Projectile,
         Info::Shape::Line,
         {12, 0.5f, 6},
         right,
         {4.4f, 0, 0},
         {4.6f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Info info;
        info.zone = c.zone;
        info.worldSpaceArea = c.world;
        info.directionalArea = {c.progression, c.shape};
        SpellInfo::AreaOfEffect area;
        area.aoeInfo = &info;
        area.areaParameters = c.parameters;
        const Vec3 origin{};
        const Vec3 direction = AreaOfEffectCheck::NormalizedOrZero(c.direction);
        EXPECT_TRUE(AreaOfEffectCheck::AreaContains(area, c.inside, center, origin, direction, 1.0f))
            << c.name;
        EXPECT_FALSE(AreaOfEffectCheck::AreaContains(area, c.outside, center, origin, direction, 1.0f))
            << c.name;
    }
    EXPECT_EQ(AreaOfEffectCheck::NormalizedOrZero({1e-6f, 0, 0}).x, 0.0f);
}

} // namespace
} // namespace ostrel::testing
