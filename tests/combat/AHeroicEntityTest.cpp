// Heroes: energy from every source, readiness, the active cast on real time under the focus,
// cancellation, passives and their conditions, and the stat set-up.
#include "LivingFixture.h"

#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

// Drives heroes through small fights, by calling their combat methods directly or by running the
// engine for a set time, and then reads energy, cast state, hit points and counters back. The
// fixture stands a player hero one unit from an enemy; tests that need a fresh hero for each case
// make their own. The cases are tied together by shared state: reaching full energy can start a
// cast, a cast can freeze the time scale of the whole engine, and chance rolls draw from the
// fight's one random generator. Several tests therefore put the time scale or the entity lists
// back before going on.
class HeroicEntityTest : public LivingFixture
{
protected:
    HeroicEntityTest()
        : hero(MakeHero("hero", CombatSide::Player, 0.0f)), enemy(Make("enemy", CombatSide::Enemy, 1.0f))
    {
        // The energy needed for a cast is 100. The one-second cast is what the later RunSeconds
        // spans are measured against: 0.3 s is still inside a cast, 1.1 s is past its end.
        hero.m_energy = 100;
        hero.m_spellCastTime = 1.0f;
    }

    // The passive fires `spell` (a 1-damage hit on the current target unless given).
    PassiveInfo& Passive(PassiveInfo::When when, PassiveInfo::Event event)
    {
        PassiveInfo& passive = passives.emplace_back();
        passive.when = when;
        passive._event = event;
        // The spell is aimed at the hero's current target, so a test that fires the passive
        // without calling SetTarget has to put another spell in its place, as the time passive
        // does.
        passive.spellToCast =
            &DirectSpell(Targeting(TargetingInfo::QuickTarget::Current), {&DamageEffect(1.0f)});
        return passive;
    }

    // Heroes hold plain pointers to these entries in m_passiveInfo. Adding at the end of a deque
    // leaves the earlier elements where they are, whereas a growing vector could move them and
    // leave those pointers dangling.
    std::deque<PassiveInfo> passives;
    AHeroicEntity& hero;
    ALivingEntity& enemy;
};

TEST_F(HeroicEntityTest, EnergyFromHitsTakenDodgesAndAttacks)
{
    struct Case
    {
        const char* what;
        bool shielded;
        bool overcharged;
        float expected;
    };
    // A hit of 150 gives 15 energy, one point for ten damage. A shield does not lower the gain,
    // while the Overcharged debuff blocks it altogether.
    for (const Case c : {Case{"plain", false, false, 15.0f}, Case{"shielded", true, false, 15.0f},
                         Case{"overcharged", false, true, 0.0f}})
    {
        SCOPED_TRACE(c.what);
        AHeroicEntity& h = MakeHero(c.what, CombatSide::Player, 0.0f);
        h.m_energy = 100;
        if (c.shielded)
        {
            ShieldInfo info;
            h.AddShield(std::make_shared<Shield>(Ref<ASensibleEntity>(), 1000, false, 1.0f,
                                                 std::vector<std::shared_ptr<StatsModification>>{}, info));
        }
        if (c.overcharged)
            h.ReceiveBuff(std::make_shared<Buff>(DebuffType::Overcharged, 10.0f));
        Damage hit;
        hit.damage = 150;
        // True damage with life steal off keeps armour and healing out of the sum, so the energy
        // follows from the 150 alone.
        hit.damageType = DamageType::True;
        hit.disableLifeSteal = true;
        h.TakeDamage(hit, 1);
        EXPECT_FLOAT_EQ(h.CurrentEnergy(), c.expected);
    }

    // A dodge pays half the rate of a hit taken: 200 dodged damage gives 10 energy, where 200
    // taken at the rate above would give 20.
    hero.DodgeDamage(200.0f);
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 10.0f);

    // Not clamped at the maximum.
    hero.m_energyGrowth = 20;
    // Starts just under the 100 needed, so that one attack's growth of 20 goes past it: 95 + 20 =
    // 115.
    hero.SetCurrentEnergy(95.0f);
    hero.SetTarget(&enemy);
    hero.ExecuteAutoAttack(10);
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 115.0f);
}

TEST_F(HeroicEntityTest, ReadinessCastsOrWaitsForTheCard)
{
    struct Case
    {
        CombatSide side;
        bool autoPlay;
        bool debug;
        bool casts;
    };
    // A full bar casts at once for an enemy, under auto play or in debug mode. Only a player's
    // hero with both switches off waits, and then the spell is offered through the availability
    // event instead.
    for (const Case c :
         {Case{CombatSide::Player, false, false, false}, Case{CombatSide::Player, true, false, true},
          Case{CombatSide::Player, false, true, true}, Case{CombatSide::Enemy, false, false, true}})
    {
        AHeroicEntity& h = MakeHero("h", c.side, 0.0f);
        h.m_energy = 100;
        manager->autoPlayCombat = c.autoPlay;
        manager->debug = c.debug;
        bool offered = false;
        h.onSpellAvailabilityChanged.Add([&](bool available) { offered = available; });
        // The listener has to be in place before this call, because the gain from 0 to 100 is what
        // raises the event or starts the cast.
        h.GainEnergy(100.0f);
        EXPECT_EQ(h.IsCasting(), c.casts);
        EXPECT_EQ(offered, !c.casts);
        h.CancelSpellCast(true);
        // The time scale belongs to the engine, not to the hero, so a freeze left by one case's
        // cast would carry over into the next.
        engine.time().timeScale = 1.0f;
    }
}

TEST_F(HeroicEntityTest, ActiveCastFinishesOnRealTimeWhileTimeIsFrozen)
{
    // The hero gets no target in this test. A spell aimed at None finds the enemy by itself, and
    // its 300 damage lands in full: 1000 - 300 = 700.
    hero.m_spellInfo = &DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(300.0f)});
    hero.SetCurrentEnergy(100.0f);
    int launches = 0;
    hero.onSpellLauch.Add([&] { ++launches; });
    hero.CastActiveSpell();
    EXPECT_TRUE(hero.IsCasting());
    // Game time stands still during the cast, so only a cast that counts real time can reach its
    // end in the spans below.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);

    // A second request neither restarts the cast nor shortens the focus.
    RunSeconds(0.5f);
    hero.CastActiveSpell();
    EXPECT_GT(hero.m_currentSpellCastTime, 0.4f);

    // Together with the first half second this makes 1.1 s, just past the one-second cast. Had the
    // second request started the cast over, 0.4 s would still be left here and nothing would have
    // launched.
    RunSeconds(0.6f);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(enemy.m_currentHp, 700);
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 0.0f);
    EXPECT_FALSE(hero.IsCasting());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(HeroicEntityTest, StunCancelsTheCastKeepsTheEnergyAndCastsAgainAfter)
{
    // Auto play lets the hero cast again by itself once the stun is over; without it the full bar
    // would only be offered to the player.
    manager->autoPlayCombat = true;
    hero.m_spellInfo = &DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(300.0f)});
    hero.GainEnergy(100.0f);
    ASSERT_TRUE(hero.IsCasting());

    CrowdControlInfo stun;
    stun.type = CrowdControl2::Type::Stun;
    hero.AddCrowdControl(std::make_shared<CrowdControl2>(0.5f, stun));
    EXPECT_FALSE(hero.IsCasting());
    // The energy is spent when a cast completes, not when it starts, so a cancelled cast leaves
    // all 100 for the next try.
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 100.0f);

    // Time is set running by hand, so that the 0.6 s below outlast the 0.5 s stun whatever scale
    // the broken-off cast left behind.
    engine.time().timeScale = 1.0f;
    RunSeconds(0.6f);
    EXPECT_TRUE(hero.IsCasting());
    // Longer than the one-second cast, so the second attempt has landed its 300 damage, and landed
    // it once.
    RunSeconds(1.1f);
    EXPECT_EQ(enemy.m_currentHp, 700);
}

TEST_F(HeroicEntityTest, DeathCancelsTheCastForGood)
{
    hero.m_spellInfo = &DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(300.0f)});
    hero.SetCurrentEnergy(100.0f);
    hero.CastActiveSpell();
    // Stops 0.3 s into the one-second cast, so death meets a spell that has not launched yet.
    RunSeconds(0.3f);
    hero.SetCurrentEntityState(EntityState::Dead);
    EXPECT_FALSE(hero.IsCasting());
    // Unlike a stun, death also takes the energy, which leaves the hero nothing to cast with after
    // a revival.
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 0.0f);

    hero.Revive();
    // Twice the length of a whole cast: a cast that had merely been paused by death would have hit
    // the enemy by now.
    RunSeconds(2.0f);
    EXPECT_EQ(enemy.m_currentHp, 1000);
}

TEST_F(HeroicEntityTest, TimePassiveFiresOnEveryThirdSecondAtMostTwice)
{
    PassiveInfo& passive = Passive(PassiveInfo::When::Time, PassiveInfo::Event::BattleStart);
    passive.every = Simple(3.0f);
    passive.maxCount = Simple(2.0f);
    passive.spellToCast = &DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(1.0f)});
    hero.m_passiveInfo = &passive;
    // The passive is assigned before this frame because the hero looks at it on start-up; a hero
    // without one reports its error in the same frame.
    engine.RunFrames(1);

    // Each call stands for one second of the fight's timer. The passive fires on the third and
    // sixth; the ninth would be its next turn, but the maximum of two is already reached.
    for (int second = 1; second <= 9; ++second)
        manager->onTimerSecondChange.Invoke(PassiveCallback{});
    EXPECT_EQ(hero.m_passiveCastCount, 2);
    // The maximum is checked first: once reached, events are no longer counted.
    EXPECT_EQ(hero.m_passiveEventCount, 6);
    EXPECT_EQ(enemy.m_currentHp, 998);
}

TEST_F(HeroicEntityTest, PassiveTriggersReachTheirSources)
{
    struct Case
    {
        PassiveInfo::Event event;
        int expectedCasts;
    };
    // SpellHit is the counter-example: its case falls to the default branch and raises only the
    // battle start, which must not set it off.
    for (const Case c : {Case{PassiveInfo::Event::Hit, 1}, Case{PassiveInfo::Event::GotHit, 1},
                         Case{PassiveInfo::Event::Kill, 1}, Case{PassiveInfo::Event::Death, 1},
                         Case{PassiveInfo::Event::SelectTarget, 1}, Case{PassiveInfo::Event::BattleStart, 1},
                         Case{PassiveInfo::Event::SpellHit, 0}})
    {
        SCOPED_TRACE(static_cast<int>(c.event));
        AHeroicEntity& h = MakeHero("h", CombatSide::Player, 0.0f);
        // With 5 hit points the foe dies from a single attack of 100, so the same blow serves the
        // Hit, Kill and Death cases.
        ALivingEntity& foe = Make("foe", CombatSide::Enemy, 1.0f, 5);
        PassiveInfo& passive = Passive(PassiveInfo::When::Event, c.event);
        // A spell on the hero itself with no effects: the cast is counted, but it deals no damage
        // that could set off further triggers.
        passive.spellToCast = &DirectSpell(Targeting(TargetingInfo::QuickTarget::Self), {});
        h.m_passiveInfo = &passive;
        engine.RunFrames(1);

        switch (c.event)
        {
        case PassiveInfo::Event::Hit:
        case PassiveInfo::Event::Kill:
        case PassiveInfo::Event::Death:
            h.SetTarget(&foe);
            h.ExecuteAutoAttack(100);
            break;
        case PassiveInfo::Event::GotHit:
            foe.SetTarget(&h);
            foe.ExecuteAutoAttack(1);
            break;
        case PassiveInfo::Event::SelectTarget:
            h.SetTarget(&foe);
            break;
        default:
            manager->onBattleStart.Invoke(PassiveCallback{});
            break;
        }
        EXPECT_EQ(h.m_passiveCastCount, c.expectedCasts);
        engine.Destroy(&h.GetObject());
        engine.Destroy(&foe.GetObject());
        // The destroyed pair goes before the next case, so an old hero whose passive listens for
        // the same events cannot take part in it.
        engine.RunFrames(1);
    }
}

TEST_F(HeroicEntityTest, AttackPassiveReplacesTheAttackOnItsChance)
{
    PassiveInfo& passive = Passive(PassiveInfo::When::Event, PassiveInfo::Event::Attack);
    passive.chance = Simple(30.0f);
    passive.spellToCast =
        &DirectSpell(Targeting(TargetingInfo::QuickTarget::Current), {&DamageEffect(100.0f)});
    hero.m_passiveInfo = &passive;
    hero.m_characterModelTiming.passiveAttackCastTime = 0.2f;
    engine.RunFrames(1);
    hero.SetTarget(&enemy);

    for (int i = 0; i < 30; ++i)
    {
        // The passive's chance roll comes before the critical roll.
        Random probe = fight.random;
        // The comparison lets the chance value itself through: rolls 0 to 30 pass, 31 to 99 do
        // not. The probe is a copy, so looking ahead draws nothing from the fight's own generator.
        const bool passes = !(30 < probe.Int0to99());
        hero.CastAttack(false, nullptr);
        // On a passing roll the attack carries the passive's spell and takes the passive cast time
        // of 0.2 s; otherwise it stays a plain attack of 0.4 s.
        EXPECT_EQ(hero.m_currentAutoAttackInfo == passive.spellToCast, passes);
        EXPECT_FLOAT_EQ(hero.m_currentAttackCastTime, passes ? 0.2f : 0.4f);
    }
}

TEST_F(HeroicEntityTest, PassiveWhoAndDistanceConditions)
{
    PassiveInfo& passive = Passive(PassiveInfo::When::Event, PassiveInfo::Event::Death);
    passive.who = PassiveInfo::Who::Enemy;
    passive.conditions.push_back({PassiveInfo::ConditionTest::Distance, 2.0f});
    hero.m_passiveInfo = &passive;
    ALivingEntity& ally = Make("ally", CombatSide::Player, 1.0f);
    ALivingEntity& farEnemy = Make("far", CombatSide::Enemy, 5.0f);
    // The ally is near enough but on the wrong side, the far enemy is on the right side but 5
    // units away against a limit of 2. Only the fixture's enemy, at 1 unit, meets both.
    EXPECT_FALSE(hero.CheckPassiveCondition(&ally));
    EXPECT_FALSE(hero.CheckPassiveCondition(&farEnemy));
    EXPECT_TRUE(hero.CheckPassiveCondition(&enemy));
    // Only the events that passed who and conditions are counted.
    EXPECT_EQ(hero.m_passiveEventCount, 1);
}

TEST_F(HeroicEntityTest, MissingPassiveIsReportedAndEffectIndexIsZero)
{
    // The capture must exist before the frame in which the hero starts up, since that is when the
    // error is written.
    LogCapture log;
    AHeroicEntity& bare = MakeHero("Bare", CombatSide::Player, 0.0f);
    bare.m_passiveInfo = nullptr;
    engine.RunFrames(1);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Bare"}));
    EXPECT_EQ(bare.GetPassiveEffectIndex(0), 0);

    PassiveInfo& passive = Passive(PassiveInfo::When::Event, PassiveInfo::Event::Hit);
    hero.m_passiveInfo = &passive;
    EXPECT_EQ(hero.GetPassiveEffectIndex(0), passive.spellToCast->aoe.effects2[0].effectInfo->identity);
    // The spell has a single effect, so 1 is just past its end. Indexes outside the list give 0,
    // the same answer as a hero with no passive.
    EXPECT_EQ(hero.GetPassiveEffectIndex(1), 0);
    EXPECT_EQ(hero.GetPassiveEffectIndex(-1), 0);
}

TEST_F(HeroicEntityTest, StatSetUpFromAscensionItemsAndSpot)
{
    FakeCatalog catalog;
    catalog.growth.ascentionStatPercentage = 0.15f;
    CatalogCharacter record;
    record.baseArmor = 10;
    catalog.records["hero"] = record;
    // The fixture's catalogue is kept aside because the fake one lives only as long as this test
    // body.
    AFightCatalog* previous = fight.catalog;
    fight.catalog = &catalog;
    hero.id = "hero";
    hero.level = 50;
    hero.m_hp = 1001;
    hero.m_armor = 33.0f;
    hero.m_attackDamage = 10;

    hero.SetupAscention(2);
    // Two steps of 15 % add 30 %: 1001 becomes 1301.3 and is stored as 1301. Armour is a float but
    // loses its fraction as well, 42.9 becoming 42.
    EXPECT_EQ(hero.m_hp, 1301);
    EXPECT_FLOAT_EQ(hero.m_armor, 42.0f);
    EXPECT_EQ(hero.m_attackDamage, 13);

    CatalogItem items;
    items.baseArmor = 2.0f;
    items.energy = 80;
    hero.SetCurrentEnergy(50.0f);
    hero.SetupItemStats(items);
    // The item adds 2 x 0.5 x 10 x 0.5 x 8 = 40 armour to the 42 left by the ascension, which
    // makes 82.
    EXPECT_FLOAT_EQ(hero.m_armor, 42.0f + 2.0f * 0.5f * 10.0f * 0.5f * 8.0f);
    // 50 + 80 would be 130, yet the hero ends at 95, short of the 100 that would let it cast
    // straight away.
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 95.0f);

    hero.ApplyTileModifier(SpotBonus::ATK);
    // The attack spot adds 15 to the 13 left by the ascension.
    EXPECT_EQ(hero.m_attackDamage, 28);
    EXPECT_EQ(hero.m_abilityPower, 15);
    hero.SetCurrentEnergy(50.0f);
    hero.ApplyTileModifier(SpotBonus::ENERGY);
    EXPECT_FLOAT_EQ(hero.CurrentEnergy(), 95.0f);
    // Without this the fight would go on pointing at a destroyed local. The checks above are
    // EXPECTs, which do not leave the function, so a failed one still gets here.
    fight.catalog = previous;
}

TEST_F(HeroicEntityTest, TwoAgainstTwoFightIsReproducibleFromItsSeed)
{
    DamageInfo& blast = DamageEffect(60.0f, DamageType::Physical);
    // Critical hits are allowed so that the spell, too, depends on the random generator.
    blast.disableCrit = false;
    const SpellInfo& ultimate = DirectSpell(
        Targeting(TargetingInfo::QuickTarget::None, TargetingInfo::AffectedSide::Enemy, 2), {&blast}, true);
    const auto runFight = [&]
    {
        // Emptying the lists keeps the fixture's own pair, and the fighters of the run before,
        // from being picked as targets.
        manager->playerEntities.clear();
        manager->enemyEntities.clear();
        fight.random.Seed(99);
        AHeroicEntity& a = MakeHero("a", CombatSide::Player, -3.0f);
        ALivingEntity& b = Make("b", CombatSide::Player, -4.0f);
        AHeroicEntity& c = MakeHero("c", CombatSide::Enemy, 3.0f);
        ALivingEntity& d = Make("d", CombatSide::Enemy, 4.0f);
        for (AHeroicEntity* h : {&a, &c})
        {
            h->m_energy = 30;
            h->m_energyGrowth = 10;
            h->m_spellInfo = &ultimate;
            h->m_spellCastTime = 0.5f;
            h->m_criticalChance = 30.0f;
            h->m_dodgeChance = 25.0f;
        }
        b.m_range = 4.0f;
        d.m_attackSpeed = 1.5f;
        int launches = 0;
        a.onSpellLauch.Add([&] { ++launches; });
        c.onSpellLauch.Add([&] { ++launches; });
        for (ALivingEntity* e : std::initializer_list<ALivingEntity*>{&a, &b, &c, &d})
            e->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
        RunSeconds(15.0f);
        // The draw count catches runs that end on the same hit points but rolled a different
        // number of times on the way.
        std::vector<std::int64_t> trace{a.m_currentHp, b.m_currentHp,
                                        c.m_currentHp, d.m_currentHp,
                                        launches,      static_cast<std::int64_t>(fight.random.DrawCount())};
        for (ALivingEntity* e : std::initializer_list<ALivingEntity*>{&a, &b, &c, &d})
            engine.Destroy(&e->GetObject());
        engine.RunFrames(1);
        // A cast may still be holding the time scale when the 15 s end; the second run has to
        // start from the same scale as the first.
        engine.time().timeScale = 1.0f;
        return trace;
    };
    const std::vector<std::int64_t> first = runFight();
    EXPECT_EQ(runFight(), first);
    EXPECT_GE(first[4], 2); // both heroes cast
    // Four fighters of 1000 hit points start with 4000, so less than that proves blows were struck
    // and two idle runs did not just match.
    EXPECT_LT(first[0] + first[1] + first[2] + first[3], 4000);
}

} // namespace
} // namespace ostrel::testing
