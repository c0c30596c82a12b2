#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"
#include "tests/combat/ShippedFight.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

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
TEST(SampleHeroesTest, IzaelsRainFallsOnTwoEnemiesEveryFourSeconds)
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
TEST(SampleHeroesTest, YolasLinkHealsAlliesAndNeverHurtsThem)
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

// Frame -> the targets one source hit on that frame.
std::map<std::uint64_t, std::multiset<std::string>> HitsBy(const HeadlessFight::Trace& trace,
                                                           const std::string& source)
{
    std::map<std::uint64_t, std::multiset<std::string>> frames;
    std::istringstream lines(trace.events);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::uint64_t frame = 0;
        std::string kind, from, target;
        if (fields >> frame >> kind >> from >> target && kind == "damage" && from == source)
            frames[frame].insert(target);
    }
    return frames;
}

std::int64_t Field(const nlohmann::json& summary, const std::string& id, const char* field)
{
    for (const auto& entity : summary["entities"])
        if (entity["id"] == id && entity["side"] == "player")
            return entity[field].get<std::int64_t>();
    ADD_FAILURE() << id << " is not in the fight";
    return 0;
}

// Psilo's mind bolt is a line: fighting a hero, a toad and two slimes next to a tank, one bolt
// reaches every enemy standing on it. (The wolves of 2-1 jump onto him and leave him no bolt.)
TEST(SampleHeroesTest, PsilosMindBoltHitsEveryEnemyOnItsLine)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto outcome = shipped.Fight(2, 4, {{"Psilo", 9}, {"Brutos", 12}});
    EXPECT_EQ(outcome.summary["result"], "win");
    std::size_t widest = 0;
    for (const auto& [frame, targets] : HitsBy(outcome.trace, "Psilo"))
        widest = std::max(widest, std::set<std::string>(targets.begin(), targets.end()).size());
    EXPECT_GE(widest, 2u);
}

// Nobody in Damian's squad heals: what he heals comes from his backstab's leech.
TEST(SampleHeroesTest, DamiansBackstabLeechesLife)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(2, 1, {{"Damian", 8}, {"Brutos", 12}});
    EXPECT_EQ(outcome.summary["result"], "win");
    EXPECT_GT(Field(outcome.summary, "Damian", "healing"), 0);
    EXPECT_EQ(Field(outcome.summary, "Brutos", "healing"), 0);
}

// Each summoner's summon does its job in a fight against two wolves and a bird next to a tank:
// Zhang's clone cuts enemies, Sahator's totem joins the fight and draws the enemies' blows, and
// Runar's trap roots an enemy that steps on it. The clone's damage counts as Zhang's.
TEST(SampleHeroesTest, EachSummonActsInTheFight)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded);
    const auto zhang = shipped.Fight(2, 1, {{"Zhang", 10}, {"Brutos", 12}});
    ASSERT_FALSE(TraceLines(zhang.trace, "summon", "ZhangClone").empty());
    std::int64_t cloneDamage = 0;
    for (const TraceLine& cut : TraceLines(zhang.trace, "damage", "ZhangClone"))
        cloneDamage += cut.Number(1);
    EXPECT_GT(cloneDamage, 0);
    EXPECT_GE(Field(zhang.summary, "Zhang", "damageDealt"), cloneDamage);

    const auto sahator = shipped.Fight(2, 1, {{"Sahator", 10}, {"Brutos", 12}});
    const auto totem = TraceLines(sahator.trace, "summon", "SahatorTotem");
    ASSERT_FALSE(totem.empty());
    const auto blows = TraceLines(sahator.trace, "damage");
    EXPECT_TRUE(std::any_of(blows.begin(), blows.end(),
                            [](const TraceLine& blow) { return blow.fields.at(0) == "SahatorTotem"; }));

    const auto runar = shipped.Fight(2, 1, {{"Runar", 10}, {"Brutos", 12}});
    const auto controls = TraceLines(runar.trace, "cc");
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                            [](const TraceLine& control)
                            { return control.id.rfind("Monster", 0) == 0 && control.Number(0) == 0; }));
}

// The passives that fire on their own: Neit's battle-start passive gives every ally its energy
// bonus (stat 8, EnergyGained) on one frame before the first blow, and Brutos's got-hit passive
// hardens him (stat 1, Armor, +10) only after he was hit.
TEST(SampleHeroesTest, BattleStartAndGotHitPassivesFire)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(2, 1, {{"Neit", 10}, {"Brutos", 12}});
    const auto blows = TraceLines(outcome.trace, "damage");
    ASSERT_FALSE(blows.empty());
    const auto firstBlow = blows.front().frame;
    std::set<std::string> energised;
    std::set<std::uint64_t> frames;
    for (const TraceLine& stat : TraceLines(outcome.trace, "stat"))
        if (stat.Number(0) == 8)
        {
            energised.insert(stat.id);
            frames.insert(stat.frame);
        }
    EXPECT_EQ(energised, (std::set<std::string>{"Brutos", "Neit"}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LT(*frames.begin(), firstBlow);

    std::uint64_t firstHitOnBrutos = 0;
    for (const TraceLine& blow : blows)
        if (blow.fields.at(0) == "Brutos")
        {
            firstHitOnBrutos = blow.frame;
            break;
        }
    ASSERT_GT(firstHitOnBrutos, 0u);
    std::vector<std::uint64_t> hardenings;
    for (const TraceLine& stat : TraceLines(outcome.trace, "stat", "Brutos"))
        if (stat.Number(0) == 1 && stat.fields.at(2) == "10.000000")
            hardenings.push_back(stat.frame);
    ASSERT_FALSE(hardenings.empty());
    EXPECT_GE(hardenings.front(), firstHitOnBrutos);
}

// Neit's weakening steals: on the frame the wolf loses attack damage (stat 3, negative), Neit
// gains some.
TEST(SampleHeroesTest, AStealingStatModificationGivesTheCasterWhatTheTargetLoses)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded);
    const auto stats = TraceLines(shipped.Fight(2, 1, {{"Neit", 10}, {"Brutos", 12}}).trace, "stat");
    const auto weakened =
        std::find_if(stats.begin(), stats.end(),
                     [](const TraceLine& stat)
                     { return stat.id == "MonsterWolf" && stat.Number(0) == 3 && stat.Number(1) == 1; });
    ASSERT_NE(weakened, stats.end());
    EXPECT_TRUE(std::any_of(stats.begin(), stats.end(),
                            [&](const TraceLine& stat)
                            {
                                return stat.id == "Neit" && stat.frame == weakened->frame &&
                                       stat.Number(0) == 3 && stat.Number(1) == 0;
                            }));
}

// Damian's vanish gives him stealth (buff sign 0, type 0) and its crit bonus
// (stat 5) together. Against the toads and birds of 2-2 his backstab does not end the fight
// before the vanish comes.
TEST(SampleHeroesTest, DamiansVanishStealthsHim)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded);
    const auto trace = shipped.Fight(2, 2, {{"Damian", 8}, {"Brutos", 12}}).trace;
    const auto buffs = TraceLines(trace, "buff", "Damian");
    ASSERT_FALSE(buffs.empty());
    EXPECT_EQ(buffs.front().fields, (std::vector<std::string>{"0", "0"}));
    const auto stats = TraceLines(trace, "stat", "Damian");
    EXPECT_TRUE(std::any_of(stats.begin(), stats.end(),
                            [&](const TraceLine& stat)
                            { return stat.frame == buffs.front().frame && stat.Number(0) == 5; }));
}

} // namespace
} // namespace ostrel::testing
