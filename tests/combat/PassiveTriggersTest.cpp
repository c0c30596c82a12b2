// The heroes' passives as authored in the shipped and test content: which event wakes each one,
// whose events count, and the every, maximum, chance, condition and animation settings.
#include "LivingFixture.h"

#include "combat/AHeroicEntity.h"
#include "combat/CombatContent.h"
#include "combat/CombatManager.h"
#include "combat/EffectInfo.h"
#include "combat/HeadlessFight.h"
#include "engine/io/Log.h"
#include "tests/combat/ShippedFight.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

const PassiveInfo& Passive(const char* id)
{
    const PassiveInfo* passive = SharedContentWithFixtures().FindPassive(id);
    EXPECT_NE(passive, nullptr) << id;
    static const PassiveInfo none;
    return passive ? *passive : none;
}

// Counts the animator triggers an entity asks for.
class TriggerCounter final : public NullEntityPresenter
{
public:
    void SetAnimatorTrigger(std::string_view name) override { ++triggers[std::string(name)]; }
    std::map<std::string, int> triggers;
};

class PassiveTriggersTest : public LivingFixture
{
protected:
    AHeroicEntity& Holder(const char* passive)
    {
        AHeroicEntity& hero =
            MakeHero(std::string("holder of ") + passive, CombatSide::Player, 0.0f, 1000000);
        hero.m_passiveInfo = &Passive(passive);
        return hero;
    }

    // A blow of `amount` true damage from `source` that is not an auto attack: it raises no hit
    // events, only the death and kill ones when it is lethal.
    static void Strike(ASensibleEntity& victim, ASensibleEntity* source, std::int32_t amount = 10000000)
    {
        Damage blow;
        blow.damageSource = source;
        blow.damage = amount;
        blow.damageType = DamageType::True;
        blow.disableLifeSteal = true;
        victim.TakeDamage(blow, 1);
    }

    // One plain auto attack of `attacker` on `target`: a hit for both of them.
    static void PlainHit(ALivingEntity& attacker, ASensibleEntity& target)
    {
        attacker.SetTarget(&target);
        attacker.ExecuteAutoAttack(1);
    }

    void Clear(std::initializer_list<ASensibleEntity*> entities)
    {
        for (ASensibleEntity* entity : entities)
            engine.Destroy(&entity->GetObject());
        engine.RunFrames(1);
    }
};

// Each `who` lets through exactly its own sources: a death passive of each kind watches the death
// of the holder itself, of an allied hero, of an allied non-hero (a summon or a monster fighting
// for the squad), of an enemy hero and of an enemy monster.
TEST_F(PassiveTriggersTest, EachWhoCountsOnlyItsOwnSources)
{
    enum Source
    {
        Self,
        AllyHero,
        AllyOther,
        EnemyHero,
        EnemyOther,
        kSources
    };
    struct Case
    {
        const char* passive;
        std::set<int> fires;
    };
    const Case cases[] = {
        {"P.FixturePassive.Who.None", {Self, AllyHero, AllyOther, EnemyHero, EnemyOther}},
        {"P.FixturePassive.Who.Self", {Self}},
        {"P.FixturePassive.Who.Enemy", {EnemyHero, EnemyOther}},
        {"P.FixturePassive.Who.Ally", {Self, AllyHero, AllyOther}},
        {"P.FixturePassive.Who.EnemyHero", {EnemyHero}},
        {"P.FixturePassive.Who.AllyHero", {Self, AllyHero}},
    };
    for (const Case& c : cases)
        for (int source = 0; source < kSources; ++source)
        {
            SCOPED_TRACE(std::string(c.passive) + ", source " + std::to_string(source));
            AHeroicEntity& holder = Holder(c.passive);
            ASensibleEntity* victim = &holder;
            if (source == AllyHero || source == EnemyHero)
                victim =
                    &MakeHero("victim", source == AllyHero ? CombatSide::Player : CombatSide::Enemy, 2.0f);
            else if (source != Self)
                victim = &Make("victim", source == AllyOther ? CombatSide::Player : CombatSide::Enemy, 2.0f);
            engine.RunFrames(1);

            Strike(*victim, nullptr);
            ASSERT_TRUE(victim->IsDead());
            const int expected = c.fires.contains(source) ? 1 : 0;
            EXPECT_EQ(holder.m_passiveCastCount, expected);
            EXPECT_EQ(holder.m_passiveEventCount, expected) << "only events that passed `who` are counted";
            if (victim == &holder)
                Clear({&holder});
            else
                Clear({&holder, victim});
        }
}

// `when` decides the source: an Event passive on Hit answers the holder's hits and ignores the
// fight timer; a Time passive answers every whole second of the timer, whatever its `_event`
// says (here Hit), and ignores the hits. Neither asks for an animation.
TEST_F(PassiveTriggersTest, WhenChoosesBetweenTheEventAndTheTimer)
{
    struct Case
    {
        const char* passive;
        int afterThreeHits;
        int afterTwoSeconds;
    };
    for (const Case c : {Case{"P.FixturePassive.OnHit", 3, 3}, Case{"P.FixturePassive.EachSecond", 0, 2}})
    {
        SCOPED_TRACE(c.passive);
        TriggerCounter presenter;
        AHeroicEntity& holder = Holder(c.passive);
        holder.SetPresenter(&presenter);
        ALivingEntity& foe = Make("foe", CombatSide::Enemy, 1.0f, 100000);
        engine.RunFrames(1);

        for (int i = 0; i < 3; ++i)
            PlainHit(holder, foe);
        EXPECT_EQ(holder.m_passiveCastCount, c.afterThreeHits);
        for (int i = 0; i < 2; ++i)
            manager->onTimerSecondChange.Invoke(PassiveCallback{});
        EXPECT_EQ(holder.m_passiveCastCount, c.afterTwoSeconds);
        EXPECT_EQ(presenter.triggers["PassiveTrigger"], 0);
        holder.SetPresenter(nullptr);
        Clear({&holder, &foe});
    }
}

// The game's rule: a passive on SpellHit is never wired to anything. Spell hits are what marks
// react to; a hero's passive ignores them and every other event too, so it never counts an event
// nor casts.
TEST_F(PassiveTriggersTest, ASpellHitPassiveNeverFires)
{
    AHeroicEntity& holder = Holder("P.FixturePassive.OnSpellHit");
    ALivingEntity& foe = Make("foe", CombatSide::Enemy, 1.0f, 100000);
    ALivingEntity& doomed = Make("doomed", CombatSide::Enemy, 1.5f);
    const SpellInfo* spellJab = SharedContentWithFixtures().FindSpell("Fixture.Passive.SpellJab");
    ASSERT_NE(spellJab, nullptr);
    ASSERT_TRUE(spellJab->aoe.isActive);
    engine.RunFrames(1);

    manager->onBattleStart.Invoke(PassiveCallback{});
    manager->onTimerSecondChange.Invoke(PassiveCallback{});
    // A new target, a hit given and a hit taken, an attack started, a kill and a death.
    PlainHit(holder, foe);
    PlainHit(foe, holder);
    holder.CastAttack(false, nullptr);
    Strike(doomed, &holder);
    ASSERT_TRUE(doomed.IsDead());
    // Spell hits given and taken.
    const std::int32_t foeBefore = foe.m_currentHp;
    const std::int32_t holderBefore = holder.m_currentHp;
    holder.ExecuteSpellAOE(*spellJab, {Ref<ASensibleEntity>(&foe)}, &holder, 0, nullptr);
    foe.ExecuteSpellAOE(*spellJab, {Ref<ASensibleEntity>(&holder)}, &foe, 0, nullptr);
    EXPECT_EQ(foeBefore - foe.m_currentHp, 6);
    EXPECT_EQ(holderBefore - holder.m_currentHp, 6);
    RunSeconds(1.0f);
    EXPECT_EQ(holder.m_passiveEventCount, 0);
    EXPECT_EQ(holder.m_passiveCastCount, 0);
}

// Brutos's Harden answers enemy blows only, on 30 percent of them: every enemy hit is counted,
// about three in ten cast, and each cast plays the PassiveTrigger animation (its `animation`), no
// other. His own side's blows are not counted at all.
TEST_F(PassiveTriggersTest, BrutosHardensOnAboutThirtyPercentOfEnemyBlowsWithItsAnimation)
{
    TriggerCounter presenter;
    AHeroicEntity& brutos = Holder("Brutos.Passive");
    brutos.SetPresenter(&presenter);
    ALivingEntity& foe = Make("foe", CombatSide::Enemy, 1.0f);
    ALivingEntity& friendly = Make("friend", CombatSide::Player, -1.0f);
    engine.RunFrames(1);

    for (int i = 0; i < 20; ++i)
        PlainHit(friendly, brutos);
    EXPECT_EQ(brutos.m_passiveEventCount, 0);

    constexpr int kBlows = 400;
    for (int i = 0; i < kBlows; ++i)
        PlainHit(foe, brutos);
    EXPECT_EQ(brutos.m_passiveEventCount, kBlows);
    // 31 in 100 draws pass (0 to 30); a fair stream stays well inside this band.
    EXPECT_GT(brutos.m_passiveCastCount, kBlows * 20 / 100);
    EXPECT_LT(brutos.m_passiveCastCount, kBlows * 42 / 100);
    EXPECT_EQ(presenter.triggers["PassiveTrigger"], brutos.m_passiveCastCount);
    brutos.SetPresenter(nullptr);
}

// Zhang's Exploit answers his hits on enemy heroes slowed at that moment (Psilo's mind bolt is
// the slow of the sample squad), on half of them: an unslowed hero, a slowed monster or a slowed
// ally are never exploited and not even counted; on a slowed enemy hero each hit is counted and
// about half add the exploit's blow.
TEST_F(PassiveTriggersTest, ZhangExploitsSlowedEnemyHeroesOnHalfOfHisHits)
{
    const auto* slow =
        dynamic_cast<const StatsModificationInfo*>(SharedContentWithFixtures().FindEffect("E.Psilo.Slow"));
    ASSERT_NE(slow, nullptr);
    const SpellInfo* mindBolt = SharedContentWithFixtures().FindSpell("Psilo.MindBolt");
    ASSERT_NE(mindBolt, nullptr);
    ASSERT_TRUE(std::any_of(mindBolt->aoe.effects2.begin(), mindBolt->aoe.effects2.end(),
                            [slow](const SpellInfo::Effect2& effect) { return effect.effectInfo == slow; }));

    AHeroicEntity& zhang = Holder("Zhang.Passive");
    AHeroicEntity& psilo = MakeHero("psilo", CombatSide::Player, -1.0f);
    AHeroicEntity& rival = MakeHero("rival", CombatSide::Enemy, 1.0f, 10000000);
    ALivingEntity& monster = Make("monster", CombatSide::Enemy, 1.0f, 10000000);
    AHeroicEntity& ally = MakeHero("ally", CombatSide::Player, 1.0f, 10000000);
    engine.RunFrames(1);

    for (int i = 0; i < 20; ++i)
        PlainHit(zhang, rival);
    EXPECT_EQ(zhang.m_passiveEventCount, 0) << "an enemy hero that is not slowed";

    for (ASensibleEntity* target :
         {static_cast<ASensibleEntity*>(&rival), static_cast<ASensibleEntity*>(&monster),
          static_cast<ASensibleEntity*>(&ally)})
    {
        psilo.ApplyStatModification(*target, *slow, false, 0, 0);
        ASSERT_TRUE(target->HasStatModification(StatsModification::Stat::Speed, Sign::Negative));
    }
    for (int i = 0; i < 20; ++i)
    {
        PlainHit(zhang, monster);
        PlainHit(zhang, ally);
    }
    EXPECT_EQ(zhang.m_passiveEventCount, 0) << "a slowed monster or ally";
    EXPECT_EQ(zhang.m_passiveCastCount, 0);

    // Each exploit is one more blow on top of the plain hit, one that is no auto attack.
    int exploits = 0;
    rival.onHpLost.Add([&exploits](std::int32_t, float, const Damage& damage)
                       { exploits += damage.triggerOnhit ? 0 : 1; });
    constexpr int kHits = 400;
    for (int i = 0; i < kHits; ++i)
        PlainHit(zhang, rival);
    EXPECT_EQ(zhang.m_passiveEventCount, kHits);
    EXPECT_GT(zhang.m_passiveCastCount, kHits * 38 / 100);
    EXPECT_LT(zhang.m_passiveCastCount, kHits * 64 / 100);
    EXPECT_EQ(exploits, zhang.m_passiveCastCount);
}

// Psilo's Miasma answers her own kills, twice per fight at most: the kills of someone else do
// not count, and after two casts her kills are not even counted.
TEST_F(PassiveTriggersTest, PsiloCastsMiasmaOnHerFirstTwoKillsOnly)
{
    AHeroicEntity& psilo = Holder("Psilo.Passive");
    AHeroicEntity& friendHero = MakeHero("friend", CombatSide::Player, -1.0f);
    std::vector<ALivingEntity*> foes;
    for (int i = 0; i < 4; ++i)
        foes.push_back(&Make("foe " + std::to_string(i), CombatSide::Enemy, 1.0f + static_cast<float>(i)));
    engine.RunFrames(1);

    Strike(*foes[0], &friendHero);
    EXPECT_EQ(psilo.m_passiveCastCount, 0);
    Strike(*foes[1], &psilo);
    EXPECT_EQ(psilo.m_passiveCastCount, 1);
    Strike(*foes[2], &psilo);
    EXPECT_EQ(psilo.m_passiveCastCount, 2);
    Strike(*foes[3], &psilo);
    EXPECT_EQ(psilo.m_passiveCastCount, 2);
    EXPECT_EQ(psilo.m_passiveEventCount, 2);
}

// Lyra's Last Rites answers the death of an allied hero, once per fight: a summon of her side, an
// enemy hero or an enemy monster dying leaves it unspent, the first fallen ally hero spends it
// and the second one gets nothing.
TEST_F(PassiveTriggersTest, LyraPerformsLastRitesForTheFirstFallenAllyHeroOnly)
{
    AHeroicEntity& lyra = Holder("Lyra.Passive");
    ALivingEntity& summon = Make("summon", CombatSide::Player, -1.0f);
    AHeroicEntity& rival = MakeHero("rival", CombatSide::Enemy, 2.0f);
    ALivingEntity& monster = Make("monster", CombatSide::Enemy, 2.5f);
    AHeroicEntity& first = MakeHero("first", CombatSide::Player, -1.5f);
    AHeroicEntity& second = MakeHero("second", CombatSide::Player, -2.0f);
    engine.RunFrames(1);

    for (ASensibleEntity* other :
         {static_cast<ASensibleEntity*>(&summon), static_cast<ASensibleEntity*>(&rival),
          static_cast<ASensibleEntity*>(&monster)})
        Strike(*other, nullptr);
    EXPECT_EQ(lyra.m_passiveCastCount, 0);
    EXPECT_FALSE(second.IsImmortal());
    Strike(first, nullptr);
    EXPECT_EQ(lyra.m_passiveCastCount, 1);
    EXPECT_TRUE(second.IsImmortal()) << "the rites reach the surviving heroes";
    EXPECT_FALSE(summon.IsImmortal());
    RunSeconds(2.0f);
    Strike(second, nullptr);
    EXPECT_EQ(lyra.m_passiveCastCount, 1);
}

// Frame by frame, what the watch sees of one hero's passive counters.
struct PassiveLog
{
    std::vector<std::uint64_t> eventFrames;
    std::vector<std::uint64_t> castFrames;
    std::int32_t events = 0;
    std::int32_t casts = 0;
};

AHeroicEntity* FindHero(const ACombatManager& manager, const std::string& id)
{
    for (const auto& entity : manager.playerEntities)
        if (entity.Get() && entity.Get()->id == id)
            return dynamic_cast<AHeroicEntity*>(entity.Get());
    return nullptr;
}

void Follow(const ACombatManager& manager, std::uint64_t frame, const std::string& id, PassiveLog& log)
{
    const AHeroicEntity* hero = FindHero(manager, id);
    if (!hero)
        return;
    for (std::int32_t i = log.events; i < hero->m_passiveEventCount; ++i)
        log.eventFrames.push_back(frame);
    for (std::int32_t i = log.casts; i < hero->m_passiveCastCount; ++i)
        log.castFrames.push_back(frame);
    log.events = hero->m_passiveEventCount;
    log.casts = hero->m_passiveCastCount;
}

class PassiveTriggerFightsTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// Kops's Heavy Blow replaces exactly every third auto attack: the attack that starts with the
// third, sixth, ninth... count carries the heavy blow's spell, the others stay plain hits. Lyra
// keeps him alive against the golem long enough for a good number of attacks.
TEST_F(PassiveTriggerFightsTest, KopsHeavyBlowReplacesEveryThirdAttack)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::size_t attacks = 0;
    for (std::uint64_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        std::vector<bool> replaced;
        std::int32_t casts = 0;
        shipped.Fight(1, 5, {{"Kops", 1}, {"Lyra", 10}}, seed,
                      [&](std::uint64_t, const ACombatManager& manager)
                      {
                          const AHeroicEntity* kops = FindHero(manager, "Kops");
                          const auto seen = static_cast<std::int32_t>(replaced.size());
                          if (!kops || kops->m_passiveEventCount == seen)
                              return;
                          ASSERT_EQ(kops->m_passiveEventCount, seen + 1)
                              << "two attacks started on one frame";
                          casts = kops->m_passiveCastCount;
                          const SpellInfo* attack = kops->m_currentAutoAttackInfo;
                          replaced.push_back(attack && attack->name == "Kops.HeavyBlow");
                      });
        for (std::size_t i = 0; i < replaced.size(); ++i)
            EXPECT_EQ(replaced[i], (i + 1) % 3 == 0) << "attack " << i + 1;
        EXPECT_EQ(casts, static_cast<std::int32_t>(replaced.size() / 3));
        attacks += replaced.size();
    }
    EXPECT_GE(attacks, 18u);
}

// Runar's Scavenge answers every second enemy death: in a fight against four monsters, each death
// is counted on its frame and the scavenge is cast on the frames of the second and the fourth.
TEST_F(PassiveTriggerFightsTest, RunarScavengesOnEverySecondEnemyDeath)
{
    ASSERT_TRUE(shipped.loaded);
    PassiveLog runar;
    const auto outcome = shipped.Fight(2, 2, {{"Runar", 30}, {"Brutos", 30}, {"Lyra", 30}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       { Follow(manager, frame, "Runar", runar); });
    ASSERT_EQ(outcome.summary["result"], "win") << outcome.trace.events;
    std::vector<std::uint64_t> enemyDeaths;
    for (const TraceLine& death : TraceLines(outcome.trace, "death"))
        if (death.id.rfind("Monster", 0) == 0)
            enemyDeaths.push_back(death.frame);
    ASSERT_EQ(enemyDeaths.size(), 4u);
    EXPECT_EQ(runar.eventFrames, enemyDeaths);
    EXPECT_EQ(runar.castFrames, (std::vector<std::uint64_t>{enemyDeaths[1], enemyDeaths[3]}));
    // The scavenge lands: Runar's attack speed (stat 4) goes up on that frame. (The fourth death
    // ends the fight, and nothing lands after the end.)
    const auto stats = TraceLines(outcome.trace, "stat", "Runar");
    ASSERT_FALSE(runar.castFrames.empty());
    EXPECT_TRUE(std::any_of(stats.begin(), stats.end(),
                            [&runar](const TraceLine& stat) {
                                return stat.frame == runar.castFrames[0] && stat.Number(0) == 4 &&
                                       stat.Number(1) == 0;
                            }))
        << outcome.trace.events;
}

// In a fight where Psilo makes four kills, Miasma is cast twice, each time on the frame of a death.
TEST_F(PassiveTriggerFightsTest, PsiloCastsMiasmaTwiceInAFightOfMoreKills)
{
    ASSERT_TRUE(shipped.loaded);
    PassiveLog psilo;
    const auto outcome = shipped.Fight(2, 2, {{"Psilo", 30}, {"Brutos", 30}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       { Follow(manager, frame, "Psilo", psilo); });
    std::int64_t kills = 0;
    for (const auto& entity : outcome.summary["entities"])
        if (entity["id"] == "Psilo")
            kills = entity["kills"].get<std::int64_t>();
    ASSERT_GT(kills, 2) << outcome.summary.dump();
    std::set<std::uint64_t> deathFrames;
    for (const TraceLine& death : TraceLines(outcome.trace, "death"))
        deathFrames.insert(death.frame);
    ASSERT_EQ(psilo.castFrames.size(), 2u);
    for (std::uint64_t frame : psilo.castFrames)
        EXPECT_TRUE(deathFrames.contains(frame)) << frame;
}

// In a lost fight on level 3-3, Lyra performs her rites once, on the frame the first hero of her
// squad falls: not when Sahator's totem fell before, nor for the later deaths of Zhang's clones,
// a monster or Zhang himself.
TEST_F(PassiveTriggerFightsTest, LyraPerformsLastRitesOnceWhenTheFirstHeroOfHerSquadFalls)
{
    ASSERT_TRUE(shipped.loaded);
    PassiveLog lyra;
    const std::set<std::string> heroes{"Lyra", "Sahator", "Zhang"};
    const auto outcome = shipped.Fight(3, 3, {{"Lyra", 20}, {"Zhang", 20}, {"Sahator", 20}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       { Follow(manager, frame, "Lyra", lyra); });
    std::vector<std::uint64_t> heroDeaths;
    std::vector<std::uint64_t> otherDeaths;
    for (const TraceLine& death : TraceLines(outcome.trace, "death"))
        (heroes.contains(death.id) ? heroDeaths : otherDeaths).push_back(death.frame);
    ASSERT_GE(heroDeaths.size(), 2u) << outcome.trace.events;
    ASSERT_FALSE(otherDeaths.empty());
    ASSERT_LT(otherDeaths.front(), heroDeaths.front()) << "a summon falls first";
    EXPECT_EQ(lyra.castFrames, std::vector<std::uint64_t>{heroDeaths.front()});
}

// Over a few fights against three wolves (whose bites are the hits he answers), Brutos hardens on
// roughly three enemy blows in ten; the seeds fix the draws, so the share only has to stay in a
// loose band.
TEST_F(PassiveTriggerFightsTest, BrutosHardensOnAboutAThirdOfTheBlowsOfAFight)
{
    ASSERT_TRUE(shipped.loaded);
    std::int32_t events = 0;
    std::int32_t casts = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u})
    {
        PassiveLog brutos;
        shipped.Fight(3, 1, {{"Brutos", 40}, {"Lyra", 40}}, seed,
                      [&](std::uint64_t frame, const ACombatManager& manager)
                      { Follow(manager, frame, "Brutos", brutos); });
        events += brutos.events;
        casts += brutos.casts;
    }
    ASSERT_GE(events, 100);
    EXPECT_GT(casts * 100, events * 18);
    EXPECT_LT(casts * 100, events * 45);
}

// A fighter authored without a passive is reported once with its name, and fights on: its jabs
// keep landing after the report and the level is won.
TEST_F(PassiveTriggerFightsTest, AHeroWithoutAPassiveIsReportedAndFightsOn)
{
    ASSERT_TRUE(shipped.loaded);
    LogCapture log;
    const auto outcome = shipped.Fight(1, 1, {{"FixturePassiveBare", 1}});
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"FixturePassiveBare"}));
    EXPECT_EQ(outcome.summary["result"], "win");
    EXPECT_FALSE(TraceLines(outcome.trace, "damage", "FixturePassiveBare").empty());
}

// In a real fight too, the spell-hit passive of a fighter whose every blow is a spell hit counts
// nothing, from the first frame to the last.
TEST_F(PassiveTriggerFightsTest, ASpellHitPassiveStaysSilentThroughAFight)
{
    ASSERT_TRUE(shipped.loaded);
    PassiveLog deaf;
    const auto outcome = shipped.Fight(1, 2, {{"FixturePassiveDeaf", 1}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       { Follow(manager, frame, "FixturePassiveDeaf", deaf); });
    EXPECT_EQ(outcome.summary["result"], "win");
    EXPECT_FALSE(TraceLines(outcome.trace, "damage", "FixturePassiveDeaf").empty());
    EXPECT_EQ(deaf.events, 0);
    EXPECT_EQ(deaf.casts, 0);
}

// The fight clock goes on after a hero falls, but a fallen hero's timed spell stays silent: the
// ticker falls in the second world while the undying fighter keeps the fight going to the end.
TEST_F(PassiveTriggerFightsTest, AFallenHerosTimedPassiveStaysSilent)
{
    ASSERT_TRUE(shipped.loaded);
    PassiveLog ticker;
    std::optional<std::uint64_t> fellOn;
    shipped.Fight(3, 5, {{"FixtureUndying", 1}, {"FixtureTicker", 1}}, 1,
                  [&](std::uint64_t frame, const ACombatManager& manager)
                  {
                      Follow(manager, frame, "FixtureTicker", ticker);
                      const AHeroicEntity* hero = FindHero(manager, "FixtureTicker");
                      if (hero && hero->IsDead() && !fellOn)
                          fellOn = frame;
                  });
    ASSERT_TRUE(fellOn) << "the ticker outlived the fight";
    ASSERT_FALSE(ticker.castFrames.empty()) << "the ticker fell before its first tick";
    EXPECT_LE(ticker.castFrames.back(), *fellOn);
}

class PassiveEventsFightTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// The hitter's passive answers its own jabs (4) with a tap (11) on the one it hit, on the same
// frame, and stops after its second cast however long the golem lasts.
TEST_F(PassiveEventsFightTest, AHitPassiveFiresOnHitsUpToItsMaxCount)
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
TEST_F(PassiveEventsFightTest, KillAndDeathPassivesFireOncePerEvent)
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
TEST_F(PassiveEventsFightTest, AFollowUpSpellComesWithEveryHit)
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

// Each tapper's battle-start passive gives its on-hit jabs (4) a rider that taps (11) the one hit:
// for two hits, for six seconds, or for five hits within five seconds (the walk to the golem
// takes most of that time, so the time runs out first). The riders end; the jabs go on.
TEST(AutoAttackRiderFightTest, ARiderLastsItsCountOrItsTime)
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
