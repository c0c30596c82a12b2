#include "tests/combat/ShippedFight.h"

#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"

#include <algorithm>
#include <map>
#include <set>

namespace ostrel::testing
{
namespace
{

bool IsMonster(const std::string& id)
{
    return id.rfind("Monster", 0) == 0;
}

// Izael's timed passive rains two arrows on random enemies every four seconds of fight time (the
// fight clock stands still while a spell is in focus, so the frames between casts vary). Her own arrows only
// ever fly at her current target, so two enemies losing hit points to her soon after a cast is the rain (or
// the scorch it leaves).
TEST(CoverageSampleHeroesTest, IzaelsRainFallsOnTwoEnemiesEveryFourSeconds)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::vector<std::uint64_t> castFrames;
    std::vector<float> castTimesLeft;
    std::map<std::uint64_t, std::set<const ASensibleEntity*>> hurtOn;
    std::map<const ASensibleEntity*, float> lastHp;
    shipped.Fight(2, 1, {{"FixtureShielder", 1}, {"FixtureMender", 1}, {"Izael", 1}}, 1,
                  [&](std::uint64_t frame, const ACombatManager& manager)
                  {
                      for (const auto& ref : manager.playerEntities)
                          if (const auto* izael = dynamic_cast<const AHeroicEntity*>(ref.Get());
                              izael && izael->id == "Izael" &&
                              castFrames.size() < static_cast<std::size_t>(izael->m_passiveCastCount))
                          {
                              castFrames.push_back(frame);
                              castTimesLeft.push_back(
                                  dynamic_cast<const CombatManager&>(manager).timerFight());
                          }
                      for (const auto& ref : manager.enemyEntities)
                          if (const ASensibleEntity* enemy = ref.Get())
                          {
                              const auto before = lastHp.find(enemy);
                              if (before != lastHp.end() && enemy->CurrentHp() < before->second)
                                  hurtOn[frame].insert(enemy);
                              lastHp[enemy] = enemy->CurrentHp();
                          }
                  });
    ASSERT_GE(castFrames.size(), 3u);
    for (std::size_t i = 1; i < castFrames.size(); ++i)
        EXPECT_NEAR(castTimesLeft[i - 1] - castTimesLeft[i], 4.0f, 0.02f) << "cast " << i;
    std::size_t mostHurtAfterACast = 0;
    for (const std::uint64_t cast : castFrames)
    {
        std::set<const ASensibleEntity*> hurt;
        for (auto frame = hurtOn.lower_bound(cast); frame != hurtOn.end() && frame->first < cast + 240;
             ++frame)
            hurt.insert(frame->second.begin(), frame->second.end());
        mostHurtAfterACast = std::max(mostHurtAfterACast, hurt.size());
    }
    EXPECT_GE(mostHurtAfterACast, 2u);
}

// Yola's auto attack is a link: on an ally it heals, never hurts; on the closest enemy, which
// she falls back to when nobody needs her, it is a plain hit and heals nobody on the other side.
TEST(CoverageSampleHeroesTest, YolasLinkHealsAlliesAndNeverHurtsThem)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const std::set<std::string> allies{"Brutos", "Kops", "Yola"};
    const auto outcome = shipped.Fight(2, 2, {{"Yola", 20}, {"Brutos", 20}, {"Kops", 20}});
    const auto blows = TraceLines(outcome.trace, "damage", "Yola");
    EXPECT_FALSE(blows.empty()) << "she never fell back on an enemy";
    for (const TraceLine& blow : blows)
        EXPECT_TRUE(IsMonster(blow.fields.at(0))) << "damage Yola " << blow.fields.at(0);

    std::size_t allyHeals = 0;
    for (const TraceLine& heal : TraceLines(outcome.trace, "heal"))
    {
        EXPECT_FALSE(IsMonster(heal.id)) << "heal " << heal.id;
        allyHeals += allies.contains(heal.id) ? 1 : 0;
    }
    EXPECT_GT(allyHeals, 0u);
}

} // namespace
} // namespace ostrel::testing

namespace ostrel::testing
{
namespace
{

class CoveragePassiveEventsTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// The hitter's passive answers its own jabs (4) with a tap (11) on the one it hit, on the same
// frame, and stops after its second cast however long the golem lasts.
TEST_F(CoveragePassiveEventsTest, AHitPassiveFiresOnHitsUpToItsMaxCount)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::vector<std::uint64_t> jabs;
    std::vector<std::uint64_t> taps;
    const auto trace = shipped.Fight(1, 5, {{"FixtureHitter", 1}}).trace;
    for (const TraceLine& hit : TraceLines(trace, "damage", "FixtureHitter"))
        (hit.Number(1) == 11 ? taps : jabs).push_back(hit.frame);
    ASSERT_GT(jabs.size(), 2u) << trace.events;
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], jabs[0]);
    EXPECT_EQ(taps[1], jabs[1]);
}

// Against level 2-1's three monsters: the trophy hunter answers each kill of its own with a ping
// of 13 on every enemy, the mourner each enemy death, whoever made it, with a ping of 17. The
// death that ends the fight leaves nobody to ping.
TEST_F(CoveragePassiveEventsTest, KillAndDeathPassivesFireOncePerEvent)
{
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(2, 1, {{"FixtureTrophy", 1}, {"FixtureMourner", 1}});
    ASSERT_EQ(outcome.summary["result"], "win");
    const auto pingFrames = [&outcome](const char* id, std::int64_t amount)
    {
        std::set<std::uint64_t> frames;
        for (const TraceLine& hit : TraceLines(outcome.trace, "damage", id))
            if (hit.Number(1) == amount)
                frames.insert(hit.frame);
        return frames;
    };
    const auto deaths = TraceLines(outcome.trace, "death");
    ASSERT_EQ(deaths.size(), 3u);
    std::set<std::uint64_t> deathFrames;
    std::set<std::uint64_t> trophyKillFrames;
    const auto trophyHits = TraceLines(outcome.trace, "damage", "FixtureTrophy");
    for (std::size_t i = 0; i + 1 < deaths.size(); ++i)
    {
        deathFrames.insert(deaths[i].frame);
        for (const TraceLine& hit : trophyHits)
            if (hit.frame == deaths[i].frame && hit.fields.at(0) == deaths[i].id && hit.Number(1) == 150)
                trophyKillFrames.insert(hit.frame);
    }
    EXPECT_FALSE(trophyKillFrames.empty());
    EXPECT_EQ(pingFrames("FixtureTrophy", 13), trophyKillFrames) << outcome.trace.events;
    EXPECT_EQ(pingFrames("FixtureMourner", 17), deathFrames);
    EXPECT_TRUE(pingFrames("FixtureTrophy", 17).empty());
    EXPECT_TRUE(pingFrames("FixtureMourner", 13).empty());
}

// Each of the echoer's jabs carries a follow-up spell: the 150 detonation lands on the same
// monster right behind every jab.
TEST_F(CoveragePassiveEventsTest, AFollowUpSpellComesWithEveryHit)
{
    ASSERT_TRUE(shipped.loaded);
    std::size_t jabs = 0;
    std::size_t followUps = 0;
    for (const TraceLine& hit :
         TraceLines(shipped.Fight(1, 5, {{"FixtureEchoer", 1}}).trace, "damage", "FixtureEchoer"))
        ++(hit.Number(1) == 150 ? followUps : jabs);
    ASSERT_GT(jabs, 0u);
    EXPECT_GE(followUps + 1, jabs);
    EXPECT_LE(followUps, jabs);
}

} // namespace
} // namespace ostrel::testing

namespace ostrel::testing
{
namespace
{

// Level 3-5 outlasts a lone fixture fighter: the mender, whose heals cannot keep up, falls; the
// undying one, immortal from its first attack on, is still standing when time runs out.
TEST(CoverageBuffsTest, AnImmortalFighterOutlivesTheFight)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        bool survives;
    };
    for (const Case c : {Case{"FixtureUndying", true}, Case{"FixtureMender", false}})
    {
        const auto outcome = shipped.Fight(3, 5, {{c.hero, 1}});
        EXPECT_EQ(outcome.Saw(std::string(" death ") + c.hero), !c.survives) << c.hero;
        if (c.survives)
        {
            EXPECT_EQ(outcome.summary["reason"], "time");
            EXPECT_FALSE(TraceLines(outcome.trace, "buff", c.hero).empty());
        }
    }
}

} // namespace
} // namespace ostrel::testing

namespace ostrel::testing
{
namespace
{

// Each tapper's battle-start passive gives its on-hit jabs (4) a rider that taps (11) the one hit:
// for two hits, for six seconds, or for five hits within five seconds (the walk to the golem
// takes most of that time, so the time runs out first). The riders end; the jabs go on.
TEST(CoverageAutoAttackSpellTest, ARiderLastsItsCountOrItsTime)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        std::size_t fewest;
        std::size_t most;
    };
    for (const Case c :
         {Case{"FixtureTapper", 2, 2}, Case{"FixtureTimedTapper", 1, 4}, Case{"FixtureBriefTapper", 1, 4}})
    {
        const auto trace = shipped.Fight(1, 5, {{c.hero, 1}}).trace;
        std::vector<std::uint64_t> jabs;
        std::vector<std::uint64_t> taps;
        for (const TraceLine& hit : TraceLines(trace, "damage", c.hero))
            (hit.Number(1) == 11 ? taps : jabs).push_back(hit.frame);
        ASSERT_GT(jabs.size(), 6u) << c.hero;
        EXPECT_GE(taps.size(), c.fewest) << c.hero;
        EXPECT_LE(taps.size(), c.most) << c.hero;
        for (std::size_t i = 0; i < taps.size(); ++i)
            EXPECT_EQ(taps[i], jabs[i]) << c.hero << ": a tap rides on a jab";
    }
}

} // namespace
} // namespace ostrel::testing

namespace ostrel::testing
{
namespace
{

// The fuser's jabs (4) lay a half-second mark that taps (11) when its time ends: every tap comes
// half a second (29 or 30 frames, as the frame times add up) after a jab, and a jab lays a fresh
// fuse each time.
TEST(CoverageMarksTest, ADurationMarkFiresWhenItsTimeEnds)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto trace = shipped.Fight(1, 5, {{"FixtureFuser", 1}}).trace;
    std::set<std::uint64_t> jabs;
    std::vector<std::uint64_t> taps;
    for (const TraceLine& hit : TraceLines(trace, "damage", "FixtureFuser"))
        if (hit.Number(1) == 11)
            taps.push_back(hit.frame);
        else
            jabs.insert(hit.frame);
    ASSERT_GE(taps.size(), 3u) << trace.events;
    for (std::uint64_t tap : taps)
        EXPECT_TRUE(jabs.contains(tap - 30) || jabs.contains(tap - 29)) << "tap on frame " << tap;
}

} // namespace
} // namespace ostrel::testing
