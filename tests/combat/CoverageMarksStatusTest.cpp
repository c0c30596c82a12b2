// The authored marks, statuses, cleanse, sounds and visuals of the sample heroes, run through the
// real effect code: first on a small scene where each shipped (or test-only) asset is cast by hand
// and its records read back, then in headless fights where the trace shows what a player sees.
#include "LivingFixture.h"
#include "tests/combat/ShippedFight.h"

#include "combat/CombatContent.h"
#include "combat/CombatManager.h"
#include "combat/YolaEntity.h"
#include "engine/io/ContentFolder.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace ostrel::testing
{
namespace
{

// The shipped combat content with the test fixture files beside it, read once for the scene
// tests (the entities of a scene point into it, so it outlives every scene).
class StatusScene : public LivingFixture
{
protected:
    void SetUp() override
    {
        SharedContentWithFixtures();
        ASSERT_FALSE(HasFailure());
        m_silent = fight.sounds;
        fight.sounds = &sounds;
    }
    // The scene's entities go after this fixture's own members: leave them no sink to reach.
    void TearDown() override { fight.sounds = m_silent; }

    static const SpellInfo& Spell(const char* id)
    {
        const SpellInfo* spell = SharedContentWithFixtures().FindSpell(id);
        if (!spell)
            throw std::runtime_error(std::string("no spell ") + id);
        return *spell;
    }
    template <typename T = EffectInfo>
    static const T& Shipped(const char* id)
    {
        const auto* effect = dynamic_cast<const T*>(SharedContentWithFixtures().FindEffect(id));
        if (!effect)
            throw std::runtime_error(std::string("no effect ") + id);
        return *effect;
    }

    // A direct spell carrying the named authored effects, in that order.
    const SpellInfo& Carrying(std::initializer_list<const char*> ids, bool isActive = false)
    {
        std::vector<const EffectInfo*> list;
        for (const char* id : ids)
            list.push_back(&Shipped(id));
        SpellInfo& spell = DirectSpell(nullptr, list);
        spell.aoe.isActive = isActive;
        return spell;
    }

    static void Cast(ALivingEntity& caster, const SpellInfo& spell, ASensibleEntity& target)
    {
        caster.ExecuteSpellAOE(spell, EntityList{Ref<ASensibleEntity>(&target)}, &caster, 0, nullptr);
    }

    // 20 true damage: an on-hit blow, an active spell's blow, or neither.
    enum class Blow
    {
        OnHit,
        Spell,
        Plain
    };
    const SpellInfo& BlowSpell(Blow blow)
    {
        DamageInfo& damage = DamageEffect(20.0f);
        damage.triggerOnHit = blow == Blow::OnHit;
        SpellInfo& spell = DirectSpell(nullptr, {&damage});
        spell.aoe.isActive = blow == Blow::Spell;
        return spell;
    }

    // Hit points healed and lost by one entity from now on, with the sources of the losses.
    struct Ledger
    {
        std::int32_t healed = 0;
        std::vector<std::pair<const ASensibleEntity*, std::int32_t>> losses;
    };
    Ledger& Watch(ASensibleEntity& entity)
    {
        const auto [found, fresh] = ledgers.try_emplace(&entity);
        Ledger& ledger = found->second;
        if (!fresh)
            return ledger;
        entity.onHpHealed.Add([&ledger](std::int32_t amount, float, float) { ledger.healed += amount; });
        entity.onHpLost.Add([&ledger](std::int32_t amount, float, const Damage& damage)
                            { ledger.losses.emplace_back(damage.damageSource.Get(), amount); });
        return ledger;
    }
    static std::size_t LossesOf(const Ledger& ledger, std::int32_t amount,
                                const ASensibleEntity* from = nullptr)
    {
        return static_cast<std::size_t>(std::count_if(
            ledger.losses.begin(), ledger.losses.end(),
            [&](const auto& loss) { return loss.second == amount && (!from || loss.first == from); }));
    }

    RecordingSounds sounds;
    std::map<const ASensibleEntity*, Ledger> ledgers;
    LogCapture quiet;

private:
    ACombatSoundSink* m_silent = nullptr;
};

// --- Marks -------------------------------------------------------------------------------------

// Neit's brand as authored (max 2, 4 s, fires on allied on-hit blows, heals the hitter, stays on,
// fires at the end of its time) and with each flag turned the other way. Every row brands the
// prey, lets an ally strike it twice on-hit, then lets the time run out.
TEST_F(StatusScene, HuntersBrandFlagsDecideWhoIsHealedAndWhen)
{
    const auto& brand = Shipped<MarkInfo>("E.Neit.Brand");
    ASSERT_EQ(brand.type, MarkInfo::Type::Both);
    struct Case
    {
        const char* name;
        bool applyOnSource;
        bool consumeOnTrigger;
        bool triggerAtEndDuration;
        int brands;
        std::int32_t hitterHealed;
        std::int32_t preyHealedByHits;
        std::int32_t preyHealedAtEnd;
    };
    for (const Case c : {
             Case{"as authored", true, false, true, 1, 100, 0, 0},
             Case{"cast on the marked", false, false, true, 1, 0, 100, 50},
             Case{"cast on the marked, no end firing", false, false, false, 1, 0, 100, 0},
             Case{"consumed, one stack of two", true, true, true, 1, 0, 0, 0},
             Case{"consumed, full", true, true, true, 2, 50, 0, 0},
         })
    {
        SCOPED_TRACE(c.name);
        AHeroicEntity& neit = MakeHero(std::string("neit ") + c.name, CombatSide::Player, 0.0f);
        AHeroicEntity& ally = MakeHero(std::string("ally ") + c.name, CombatSide::Player, 1.0f);
        ALivingEntity& prey = Make(std::string("prey ") + c.name, CombatSide::Enemy, 3.0f);
        ally.m_currentHp = prey.m_currentHp = 500;
        MarkInfo& variant = Effect<MarkInfo>();
        variant = brand;
        variant.applyOnSource = c.applyOnSource;
        variant.consumeOnTrigger = c.consumeOnTrigger;
        variant.triggerAtEndDuration = c.triggerAtEndDuration;
        const SpellInfo& branding = DirectSpell(nullptr, {&variant});
        for (int i = 0; i < c.brands; ++i)
            Cast(neit, branding, prey);

        Ledger& hitter = Watch(ally);
        Ledger& marked = Watch(prey);
        const SpellInfo& strike = BlowSpell(Blow::OnHit);
        Cast(ally, strike, prey);
        Cast(ally, strike, prey);
        EXPECT_EQ(hitter.healed, c.hitterHealed);
        EXPECT_EQ(marked.healed, c.preyHealedByHits);
        RunSeconds(4.1f);
        EXPECT_EQ(marked.healed - c.preyHealedByHits, c.preyHealedAtEnd);
        EXPECT_EQ(hitter.healed, c.hitterHealed);
        EXPECT_TRUE(prey.m_marks.empty());
    }
}

// Branding again stacks up to the maximum of two and restarts the four seconds; only allied on-hit
// blows fire it: an enemy's blow or a blow that is not on-hit does nothing.
TEST_F(StatusScene, HuntersBrandStacksToTwoRefreshesAndAnswersOnlyAlliedOnHitBlows)
{
    AHeroicEntity& neit = MakeHero("neit", CombatSide::Player, 0.0f);
    AHeroicEntity& ally = MakeHero("ally", CombatSide::Player, 1.0f);
    ALivingEntity& prey = Make("prey", CombatSide::Enemy, 3.0f);
    ALivingEntity& rival = Make("rival", CombatSide::Enemy, 4.0f);
    ally.m_currentHp = rival.m_currentHp = neit.m_currentHp = 500;
    const SpellInfo& branding = Spell("Neit.HuntersBrand");
    Cast(neit, branding, prey);
    ASSERT_EQ(prey.m_marks.size(), 1u);
    EXPECT_EQ(prey.m_marks[0]->currentCount, 1);
    EXPECT_EQ(prey.m_marks[0]->maximumCount, 2);
    RunSeconds(3.0f);
    Cast(neit, branding, prey);
    Cast(neit, branding, prey);
    ASSERT_EQ(prey.m_marks.size(), 1u);
    EXPECT_EQ(prey.m_marks[0]->currentCount, 2);

    Ledger& allyLedger = Watch(ally);
    Ledger& rivalLedger = Watch(rival);
    Ledger& neitLedger = Watch(neit);
    Cast(rival, BlowSpell(Blow::OnHit), prey);
    Cast(ally, BlowSpell(Blow::Plain), prey);
    Cast(ally, BlowSpell(Blow::Spell), prey);
    EXPECT_EQ(rivalLedger.healed, 0);
    EXPECT_EQ(allyLedger.healed, 0);
    // Six and a half seconds after the first brand, the last one's four are not over yet.
    RunSeconds(3.5f);
    Cast(neit, BlowSpell(Blow::OnHit), prey);
    EXPECT_EQ(neitLedger.healed, 50);
    RunSeconds(0.6f);
    EXPECT_TRUE(prey.m_marks.empty());
    Cast(ally, BlowSpell(Blow::OnHit), prey);
    EXPECT_EQ(allyLedger.healed, 0);
}

// Brutos' quake leaves a three-second mark that answers an allied active spell's blow with the
// aftershock (a physical blow from Brutos), once; on-hit blows, enemy spells and a late spell leave
// it be.
TEST_F(StatusScene, QuakeMarkAnswersAnAlliedSpellHitWithTheAftershock)
{
    const auto& quake = Spell("Brutos.Quake");
    const auto mark = std::find_if(quake.aoe.effects2.begin(), quake.aoe.effects2.end(),
                                   [](const SpellInfo::Effect2& effect)
                                   { return dynamic_cast<const MarkInfo*>(effect.effectInfo) != nullptr; });
    ASSERT_NE(mark, quake.aoe.effects2.end());
    struct Case
    {
        const char* name;
        bool enemyStrikes;
        Blow blow;
        float wait;
        std::size_t aftershocks;
    };
    for (const Case c :
         {Case{"ally spell", false, Blow::Spell, 0.0f, 1}, Case{"ally on-hit", false, Blow::OnHit, 0.0f, 0},
          Case{"enemy spell", true, Blow::Spell, 0.0f, 0},
          Case{"ally spell too late", false, Blow::Spell, 3.1f, 0}})
    {
        SCOPED_TRACE(c.name);
        AHeroicEntity& brutos = MakeHero(std::string("brutos ") + c.name, CombatSide::Player, 0.0f);
        AHeroicEntity& ally = MakeHero(std::string("ally ") + c.name, CombatSide::Player, 1.0f);
        ALivingEntity& shaken = Make(std::string("shaken ") + c.name, CombatSide::Enemy, 2.0f);
        ALivingEntity& rival = Make(std::string("rival ") + c.name, CombatSide::Enemy, 3.0f);
        Cast(brutos, DirectSpell(nullptr, {mark->effectInfo}), shaken);
        ASSERT_EQ(shaken.m_marks.size(), 1u);
        const Ledger& ledger = Watch(shaken);
        RunSeconds(c.wait);
        const SpellInfo& blow = BlowSpell(c.blow);
        Cast(c.enemyStrikes ? static_cast<ALivingEntity&>(rival) : ally, blow, shaken);
        Cast(c.enemyStrikes ? static_cast<ALivingEntity&>(rival) : ally, blow, shaken);
        const auto aftershocks = std::count_if(ledger.losses.begin(), ledger.losses.end(),
                                               [&](const auto& loss) { return loss.first == &brutos; });
        EXPECT_EQ(static_cast<std::size_t>(aftershocks), c.aftershocks);
        EXPECT_EQ(LossesOf(ledger, 20), 2u);
    }
}

// The test marks, one per `who`, each on an enemy of their source (or, for the ally-hero ones, on
// an ally too), struck on-hit by each fighter in turn: the tap (11) comes only for the hitters the
// `who` lets through, and once even when two entries match.
TEST_F(StatusScene, MarkWhoSelectsTheHittersThatFireIt)
{
    AHeroicEntity& source = MakeHero("source", CombatSide::Player, 0.0f);
    AHeroicEntity& allyHero = MakeHero("ally hero", CombatSide::Player, 1.0f);
    ALivingEntity& allyUnit = Make("ally unit", CombatSide::Player, 2.0f);
    AHeroicEntity& enemyHero = MakeHero("enemy hero", CombatSide::Enemy, 5.0f);
    ALivingEntity& enemyUnit = Make("enemy unit", CombatSide::Enemy, 6.0f);
    ALivingEntity& foe = Make("foe", CombatSide::Enemy, 4.0f, 100000);
    ALivingEntity& friendly = Make("friendly", CombatSide::Player, 3.0f, 100000);
    const std::vector<std::pair<const char*, ALivingEntity*>> hitters{{"source", &source},
                                                                      {"ally hero", &allyHero},
                                                                      {"ally unit", &allyUnit},
                                                                      {"enemy hero", &enemyHero},
                                                                      {"enemy unit", &enemyUnit}};
    struct Case
    {
        const char* mark;
        bool onFriendly;
        std::set<std::string> firing;
    };
    for (const Case& c : {
             Case{"E.FixtureStatus.MarkSelf", false, {"source"}},
             Case{"E.FixtureStatus.MarkEnemy", false, {"enemy hero", "enemy unit"}},
             Case{"E.FixtureStatus.MarkEnemyHero", false, {"source", "ally hero", "enemy hero"}},
             Case{"E.FixtureStatus.MarkEnemyHero", true, {}},
             Case{"E.FixtureStatus.MarkAllyHero", false, {}},
             Case{"E.FixtureStatus.MarkAllyHero", true, {"source", "ally hero", "enemy hero"}},
             Case{"E.FixtureStatus.MarkAllyHeroOrAnyone",
                  false,
                  {"source", "ally hero", "ally unit", "enemy hero", "enemy unit"}},
             Case{"E.FixtureStatus.MarkAllyHeroOrAnyone",
                  true,
                  {"source", "ally hero", "ally unit", "enemy hero", "enemy unit"}},
         })
    {
        ALivingEntity& marked = c.onFriendly ? friendly : foe;
        const SpellInfo& marking = Carrying({c.mark});
        const SpellInfo& strike = BlowSpell(Blow::OnHit);
        Ledger& ledger = Watch(marked);
        for (const auto& [name, hitter] : hitters)
        {
            SCOPED_TRACE(std::string(c.mark) +
                         (c.onFriendly ? " on an ally, hit by " : " on an enemy, hit by ") + name);
            marked.m_marks.clear();
            ledger.losses.clear();
            Cast(source, marking, marked);
            Cast(*hitter, strike, marked);
            EXPECT_EQ(LossesOf(ledger, 11, &source), c.firing.contains(name) ? 1u : 0u);
            EXPECT_EQ(marked.m_marks.empty(), c.firing.contains(name));
        }
    }
}

// --- Buffs -----------------------------------------------------------------------------------------

// Psilo's domination overcharges an enemy hero for three seconds: it gains no energy, neither
// handed to it nor from the blows it takes, and it is silenced as long; then both end.
TEST_F(StatusScene, DominateOverchargesAndSilencesForThreeSeconds)
{
    AHeroicEntity& psilo = MakeHero("psilo", CombatSide::Player, 0.0f);
    AHeroicEntity& victim = MakeHero("victim", CombatSide::Enemy, 2.0f);
    const SpellInfo& blow = BlowSpell(Blow::Plain);
    Cast(psilo, Spell("Psilo.Dominate"), victim);
    EXPECT_TRUE(victim.IsOvercharged());
    EXPECT_TRUE(victim.HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Silence}));
    victim.GainEnergy(30.0f);
    Cast(psilo, blow, victim);
    EXPECT_EQ(victim.CurrentEnergy(), 0.0f);

    RunSeconds(3.1f);
    EXPECT_FALSE(victim.IsOvercharged());
    EXPECT_FALSE(victim.HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Silence}));
    victim.GainEnergy(30.0f);
    EXPECT_EQ(victim.CurrentEnergy(), 30.0f);
    Cast(psilo, blow, victim);
    EXPECT_GT(victim.CurrentEnergy(), 30.0f);
}

// --- Cleanse ---------------------------------------------------------------------------------------

// One tick of Lyra's sanctuary on an ally weighed down by every kind of status: the controls, the
// negative stat, the debuff, the poison and the marks go; the positive stat, the immortality and
// the heal over time stay.
TEST_F(StatusScene, SanctuaryCleansesAnAllysNegativeEffectsOnly)
{
    AHeroicEntity& lyra = MakeHero("lyra", CombatSide::Player, 0.0f);
    AHeroicEntity& ally = MakeHero("ally", CombatSide::Player, 1.0f);
    ALivingEntity& enemy = Make("enemy", CombatSide::Enemy, 3.0f);
    ally.m_currentHp = 500;
    Cast(enemy,
         Carrying({"E.Brutos.QuakeRoot", "E.Psilo.Silence", "E.Psilo.Slow", "E.Psilo.Overcharged",
                   "E.Slime.Poison", "E.Neit.Mark", "E.FixtureStatus.MarkSelf"}),
         ally);
    Cast(lyra, Carrying({"E.Brutos.Harden", "E.Lyra.LastRitesImmortality", "E.Lyra.Regrowth"}), ally);
    ASSERT_EQ(ally.m_allCrowdControl.size(), 2u);
    ASSERT_EQ(ally.m_marks.size(), 2u);
    ASSERT_EQ(ally.m_dots.size(), 2u);

    const SpellInfo& sanctuary = Spell("Lyra.Sanctuary");
    SpellInfo& tick = DirectSpell(nullptr, {});
    tick.aoe.effects2 = sanctuary.aoe.effects2;
    Cast(lyra, tick, ally);

    EXPECT_TRUE(ally.m_allCrowdControl.empty());
    EXPECT_TRUE(ally.m_marks.empty());
    EXPECT_FALSE(ally.HasStatModification(StatsModification::Stat::Speed, Sign::Negative));
    EXPECT_TRUE(ally.HasStatModification(StatsModification::Stat::Armor, Sign::Positive));
    EXPECT_FALSE(ally.IsOvercharged());
    EXPECT_TRUE(ally.IsImmortal());
    ASSERT_EQ(ally.m_dots.size(), 1u);
    EXPECT_EQ(ally.m_dots[0]->m_type, Dot::Type::Heal);
}

// --- Stat modifications ----------------------------------------------------------------------------

// Each authored modification cast several times on a fresh fighter (armour 0, attack speed 1,
// heal and damage-taken multipliers 1), then left alone for a while: cumulative ones add up to
// their cap, the others keep one amount; timed ones end, permanent ones stay.
TEST_F(StatusScene, StatModificationsStackToTheirCapAndLastAsAuthored)
{
    using Read = std::function<float(const ALivingEntity&)>;
    const Read armor = [](const ALivingEntity& e) { return e.Armor(); };
    const Read attackSpeed = [](const ALivingEntity& e) { return e.AttackSpeed(); };
    const Read healMultiplier = [](const ALivingEntity& e) { return e.HealMultiplier(); };
    const Read damageTaken = [](const ALivingEntity& e) { return e.DamageTakenMultiplier(); };
    struct Case
    {
        const char* effect;
        Read read;
        std::vector<float> afterEachCast;
        float wait;
        float afterWait;
    };
    for (const Case& c : {
             // Flat +10 a cast, capped at 60 flat, for 5 s from the last cast.
             Case{"E.Brutos.Harden", armor, {10, 20, 30, 40, 50, 60, 60}, 5.1f, 0.0f},
             // +15% a cast, capped at 60% of the base, for good.
             Case{"E.Runar.Scavenge", attackSpeed, {1.15f, 1.3f, 1.45f, 1.6f, 1.6f}, 60.0f, 1.6f},
             // +20% once, for good.
             Case{"E.Lyra.Blessing", healMultiplier, {1.2f, 1.2f}, 60.0f, 1.2f},
             // -30% damage taken for 4 s.
             Case{"E.Brutos.Guard", damageTaken, {0.7f, 0.7f}, 4.1f, 1.0f},
         })
    {
        SCOPED_TRACE(c.effect);
        ALivingEntity& fighter = Make(std::string("fighter ") + c.effect, CombatSide::Player, 0.0f);
        const SpellInfo& spell = Carrying({c.effect});
        for (std::size_t i = 0; i < c.afterEachCast.size(); ++i)
        {
            Cast(fighter, spell, fighter);
            EXPECT_NEAR(c.read(fighter), c.afterEachCast[i], 1e-4f) << "after cast " << i + 1;
        }
        RunSeconds(c.wait);
        EXPECT_NEAR(c.read(fighter), c.afterWait, 1e-4f);
    }
}

// Where the modified multipliers are read: Brutos' guard lets a 100 blow through as 70, Lyra's
// blessing turns a heal of 100 into 120.
TEST_F(StatusScene, GuardAndBlessingChangeWhatBlowsAndHealsDo)
{
    ALivingEntity& guarded = Make("guarded", CombatSide::Player, 0.0f);
    ALivingEntity& blessed = Make("blessed", CombatSide::Player, 1.0f);
    ALivingEntity& enemy = Make("enemy", CombatSide::Enemy, 3.0f);
    blessed.m_currentHp = 500;
    Cast(guarded, Carrying({"E.Brutos.Guard"}), guarded);
    Cast(blessed, Carrying({"E.Lyra.Blessing"}), blessed);
    Cast(enemy, DirectSpell(nullptr, {&DamageEffect(100.0f)}), guarded);
    EXPECT_EQ(guarded.m_currentHp, 1000 - 70);
    HealInfo& heal = Effect<HealInfo>();
    heal.valueScaling = Value(100.0f);
    Cast(blessed, DirectSpell(nullptr, {&heal}), blessed);
    EXPECT_EQ(blessed.m_currentHp, 500 + 120);
}

// --- Shields ---------------------------------------------------------------------------------------

// Brutos' bulwark holds a tenth of his hit points and gives +25 armour while it holds; Lyra's last
// rites shield holds her ability power and gives nothing else. Two 60 true blows: the first is
// absorbed, the second breaks the shield, and the armour goes with it.
TEST_F(StatusScene, ShieldsHoldTheirValueAndTheirStatsOnlyWhileTheyLast)
{
    struct Case
    {
        const char* effect;
        std::int32_t casterAbilityPower;
        std::int32_t shield;
        float armorWhileHeld;
    };
    for (const Case c :
         {Case{"E.Brutos.Shield", 0, 100, 25.0f}, Case{"E.Lyra.LastRitesShield", 90, 90, 0.0f}})
    {
        SCOPED_TRACE(c.effect);
        AHeroicEntity& caster = MakeHero(std::string("caster ") + c.effect, CombatSide::Player, 0.0f);
        ALivingEntity& enemy = Make(std::string("enemy ") + c.effect, CombatSide::Enemy, 3.0f);
        caster.m_abilityPower = c.casterAbilityPower;
        Cast(caster, Carrying({c.effect}), caster);
        EXPECT_EQ(caster.CurrentShield(), c.shield);
        EXPECT_EQ(caster.Armor(), c.armorWhileHeld);
        EXPECT_EQ(caster.m_allStatsModification.size(), c.armorWhileHeld > 0.0f ? 1u : 0u);
        const SpellInfo& blow = DirectSpell(nullptr, {&DamageEffect(60.0f)});
        Cast(enemy, blow, caster);
        EXPECT_EQ(caster.m_currentHp, 1000);
        EXPECT_EQ(caster.Armor(), c.armorWhileHeld);
        Cast(enemy, blow, caster);
        EXPECT_EQ(caster.CurrentShield(), 0);
        EXPECT_EQ(caster.m_currentHp, 1000 - (120 - c.shield));
        EXPECT_EQ(caster.Armor(), 0.0f);
        EXPECT_TRUE(caster.m_allStatsModification.empty());
    }
}

// --- Sounds ----------------------------------------------------------------------------------------

// Each authored sound plays its library key once per hit of the spell carrying it: Runar's trap
// throw the ranger hit sound, Lyra's mend and Brutos' bulwark the support one.
TEST_F(StatusScene, EachSpellPlaysItsAuthoredSound)
{
    struct Case
    {
        const char* spell;
        bool onEnemy;
        const char* sound;
    };
    for (const Case c :
         {Case{"Runar.SnareTrap", true, "HitSoundRanger"}, Case{"Lyra.Mend", false, "HitSoundSupport"},
          Case{"Brutos.Bulwark", false, "HitSoundSupport"}})
    {
        SCOPED_TRACE(c.spell);
        AHeroicEntity& caster = MakeHero(std::string("caster ") + c.spell, CombatSide::Player, 0.0f);
        ALivingEntity& enemy = Make(std::string("enemy ") + c.spell, CombatSide::Enemy, 3.0f);
        sounds.played.clear();
        Cast(caster, Spell(c.spell), c.onEnemy ? static_cast<ASensibleEntity&>(enemy) : caster);
        EXPECT_EQ(sounds.played, std::vector<std::string>{c.sound});
    }
}

// --- Spell visuals ---------------------------------------------------------------------------------

class RecordingSpellVisuals final : public ASpellVisuals
{
public:
    struct Shown
    {
        std::string id;
        Vec3 position;
        float duration;
    };
    void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3, float, std::int32_t) override
    {
        shown.push_back({info.name, position, info.duration});
    }
    void PlayParticleAt(const std::string&, Vec3) override {}
    std::vector<Shown> shown;
};

// Yola's soul harvest on a field with the real combat manager (whose areas it needs): the fallen
// enemies lie away from her, one living enemy stands by the first.
class HarvestScene : public ::testing::Test
{
protected:
    HarvestScene()
    {
        fight.spellExecutor = &executor;
        CombatManager::Ports ports;
        ports.spellVisuals = &visuals;
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, ports);
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
    }

    template <typename T>
    T& Put(const std::string& name, CombatSide side, float x, float y, bool fallen = false)
    {
        Object* object = engine.CreateObject(name, &manager->GetObject());
        object->transform().SetPosition({x, y, 0.0f});
        T* entity = object->AddComponent<T>(fight, *manager);
        entity->m_hp = 1000;
        entity->m_currentHp = fallen ? 0 : 1000;
        entity->SetEntitySide(side);
        entity->m_mouvementSpeed = 0.0f;
        entity->m_attackSpeed = 0.0f;
        if constexpr (std::is_base_of_v<AHeroicEntity, T>)
            entity->m_passiveInfo = &noPassive;
        // The chest stands above the feet, so that the two anchors differ.
        Object* pivot = engine.CreateObject("pivot", object);
        pivot->transform().localPosition = Vec3(0.0f, 0.8f, 0.0f);
        entity->pivotTransform = Ref<Object>(pivot);
        manager->SideList(side).emplace_back(entity);
        return *entity;
    }

    LogCapture quiet;
    std::vector<std::string> errors;
    std::unique_ptr<CombatContent> content =
        CombatContent::LoadFolder(ContentFolder::Path() / "combat", errors);
    FightContext fight{5};
    SpellExecutor executor;
    RecordingSpellVisuals visuals;
    PassiveInfo noPassive;
    // Last, so that the fight objects go before what they point at.
    Engine engine;
    CombatManager* manager = nullptr;
};

// The harvest's visual shows once per fallen enemy, for its second, at Yola's feet (not where the
// fallen lie, nor at the enemy standing by).
TEST_F(HarvestScene, SoulHarvestsVisualStandsAtYolasFeet)
{
    ASSERT_TRUE(content && errors.empty()) << (errors.empty() ? "" : errors.front());
    auto& yola = Put<YolaEntity>("Yola", CombatSide::Player, -2.0f, 1.0f);
    auto& first = Put<ALivingEntity>("Fallen", CombatSide::Enemy, 2.0f, 0.0f, true);
    auto& second = Put<ALivingEntity>("OtherFallen", CombatSide::Enemy, 7.0f, -1.0f, true);
    Put<ALivingEntity>("Standing", CombatSide::Enemy, 3.0f, 0.0f);
    first.SetCurrentEntityState(EntityState::Dead);
    second.SetCurrentEntityState(EntityState::Dead);
    const SpellInfo* harvest = content->FindSpell("Yola.SoulHarvest");
    ASSERT_NE(harvest, nullptr);
    const auto targets =
        yola.ReadSpellTarget(harvest->targetingInfo, nullptr, yola.PivotPosition(), nullptr, nullptr);
    ASSERT_TRUE(targets.has_value());
    ASSERT_EQ(targets->size(), 2u);
    yola.ExecuteSpellAOE(*harvest, *targets, &yola, 0, nullptr);
    engine.RunFrames(2);
    const Vec3 feet = ALivingEntity::AnchorPosition(yola, VisualPosition::Feet);
    ASSERT_GT(ALivingEntity::AnchorPosition(yola, VisualPosition::Chest).y, feet.y + 0.5f);
    ASSERT_EQ(visuals.shown.size(), 2u);
    for (const auto& shown : visuals.shown)
    {
        EXPECT_EQ(shown.id, "E.Yola.HarvestVisual");
        EXPECT_EQ(shown.duration, 1.0f);
        EXPECT_NEAR(shown.position.x, feet.x, 1e-4f);
        EXPECT_NEAR(shown.position.y, feet.y, 1e-4f);
    }
}

// --- In a fight ------------------------------------------------------------------------------------

class CoverageMarksStatusFightTest : public ::testing::Test
{
protected:
    ShippedFight shipped;
};

// The sounds reach the fight's trace: with Lyra in the squad her mends play the support sound,
// which nobody else in that fight plays.
TEST_F(CoverageMarksStatusFightTest, LyrasMendSoundIsInTheTrace)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        std::vector<HeadlessFight::HeroChoice> squad;
        bool supportSound;
    };
    for (const Case& c : {Case{{{"Kops", 5}, {"Lyra", 5}}, true}, Case{{{"Kops", 5}}, false}})
    {
        const auto outcome = shipped.Fight(1, 2, c.squad);
        EXPECT_EQ(outcome.Saw(" sound HitSoundSupport\n"), c.supportSound) << c.squad.size();
    }
}

// In a fight, each bulwark Brutos raises comes on one frame with its support sound and its guard
// (stat 18, damage taken, negative 30%); the first also brings the shield's armour (stat 1, +25).
TEST_F(CoverageMarksStatusFightTest, BulwarkArrivesWithItsGuardArmourAndSound)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto outcome = shipped.Fight(2, 1, {{"Brutos", 12}, {"Kops", 12}});
    const auto shields = TraceLines(outcome.trace, "shield", "Brutos");
    ASSERT_FALSE(shields.empty()) << outcome.trace.events;
    const auto onFrame = [&outcome](std::uint64_t frame, const std::string& text)
    { return outcome.Saw("\n" + std::to_string(frame) + " " + text + "\n"); };
    for (const TraceLine& shield : shields)
    {
        EXPECT_TRUE(onFrame(shield.frame, "sound HitSoundSupport")) << shield.frame;
        EXPECT_TRUE(onFrame(shield.frame, "stat Brutos 18 1 30.000000")) << shield.frame;
    }
    EXPECT_TRUE(onFrame(shields.front().frame, "stat Brutos 1 0 25.000000"));
}

// The slowed fixture fighter keeps slowing itself (speed -50% for 1000 s) with every attack. Next
// to Lyra, her sanctuary takes the slow off on each of its ticks, within its three seconds after
// each of her casts; with Kops instead, it stays until the fight is won.
TEST(CoverageMarksStatusFixtureFightTest, SanctuaryTakesASlowOffAnAlly)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* partner;
        std::int32_t level;
        std::size_t fewestCleanses;
        std::size_t mostCleanses;
    };
    for (const Case c : {Case{"Lyra", 20, 3, 1000}, Case{"Kops", 1, 0, 0}})
    {
        SCOPED_TRACE(c.partner);
        bool slowed = false;
        std::vector<std::uint64_t> cleansed;
        const auto outcome =
            shipped.Fight(1, 2, {{"FixtureStatusSlowed", 1}, {c.partner, c.level}}, 1,
                          [&](std::uint64_t frame, const ACombatManager& manager)
                          {
                              for (const Ref<ASensibleEntity>& entity : manager.playerEntities)
                                  if (entity && entity->id == "FixtureStatusSlowed")
                                  {
                                      const bool now = entity->HasStatModification(
                                          StatsModification::Stat::Speed, Sign::Negative);
                                      if (slowed && !now)
                                          cleansed.push_back(frame);
                                      slowed = now;
                                  }
                          });
        // The winners' celebration cleanses everything on the last frame.
        const auto last = outcome.summary["frames"].get<std::uint64_t>();
        std::erase(cleansed, last);
        EXPECT_GE(cleansed.size(), c.fewestCleanses);
        EXPECT_LE(cleansed.size(), c.mostCleanses);
        std::vector<std::uint64_t> casts;
        for (const TraceLine& cast : TraceLines(outcome.trace, "cast", "Lyra"))
            casts.push_back(cast.frame);
        for (const std::uint64_t frame : cleansed)
            EXPECT_TRUE(std::any_of(casts.begin(), casts.end(),
                                    [frame](std::uint64_t cast)
                                    { return frame > cast && frame <= cast + 240; }))
                << "cleansed on frame " << frame;
    }
}

// Izael's burst flash waits a tenth of a second: carried by the flasher's jabs on level 1-2's
// wolf, each flash shows six frames after a jab, at the wolf's chest as it stood when that frame began.
TEST(CoverageMarksStatusFixtureFightTest, TheBurstFlashShowsATenthOfASecondLate)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::map<std::uint64_t, Vec3> wolfChest;
    const auto outcome = shipped.Fight(1, 2, {{"FixtureStatusFlasher", 1}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       {
                                           for (const Ref<ASensibleEntity>& entity : manager.enemyEntities)
                                               if (entity && entity->id == "MonsterWolf")
                                                   wolfChest[frame] = ALivingEntity::AnchorPosition(
                                                       *entity, VisualPosition::Chest);
                                       });
    std::set<std::uint64_t> jabs;
    for (const TraceLine& jab : TraceLines(outcome.trace, "damage", "FixtureStatusFlasher"))
        jabs.insert(jab.frame);
    const auto flashes = TraceLines(outcome.trace, "visual", "E.Izael.BurstFlash");
    ASSERT_GE(flashes.size(), 3u) << outcome.trace.events;
    for (const TraceLine& flash : flashes)
    {
        EXPECT_FALSE(jabs.contains(flash.frame)) << flash.frame;
        EXPECT_TRUE(jabs.contains(flash.frame - 6) || jabs.contains(flash.frame - 5)) << flash.frame;
        ASSERT_TRUE(wolfChest.contains(flash.frame - 1));
        EXPECT_NEAR(std::stof(flash.fields.at(0)), wolfChest[flash.frame - 1].x, 0.006f) << flash.frame;
        EXPECT_NEAR(std::stof(flash.fields.at(1)), wolfChest[flash.frame - 1].y, 0.006f) << flash.frame;
    }
}

} // namespace
} // namespace ostrel::testing
