#include "tests/combat/ShippedFight.h"

#include <algorithm>
#include <map>
#include <set>

namespace ostrel::testing
{
namespace
{

class CoverageStatusTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// Each fixture fighter's auto attack puts one status on itself; fighting the lone wolf of level
// 1-2, the trace shows it landing with its authored value.
TEST_F(CoverageStatusTest, EachSelfStatusLandsOnItsCaster)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        const char* kind;
        std::vector<std::string> fields;
    };
    for (const Case& c : {Case{"FixtureShielder", "shield", {"50"}},
                          Case{"FixtureSharpener", "stat", {"3", "0", "5.000000"}}})
    {
        const auto lines = TraceLines(shipped.Fight(1, 2, {{c.hero, 1}}).trace, c.kind, c.hero);
        ASSERT_FALSE(lines.empty()) << c.hero;
        EXPECT_EQ(lines.front().fields, c.fields) << c.hero;
    }
}

// A shield takes the wolf's bites before the hit points do: the shielder absorbs, and loses
// fewer hit points to the wolf than a fighter without the shield in the same time-out fight.
TEST_F(CoverageStatusTest, AShieldAbsorbsDamage)
{
    ASSERT_TRUE(shipped.loaded);
    const auto bitten = [this](const char* hero, bool& absorbed)
    {
        const auto outcome = shipped.Fight(1, 2, {{hero, 1}});
        absorbed = !TraceLines(outcome.trace, "absorb", hero).empty();
        std::int64_t lost = 0;
        for (const TraceLine& bite : TraceLines(outcome.trace, "damage", "MonsterWolf"))
            lost += bite.Number(1);
        return lost;
    };
    bool shieldAbsorbed = false, plainAbsorbed = true;
    const auto shieldedLoss = bitten("FixtureShielder", shieldAbsorbed);
    const auto plainLoss = bitten("FixtureSharpener", plainAbsorbed);
    EXPECT_TRUE(shieldAbsorbed);
    EXPECT_FALSE(plainAbsorbed);
    EXPECT_LT(shieldedLoss, plainLoss);
}

// The mender heals itself after the wolf's bites, never more than a heal's 25 at once, and the
// summary counts it.
TEST_F(CoverageStatusTest, AHealRestoresHitPoints)
{
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(1, 2, {{"FixtureMender", 1}});
    const auto heals = TraceLines(outcome.trace, "heal", "FixtureMender");
    ASSERT_FALSE(heals.empty());
    for (const TraceLine& heal : heals)
    {
        EXPECT_GT(heal.Number(0), 0);
        EXPECT_LE(heal.Number(0), 25);
    }
    EXPECT_GT(outcome.summary["entities"][0]["healing"].get<std::int64_t>(), 0);
}

// The poison ticks 10 true damage (30 over three one-second ticks) besides the 4 of each jab.
TEST_F(CoverageStatusTest, DamageOverTimeTicks)
{
    ASSERT_TRUE(shipped.loaded);
    int ticks = 0, jabs = 0;
    for (const TraceLine& hit :
         TraceLines(shipped.Fight(1, 2, {{"FixturePoisoner", 1}}).trace, "damage", "FixturePoisoner"))
    {
        ticks += hit.Number(1) == 10;
        jabs += hit.Number(1) == 4;
    }
    EXPECT_GT(jabs, 0);
    EXPECT_GT(ticks, 0);
}

// Every crowd control type lands on the wolf, and does what its type does to a melee monster
// without spells: stun, disarm and stasis stop its bites, root and silence do not; a target in
// stasis cannot be hit, so the freezer's jabs land only as each stasis ends.
TEST_F(CoverageStatusTest, EachCrowdControlTypeLandsAndActs)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        std::int64_t type;
        bool bitesGoOn;
        bool hitsHeldOff;
    };
    for (const Case c : {Case{"FixtureRooter", 0, true, false}, Case{"FixtureStunner", 1, false, false},
                         Case{"FixtureSilencer", 2, true, false}, Case{"FixtureDisarmer", 3, false, false},
                         Case{"FixtureFreezer", 4, false, true}})
    {
        const auto trace = shipped.Fight(1, 2, {{c.hero, 1}}).trace;
        const auto controls = TraceLines(trace, "cc", "MonsterWolf");
        ASSERT_FALSE(controls.empty()) << c.hero;
        EXPECT_EQ(controls.front().Number(0), c.type) << c.hero;
        const auto blows = TraceLines(trace, "damage", c.hero);
        ASSERT_GE(blows.size(), 3u) << c.hero;
        bool bitten = false;
        for (const TraceLine& bite : TraceLines(trace, "damage", "MonsterWolf"))
            bitten = bitten || bite.frame > controls.front().frame;
        EXPECT_EQ(bitten, c.bitesGoOn) << c.hero;
        // Jabs come once a second (60 frames); a stasis of 4 s holds the next one off.
        EXPECT_EQ(blows[1].frame - blows[0].frame > 4 * 60, c.hitsHeldOff) << c.hero;
    }
}

// Level 1-1's slime goes for the poisoner, who stands nearer. A taunting jab (set target on
// the affected) turns the slime onto the jabber; the same jab with a mark instead never does.
TEST_F(CoverageStatusTest, ATauntRedirectsTheEnemy)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* jabber;
        bool drawsTheSlime;
    };
    for (const Case c : {Case{"FixtureTaunter", true}, Case{"FixtureMarker", false}})
    {
        const auto trace = shipped.Fight(1, 1, {{c.jabber, 1}, {"FixturePoisoner", 1}}).trace;
        const auto spits = TraceLines(trace, "damage", "MonsterSlime");
        ASSERT_FALSE(spits.empty()) << c.jabber;
        EXPECT_EQ(spits.front().fields.at(0), "FixturePoisoner") << c.jabber;
        const bool drawn = std::any_of(spits.begin(), spits.end(),
                                       [&](const TraceLine& spit) { return spit.fields.at(0) == c.jabber; });
        EXPECT_EQ(drawn, c.drawsTheSlime) << c.jabber;
    }
}

// The regrowth heals in ticks of at most 20 (60 over three ticks), and ticks land between the
// casts, so there are more heals than an instant heal on each cast would give.
TEST_F(CoverageStatusTest, AHealOverTimeTicks)
{
    ASSERT_TRUE(shipped.loaded);
    const auto regrowth =
        TraceLines(shipped.Fight(1, 2, {{"FixtureRegrower", 1}}).trace, "heal", "FixtureRegrower");
    const auto mend = TraceLines(shipped.Fight(1, 2, {{"FixtureMender", 1}}).trace, "heal", "FixtureMender");
    ASSERT_FALSE(regrowth.empty());
    for (const TraceLine& tick : regrowth)
        EXPECT_LE(tick.Number(0), 20);
    EXPECT_GT(regrowth.size(), mend.size());
}

// The ticker's timed passive detonates the farthest enemy every two seconds of fight time (120
// frames), whatever its jabs do, from the first second change on.
TEST_F(CoverageStatusTest, ATimedPassiveFiresEveryTwoSeconds)
{
    ASSERT_TRUE(shipped.loaded);
    std::vector<std::uint64_t> detonations;
    for (const TraceLine& hit :
         TraceLines(shipped.Fight(2, 1, {{"FixtureTicker", 1}}).trace, "damage", "FixtureTicker"))
        if (hit.Number(1) == 150)
            detonations.push_back(hit.frame);
    ASSERT_GE(detonations.size(), 3u);
    for (std::size_t i = 1; i < detonations.size(); ++i)
        EXPECT_EQ(detonations[i] - detonations[i - 1], 120u) << i;
}

// A directional shot through level 2-1's monsters (two wolves and a bird): "pierce one" stops at
// its first hit, "pierce all" goes through two or three of them. Shots come once a second, so
// hits less than half a second after a shot's first hit belong to that shot.
TEST_F(CoverageStatusTest, AProjectilePiercesAsItsCountSays)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        std::size_t fewest;
        std::size_t most;
    };
    for (const Case c : {Case{"FixturePierceOne", 1, 1}, Case{"FixturePierceAll", 2, 3}})
    {
        std::vector<std::size_t> shots;
        std::uint64_t shotStart = 0;
        for (const TraceLine& hit : TraceLines(shipped.Fight(2, 1, {{c.hero, 1}}).trace, "damage", c.hero))
        {
            if (shots.empty() || hit.frame - shotStart > 30)
            {
                shots.push_back(0);
                shotStart = hit.frame;
            }
            ++shots.back();
        }
        ASSERT_GE(shots.size(), 3u) << c.hero;
        const std::size_t most = *std::max_element(shots.begin(), shots.end());
        EXPECT_GE(most, c.fewest) << c.hero;
        EXPECT_LE(most, c.most) << c.hero;
    }
}

// The monsters' areas against a squad of three fixture fighters that never hurt them: the wolf's
// bite is a direct hit, one hero at a time; the toad's lash (targeted orthogonal area), the
// golem's sweep (angular area) and the bird's dart (fixed projectile line with collision) each
// reach two heroes on one frame. The sweep's stasis (20% chance) lands on a hero too.
TEST_F(CoverageStatusTest, EachMonsterAreaReachesWhatItsShapeCovers)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        std::int32_t world;
        std::int32_t level;
        const char* monster;
        bool reachesTwo;
    };
    const std::vector<HeadlessFight::HeroChoice> squad{
        {"FixtureShielder", 1}, {"FixtureSharpener", 1}, {"FixtureMender", 1}};
    for (const Case c : {Case{1, 2, "MonsterWolf", false}, Case{1, 3, "MonsterToad", true},
                         Case{1, 5, "MonsterGolem", true}, Case{2, 2, "MonsterBird", true}})
    {
        const auto trace = shipped.Fight(c.world, c.level, squad).trace;
        std::map<std::uint64_t, std::set<std::string>> reached;
        for (const TraceLine& blow : TraceLines(trace, "damage", c.monster))
            reached[blow.frame].insert(blow.fields.at(0));
        ASSERT_FALSE(reached.empty()) << c.monster;
        std::size_t widest = 0;
        for (const auto& [frame, heroes] : reached)
            widest = std::max(widest, heroes.size());
        EXPECT_EQ(widest >= 2, c.reachesTwo) << c.monster;
        if (std::string(c.monster) == "MonsterGolem")
        {
            const auto controls = TraceLines(trace, "cc");
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [](const TraceLine& control) { return control.Number(0) == 4; }));
        }
    }
}

} // namespace
} // namespace ostrel::testing
