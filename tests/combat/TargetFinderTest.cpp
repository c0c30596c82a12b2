#include "CombatFixture.h"

#include "combat/AreaOfEffectCheck.h"
#include "combat/CombatManager.h"
#include "combat/HeadlessFight.h"
#include "combat/SpellExecutor.h"
#include "combat/SummonEntities.h"
#include "combat/TargetFinder.h"
#include "combat/YolaEntity.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "tests/combat/ShippedFight.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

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

// Who the authored targeting rules of the heroes pick, on small scenes with known positions and
// hit points, through the real target search of the combat manager.

class AuthoredTargetingTest : public ::testing::Test
{
protected:
    AuthoredTargetingTest()
    {
        fight.spellExecutor = &executor;
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
    }

    // A fighter standing still at (x, y) with `current` of `hp` hit points; at 0 or less it dies in
    // FellTheFallen, once both sides stand (a side with nobody alive would end the fight).
    template <typename T>
    T& Put(const std::string& name, CombatSide side, float x, float y, std::int32_t hp, std::int32_t current)
    {
        Object* object = engine.CreateObject(name, &manager->GetObject());
        object->transform().SetPosition({x, y, 0.0f});
        auto* entity = object->AddComponent<T>(fight, *manager);
        entity->m_hp = hp;
        entity->m_currentHp = std::max(current, 0);
        entity->SetEntitySide(side);
        if constexpr (std::is_base_of_v<ALivingEntity, T>)
        {
            entity->m_mouvementSpeed = 0.0f;
            entity->m_attackSpeed = 0.0f;
        }
        if constexpr (std::is_base_of_v<AHeroicEntity, T>)
            entity->m_passiveInfo = &noPassive;
        manager->SideList(side).emplace_back(entity);
        if (current <= 0)
            fallen.emplace_back(entity);
        return *entity;
    }

    void FellTheFallen()
    {
        for (const Ref<ASensibleEntity>& entity : fallen)
            entity->SetCurrentEntityState(EntityState::Dead);
        ASSERT_EQ(manager->combatState, ACombatManager::CombatState::Fighting);
    }

    const TargetingInfo* TargetingOf(const std::string& spell)
    {
        const SpellInfo* info = SharedContentWithFixtures().FindSpell(spell);
        EXPECT_NE(info, nullptr) << spell;
        return info ? info->targetingInfo : nullptr;
    }

    static std::vector<std::string> Names(const std::optional<EntityList>& found)
    {
        std::vector<std::string> names;
        if (found)
            for (const Ref<ASensibleEntity>& entity : *found)
                names.push_back(entity ? entity->GetObject().name() : "<none>");
        return names;
    }

    static std::set<std::string> NameSet(const std::optional<EntityList>& found)
    {
        const auto names = Names(found);
        return {names.begin(), names.end()};
    }

    LogCapture quiet;
    PassiveInfo noPassive;
    EntityList fallen;
    FightContext fight{3};
    SpellExecutor executor;
    // Last, so that the fight objects go before the data they point at.
    Engine engine;
    CombatManager* manager = nullptr;
};

// One battlefield for the table: Lyra at the origin with a hurt hero ally, a double and two
// totems (her vessels) of her own, a fallen ally; in front, five enemies (one of them a totem that
// is not living, and the healthiest by hit points) and two corpses.
class AuthoredTargetingSceneTest : public AuthoredTargetingTest
{
protected:
    AuthoredTargetingSceneTest()
    {
        caster = &Put<AHeroicEntity>("Lyra", CombatSide::Player, 0, 0, 1000, 1000);
        ally = &Put<AHeroicEntity>("Ally", CombatSide::Player, -2, 0, 1000, 400);
        Put<ZhangInvocation>("Double", CombatSide::Player, -1, 0, 500, 100);
        totem = &Put<SahatorInvocation>("Totem", CombatSide::Player, -0.5f, 0, 300, 30);
        farTotem = &Put<SahatorInvocation>("FarTotem", CombatSide::Player, -4, 0, 300, 300);
        Put<AHeroicEntity>("Fallen", CombatSide::Player, -3, 0, 1000, 0);
        caster->AttachVessel(*totem);
        caster->AttachVessel(*farTotem);

        Put<ALivingEntity>("Near", CombatSide::Enemy, 2, 0, 800, 800);
        Put<ALivingEntity>("Corpse", CombatSide::Enemy, 3, 0, 600, 0);
        Put<ALivingEntity>("Big", CombatSide::Enemy, 4, 0, 2000, 1500);
        Put<SahatorInvocation>("Stone", CombatSide::Enemy, 5, 0, 5000, 3000);
        current = &Put<ALivingEntity>("Frail", CombatSide::Enemy, 6, 0, 300, 250);
        Put<ALivingEntity>("OtherCorpse", CombatSide::Enemy, 7, 0, 600, 0);
        Put<ALivingEntity>("Far", CombatSide::Enemy, 9, 0, 1000, 900);
        FellTheFallen();
    }

    std::optional<EntityList> Search(const TargetingInfo* targeting)
    {
        return caster->ReadSpellTarget(targeting, current, caster->PivotPosition(), nullptr, nullptr);
    }

    AHeroicEntity* caster = nullptr;
    AHeroicEntity* ally = nullptr;
    SahatorInvocation* totem = nullptr;
    SahatorInvocation* farTotem = nullptr;
    ALivingEntity* current = nullptr;
};

// Every searching rule of the sample heroes, with what it must pick from Lyra's place. The
// best-first rules list their picks in order; All, Dead and the vessels list a set.
TEST_F(AuthoredTargetingSceneTest, EachAuthoredRulePicksWhatItSays)
{
    struct Row
    {
        const char* spell;
        std::vector<std::string> picks;
        bool ordered;
    };
    const std::vector<Row> rows{
        // Izael's piercing shot: the farthest enemy, one.
        {"Izael.PiercingShot", {"Far"}, true},
        // Psilo's domination: the enemy with the most hit points among the living; the totem
        // has more but is no living entity.
        {"Psilo.Dominate", {"Big"}, true},
        {"Fixture.Target.Bully", {"Stone"}, true},
        // Damian's shadow step: the enemy with the fewest hit points; corpses stand at 0 but are
        // out of the search.
        {"Damian.ShadowStep", {"Frail"}, true},
        // Runar's traps: the two enemies with the highest share of their hit points left.
        {"Runar.SnareTrap", {"Near", "Far"}, true},
        // Neit's brand: the three closest; the corpse between them is passed over.
        {"Neit.HuntersBrand", {"Near", "Big", "Stone"}, true},
        // Lyra's mend: the living ally with the lowest share, the double; the totem is lower but
        // not living, and the fallen ally is out.
        {"Lyra.Mend", {"Double"}, true},
        // Neit's volley prep: every standing ally, totems included.
        {"Neit.VolleyPrep", {"Lyra", "Ally", "Double", "Totem", "FarTotem"}, false},
        // Yola's soul harvest: every dead enemy, whatever the count, and nobody alive.
        {"Yola.SoulHarvest", {"Corpse", "OtherCorpse"}, false},
        // The dead rule on the caster's own side.
        {"Fixture.Target.Mourn", {"Fallen"}, false},
        // Sahator's totem pulse goes to every vessel of the caster; the fixture's to the nearest.
        {"Sahator.TotemPulse", {"Totem", "FarTotem"}, false},
        {"Fixture.Target.NearVessel", {"Totem"}, true},
        // Lyra's last rites: heroes only, the most hurt first; the double and the totems have
        // fewer hit points but are no heroes, and with two heroes standing three stop at two.
        {"Lyra.LastRites", {"Ally", "Lyra"}, true},
    };
    for (const Row& row : rows)
    {
        const TargetingInfo* targeting = TargetingOf(row.spell);
        ASSERT_NE(targeting, nullptr) << row.spell;
        EXPECT_EQ(targeting->quickTarget, TargetingInfo::QuickTarget::None) << row.spell << " searches";
        const auto found = Search(targeting);
        if (row.ordered)
            EXPECT_EQ(Names(found), row.picks) << row.spell;
        else
            EXPECT_EQ(NameSet(found), std::set<std::string>(row.picks.begin(), row.picks.end())) << row.spell;
    }
}

// Yola's link rule, searched by Lyra: the living ally with the lowest share of hit points (the
// double); the caster is never one of the candidates, and stands in only when nobody else does.
TEST_F(AuthoredTargetingSceneTest, TheLinkRuleSkipsTheCasterAndFallsBackOnIt)
{
    const CombatContent::EntityTemplate* yola = SharedContentWithFixtures().FindEntity("Yola");
    ASSERT_NE(yola, nullptr);
    const TargetingInfo* link = yola->overrideTargetingInfo;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->affectedSide, TargetingInfo::AffectedSide::SelfExcludingAlly);

    caster->m_currentHp = 10;
    EXPECT_EQ(Names(Search(link)), (std::vector<std::string>{"Double"})) << "never herself";
    for (const Ref<ASensibleEntity>& ally : EntityList(manager->playerEntities))
        if (ally.Get() != caster && dynamic_cast<ALivingEntity*>(ally.Get()))
            ally->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(Names(Search(link)), (std::vector<std::string>{"Lyra"})) << "the caster when nobody is left";
}

// Lyra's last rites when she is stealthed: she is no candidate, yet she is added when the heroes
// found are fewer than asked for; the double and the totems never are.
TEST_F(AuthoredTargetingSceneTest, TheHeroesOnlyRuleFallsBackOnTheCasterAlone)
{
    const TargetingInfo* lastRites = TargetingOf("Lyra.LastRites");
    ASSERT_NE(lastRites, nullptr);
    EXPECT_EQ(lastRites->entityType, TargetingInfo::EntityType::Heroic);
    caster->ReceiveBuff(std::make_shared<Buff>(BuffType::Stealth, 5.0f));
    ASSERT_TRUE(caster->IsStealth());
    EXPECT_EQ(Names(Search(lastRites)), (std::vector<std::string>{"Ally", "Lyra"}));
    ally->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(Names(Search(lastRites)), (std::vector<std::string>{"Lyra"}));
}

// A totem that falls leaves its summoner's vessels: the pulse goes on to the one left, and with
// none left the vessel rules find nothing at all.
TEST_F(AuthoredTargetingSceneTest, AFallenTotemIsNoLongerAVessel)
{
    totem->SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(Names(Search(TargetingOf("Sahator.TotemPulse"))), (std::vector<std::string>{"FarTotem"}));
    EXPECT_EQ(Names(Search(TargetingOf("Fixture.Target.NearVessel"))),
              (std::vector<std::string>{"FarTotem"}));
    farTotem->SetCurrentEntityState(EntityState::Dead);
    EXPECT_FALSE(Search(TargetingOf("Sahator.TotemPulse")).has_value());
    EXPECT_FALSE(Search(TargetingOf("Fixture.Target.AnyVessel")).has_value());
}

// The quick rules search nothing: Bulwark lands on Brutos himself, Cleave on the current target,
// and the burst after Izael's shot has no target at all, only the direction it inherits.
TEST_F(AuthoredTargetingSceneTest, QuickRulesTakeTheCasterTheCurrentTargetOrNothing)
{
    EXPECT_EQ(Names(Search(TargetingOf("Brutos.Bulwark"))), (std::vector<std::string>{"Lyra"}));
    EXPECT_EQ(Names(Search(TargetingOf("Kops.Cleave"))), (std::vector<std::string>{"Frail"}));
    EXPECT_FALSE(Search(TargetingOf("Izael.Burst")).has_value());
    EXPECT_FALSE(Search(TargetingOf("Fixture.Target.LanceTail")).has_value());
}

// Izael's rain: two distinct standing enemies each time, never a corpse, and in the long run
// each standing enemy; a single random vessel is one of Lyra's two, both in turn.
TEST_F(AuthoredTargetingSceneTest, RandomRulesPickDistinctStandingEntities)
{
    const TargetingInfo* random = TargetingOf("Izael.Rain");
    ASSERT_NE(random, nullptr);
    ASSERT_EQ(random->targetCount, 2);
    const std::set<std::string> standing{"Near", "Big", "Stone", "Frail", "Far"};
    std::set<std::string> seen;
    for (int draw = 0; draw < 60; ++draw)
    {
        const auto picks = Names(Search(random));
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_NE(picks[0], picks[1]);
        for (const std::string& pick : picks)
            EXPECT_TRUE(standing.contains(pick)) << pick;
        seen.insert(picks.begin(), picks.end());
    }
    EXPECT_EQ(seen, standing);

    std::set<std::string> vessels;
    for (int draw = 0; draw < 30; ++draw)
    {
        const auto picks = Names(Search(TargetingOf("Fixture.Target.AnyVessel")));
        ASSERT_EQ(picks.size(), 1u);
        vessels.insert(picks.front());
    }
    EXPECT_EQ(vessels, (std::set<std::string>{"Totem", "FarTotem"}));
}

// Yola with her authored link rule: even when she is the most hurt, and beside a totem more hurt
// still, she links the living ally most in need; once nobody else stands, her search finds only
// herself and she turns to the closest enemy, with no timed search after that.
TEST_F(AuthoredTargetingTest, YolaLinksTheAllyMostInNeedAndElseTheClosestEnemy)
{
    const CombatContent::EntityTemplate* authored = SharedContentWithFixtures().FindEntity("Yola");
    ASSERT_NE(authored, nullptr);
    auto& yola = Put<YolaEntity>("Yola", CombatSide::Player, 0, 0, 1000, 100);
    yola.m_overrideTargetingInfo = authored->overrideTargetingInfo;
    auto& ally = Put<ZhangInvocation>("Double", CombatSide::Player, -1, 0, 1000, 500);
    Put<SahatorInvocation>("Totem", CombatSide::Player, -0.5f, 0, 1000, 50);
    Put<ALivingEntity>("Far", CombatSide::Enemy, 8, 0, 1000, 1000);
    auto& near = Put<ALivingEntity>("Near", CombatSide::Enemy, 4, 0, 1000, 1000);

    yola.SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    engine.RunFrames(1);
    EXPECT_EQ(yola.GetTarget(), &ally);
    EXPECT_GT(yola.currentTargetingDuration, 0.0f) << "a timed search follows";

    ally.SetCurrentEntityState(EntityState::Dead);
    yola.SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    engine.RunFrames(1);
    EXPECT_EQ(yola.GetTarget(), &near);
    EXPECT_EQ(yola.currentTargetingDuration, -1.0f);
}

// A follow-up that searches nothing goes along the hit it follows: the lance prods the enemy in
// front (5) and its tail (7) runs on through the line behind it, past the enemy it already hit,
// while an enemy standing right beside the first, off the line, is left alone.
TEST_F(AuthoredTargetingTest, AFollowUpAlongItsParentsHitReachesWhatStandsBehind)
{
    auto& caster = Put<AHeroicEntity>("Caster", CombatSide::Player, 0, 0, 1000, 1000);
    auto& front = Put<ALivingEntity>("Front", CombatSide::Enemy, 3, 0, 1000, 1000);
    auto& behind = Put<ALivingEntity>("Behind", CombatSide::Enemy, 6, 0, 1000, 1000);
    auto& beside = Put<ALivingEntity>("Beside", CombatSide::Enemy, 3, 2.5f, 1000, 1000);
    const SpellInfo* lance = SharedContentWithFixtures().FindSpell("Fixture.Target.Lance");
    ASSERT_NE(lance, nullptr);
    const auto targets =
        caster.ReadSpellTarget(lance->targetingInfo, &front, caster.PivotPosition(), nullptr, nullptr);
    ASSERT_TRUE(targets.has_value());
    caster.ExecuteSpellAOE(*lance, *targets, nullptr, 0, nullptr);
    engine.RunFrames(2);
    const float frontLoss = 1000.0f - front.CurrentHp();
    const float behindLoss = 1000.0f - behind.CurrentHp();
    EXPECT_GT(frontLoss, 0.0f);
    EXPECT_GT(behindLoss, frontLoss) << "the tail hits harder than the prod, and only behind";
    EXPECT_EQ(beside.CurrentHp(), 1000.0f);
}

// Yola's soul harvest bursts around each dead enemy: the living enemy next to either corpse is
// hit once, alike, and the one standing away from both is not, as no burst centres on the living.
TEST_F(AuthoredTargetingTest, SoulHarvestBurstsAroundEveryCorpseAndNoLivingEnemy)
{
    auto& yola = Put<YolaEntity>("Yola", CombatSide::Player, -2, 0, 1000, 1000);
    yola.m_abilityPower = 100;
    Put<ALivingEntity>("Corpse", CombatSide::Enemy, 2, 0, 600, 0);
    auto& nextToCorpse = Put<ALivingEntity>("NextToCorpse", CombatSide::Enemy, 3, 0, 1000, 1000);
    Put<ALivingEntity>("OtherCorpse", CombatSide::Enemy, 7, 0, 600, 0);
    auto& nextToOther = Put<ALivingEntity>("NextToOther", CombatSide::Enemy, 8, 0, 1000, 1000);
    auto& away = Put<ALivingEntity>("Away", CombatSide::Enemy, 5, 4, 1000, 1000);
    FellTheFallen();
    const SpellInfo* harvest = SharedContentWithFixtures().FindSpell("Yola.SoulHarvest");
    ASSERT_NE(harvest, nullptr);
    const auto targets =
        yola.ReadSpellTarget(harvest->targetingInfo, nullptr, yola.PivotPosition(), nullptr, nullptr);
    ASSERT_EQ(NameSet(targets), (std::set<std::string>{"Corpse", "OtherCorpse"}));
    yola.ExecuteSpellAOE(*harvest, *targets, nullptr, 0, nullptr);
    engine.RunFrames(2);
    EXPECT_LT(nextToCorpse.CurrentHp(), 1000.0f);
    EXPECT_EQ(nextToCorpse.CurrentHp(), nextToOther.CurrentHp());
    EXPECT_EQ(away.CurrentHp(), 1000.0f);
}

// In real fights, Yola's soul harvest lands when her cast ends, 0.6 s (36 frames) after it
// starts: nothing when no enemy has fallen yet, otherwise only on standing enemies close to a
// corpse (the burst radius 2.5, widened by 1), never on one standing apart.
TEST(TargetingFightTest, SoulHarvestLandsOnlyAroundTheFallen)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Standing
    {
        std::string id;
        Vec3 position;
        bool dead;
    };
    std::size_t bursts = 0;
    for (const std::int32_t level : {2, 5})
    {
        std::map<std::uint64_t, std::vector<Standing>> enemiesAt;
        const auto outcome = shipped.Fight(
            2, level, {{"Yola", 30}, {"Brutos", 30}, {"Lyra", 30}}, 1,
            [&](std::uint64_t frame, const ACombatManager& manager)
            {
                auto& enemies = enemiesAt[frame];
                for (const Ref<ASensibleEntity>& enemy : manager.enemyEntities)
                    if (enemy)
                        enemies.push_back(
                            {enemy->GetObject().name(),
                             ALivingEntity::AnchorPosition(*enemy, AreaOfEffectInfo::Position::Chest),
                             enemy->IsDead()});
            });
        const auto hits = TraceLines(outcome.trace, "damage", "Yola");
        for (const TraceLine& cast : TraceLines(outcome.trace, "cast", "Yola"))
        {
            const auto& enemies = enemiesAt[cast.frame];
            const bool anyFallen =
                std::any_of(enemies.begin(), enemies.end(), [](const Standing& e) { return e.dead; });
            for (const TraceLine& hit : hits)
            {
                if (hit.frame < cast.frame + 30 || hit.frame > cast.frame + 40)
                    continue;
                EXPECT_TRUE(anyFallen) << "level 2-" << level << ": a harvest with no corpse hit "
                                       << hit.fields.at(0) << " on frame " << hit.frame;
                const bool nearAFallen = std::any_of(
                    enemies.begin(), enemies.end(),
                    [&](const Standing& near)
                    {
                        return !near.dead && near.id == hit.fields.at(0) &&
                               std::any_of(enemies.begin(), enemies.end(),
                                           [&](const Standing& corpse)
                                           {
                                               return corpse.dead &&
                                                      Vec2::Distance(
                                                          Vec2(near.position.x, near.position.y),
                                                          Vec2(corpse.position.x, corpse.position.y)) < 3.6f;
                                           });
                    });
                EXPECT_TRUE(nearAFallen) << "level 2-" << level << ": " << hit.fields.at(0) << " on frame "
                                         << hit.frame << " stood by no corpse";
                ++bursts;
            }
        }
    }
    EXPECT_GE(bursts, 3u) << "the harvests burst around corpses";
}

// Sahator's timed pulse is cast on his totems, wherever they stand: nobody on his side is healed
// before the first totem is up, and each heal lands on someone within the pulse (radius 2.5,
// widened by 1) of a standing totem. Nobody else in his squad heals.
TEST(TargetingFightTest, SahatorsPulseHealsAroundHisTotems)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Placed
    {
        std::string id;
        Vec2 pivot;
    };
    std::size_t pulseHeals = 0;
    for (const std::int32_t level : {1, 5})
    {
        std::map<std::uint64_t, std::vector<Placed>> totemsAt;
        std::map<std::uint64_t, std::vector<Placed>> squadAt;
        const auto outcome =
            shipped.Fight(2, level, {{"Sahator", 25}, {"Brutos", 25}, {"Kops", 20}}, 1,
                          [&](std::uint64_t frame, const ACombatManager& manager)
                          {
                              for (const Ref<ASensibleEntity>& ally : manager.playerEntities)
                              {
                                  if (!ally || ally->IsDead())
                                      continue;
                                  const Vec3 pivot =
                                      ALivingEntity::AnchorPosition(*ally, AreaOfEffectInfo::Position::Chest);
                                  const Placed placed{ally->GetObject().name(), Vec2(pivot.x, pivot.y)};
                                  (placed.id == "SahatorTotem" ? totemsAt : squadAt)[frame].push_back(placed);
                              }
                          });
        const auto summons = TraceLines(outcome.trace, "summon", "SahatorTotem");
        ASSERT_FALSE(summons.empty()) << "level 2-" << level;
        for (const TraceLine& heal : TraceLines(outcome.trace, "heal"))
        {
            if (heal.id.rfind("Monster", 0) == 0)
                continue;
            EXPECT_GE(heal.frame, summons.front().frame) << "level 2-" << level << ": " << heal.id;
            const auto& squad = squadAt[heal.frame];
            const auto& totems = totemsAt[heal.frame];
            const bool nearATotem =
                std::any_of(squad.begin(), squad.end(),
                            [&](const Placed& ally)
                            {
                                return ally.id == heal.id &&
                                       std::any_of(totems.begin(), totems.end(),
                                                   [&](const Placed& totem) {
                                                       return Vec2::Distance(ally.pivot, totem.pivot) < 3.55f;
                                                   });
                            });
            EXPECT_TRUE(nearATotem) << "level 2-" << level << ": " << heal.id << " healed on frame "
                                    << heal.frame << " away from every totem";
            ++pulseHeals;
        }
    }
    EXPECT_GE(pulseHeals, 3u);
}

} // namespace
} // namespace ostrel::testing
