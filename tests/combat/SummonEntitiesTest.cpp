/*
 * Tests summoned entities in a running fight: a delayed area trap, a totem and a copy of a hero.
 * The fixture builds a manager already in the fighting state, one still hero on the player side,
 * and a damage spell for the traps. Traps and copies are created directly and given their summoner
 * through ReadInvocationInfo, while totems go through the manager's EntityInvocation, which
 * reaches the spawner by template name. The tests then advance time or change state and check
 * health, stats and side membership.
 */
#include "CombatFixture.h"

#include "combat/CombatManager.h"
#include "combat/SummonEntities.h"
#include "engine/io/Log.h"

namespace ostrel::testing
{
namespace
{

// Summons straight from the test's own templates.
class SummonSpawner final : public AFightSpawner
{
public:
    Kind KindOf(std::string_view) const override { return Kind::None; }
    ASensibleEntity* Spawn(std::string_view, Object&, Vec3, ACombatManager&) override { return nullptr; }
    // Knows one template name and returns null for others, which is how the unknown-summon test
    // gets its failure. The new object is a child of the given parent, and its position is set
    // before the component is added.
    AEntity* SpawnSummon(std::string_view name, Object& parent, Vec3 position,
                         ACombatManager& manager) override
    {
        if (name != "Totem")
            return nullptr;
        Object* object = manager.GetEngine().CreateObject("Totem", &parent);
        object->transform().SetPosition(position);
        auto* totem = object->AddComponent<SahatorInvocation>(manager.fight(), manager);
        // Fills each rank with the same percentage, so the expected health doesn't depend on the
        // summoner's rank.
        totem->m_hpRatio.rankScaling.fill(50.0f);
        totem->m_armorRatio = 50.0f;
        return totem;
    }
};

class SummonTest : public CombatFixture
{
protected:
    SummonTest()
    {
        CombatManager::Ports ports;
        // The manager gets a pointer to the fixture's own spawner, which therefore has to live as
        // long as the manager may summon.
        ports.spawner = &spawner;
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, ports);
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
        hero = &MakeStillFighter<AHeroicEntity>(*manager, 0.0f, CombatSide::Player);
        hit.valueScaling.scalingInfo = &none;
        hit.valueScaling.baseValue = 40.0f;
        circle.zone = AreaOfEffectInfo::Zone::WorldSpaceArea;
        circle.worldSpaceArea = AreaOfEffectInfo::WorldSpaceArea::Circle;
        // The spell refers to the circle and the hit by address. All of them are fixture members,
        // so they stay valid for the whole test body.
        snare.aoe.aoeInfo = &circle;
        snare.aoe.areaParameters = {1.5f, 0.0f, 0.0f};
        snare.aoe.effects2 = {{SpellInfo::EffectInfoType::Damage, &hit}};
    }

    // Places a trap at x on the hero's behalf. Spell and launch delay are set first, so they are
    // in place when ReadInvocationInfo hands over the summoner.
    RunarTrap& Trap(float x, float launchDuration)
    {
        Object* object = engine.CreateObject("trap", &manager->GetObject());
        object->transform().SetPosition({x, 0.0f, 0.0f});
        auto* trap = object->AddComponent<RunarTrap>();
        trap->m_trapSpellInfo = &snare;
        trap->m_launchDuration = launchDuration;
        trap->ReadInvocationInfo(nullptr, InvocationInfo{}, *hero, 0.0f);
        return *trap;
    }

    SummonSpawner spawner;
    CombatManager* manager = nullptr;
    AHeroicEntity* hero = nullptr;
    ScalingInfo none;
    DamageInfo hit;
    AreaOfEffectInfo circle;
    SpellInfo snare;
};

TEST_F(SummonTest, ATrapArmsLateHitsEveryoneInsideOnceAndBursts)
{
    // With the trap at 5 and an area parameter of 1.5, these three stand at most 0.5 from the
    // centre, while the one at 9 is 4 away.
    ALivingEntity* inside[] = {&MakeStillFighter<ALivingEntity>(*manager, 5.0f, CombatSide::Enemy),
                               &MakeStillFighter<ALivingEntity>(*manager, 5.5f, CombatSide::Enemy),
                               &MakeStillFighter<ALivingEntity>(*manager, 4.5f, CombatSide::Enemy)};
    ALivingEntity& outside = MakeStillFighter<ALivingEntity>(*manager, 9.0f, CombatSide::Enemy);
    RunarTrap& trap = Trap(5.0f, 1.0f);
    // Taken while the trap exists, because the burst destroys its object. Afterwards this
    // reference tests false, and the plain trap reference must no longer be used.
    Ref<Object> trapObject(&trap.GetObject());

    RunSeconds(0.9f);
    EXPECT_FALSE(trap.hasExploded()) << "not armed before its launch duration";
    // Brings the total to 1.1 seconds, just past the launch duration of 1.
    RunSeconds(0.2f);
    EXPECT_FALSE(trapObject);
    EXPECT_LT(inside[0]->CurrentHp(), 1000.0f);
    // The three start with equal health, so an extra hit on just one of them would break the
    // equality.
    for (ALivingEntity* entity : inside)
        EXPECT_EQ(entity->CurrentHp(), inside[0]->CurrentHp()) << "each hit once";
    EXPECT_EQ(outside.CurrentHp(), 1000.0f);

    // Moves the survivor onto the spot where the trap stood, so any lingering effect would now
    // reach it.
    outside.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    RunSeconds(0.5f);
    EXPECT_EQ(outside.CurrentHp(), 1000.0f) << "nobody is hit after the burst";
}

// The summoner here is a plain living entity instead of a hero. The enemy stands on the trap's
// exact position, so distance can't be why it goes unhurt.
TEST_F(SummonTest, ATrapFromANonHeroNeverArms)
{
    ALivingEntity& enemy = MakeStillFighter<ALivingEntity>(*manager, 5.0f, CombatSide::Enemy);
    ALivingEntity& plain = MakeStillFighter<ALivingEntity>(*manager, 0.0f, CombatSide::Player);
    Object* object = engine.CreateObject("trap", &manager->GetObject());
    object->transform().SetPosition({5.0f, 0.0f, 0.0f});
    auto* trap = object->AddComponent<RunarTrap>();
    trap->m_trapSpellInfo = &snare;
    trap->ReadInvocationInfo(nullptr, InvocationInfo{}, plain, 0.0f);
    RunSeconds(1.0f);
    EXPECT_FALSE(trap->hasExploded());
    EXPECT_EQ(enemy.CurrentHp(), 1000.0f);
}

TEST_F(SummonTest, TheTotemTakesItsNumbersFromItsSummonerAndLeavesItsSideOnDeath)
{
    MakeStillFighter<ALivingEntity>(*manager, 9.0f, CombatSide::Enemy);
    hero->m_abilityPower = 300;
    hero->m_armor = 40.0f;
    InvocationInfo info;
    info.invocationTemplate = "Totem";
    // Read before the summon, because the totem is expected to carry the value as it stood at that
    // moment.
    const std::int32_t stencil = manager->m_stencilRef;
    manager->EntityInvocation(info, *hero, hero, {-1.0f, 0.0f, 0.0f}, 0.0f);

    // The hero and the totem. The newcomer is appended, so back() is the totem.
    ASSERT_EQ(manager->playerEntities.size(), 2u);
    auto* totem = dynamic_cast<SahatorInvocation*>(manager->playerEntities.back().Get());
    ASSERT_NE(totem, nullptr);
    // Health is 50 percent of the summoner's 300 ability power, giving 150. Armor below is 50
    // percent of 40, giving 20.
    EXPECT_EQ(totem->Hp(), 150);
    EXPECT_EQ(totem->CurrentHp(), 150.0f);
    EXPECT_FLOAT_EQ(totem->m_armor, 20.0f);
    EXPECT_EQ(totem->classType, ClassType::Tank);
    EXPECT_EQ(totem->stencilRef, stencil);
    EXPECT_EQ(totem->entityAnalytics.Get(), hero->entityAnalytics.Get())
        << "its numbers count for the summoner";
    EXPECT_EQ(manager->GetSummoner(*totem), hero);

    totem->SetCurrentEntityState(EntityState::Dead);
    // Only the hero remains on the list. One living player entity is enough for the fight to go
    // on.
    EXPECT_EQ(manager->playerEntities.size(), 1u);
    EXPECT_EQ(manager->GetCombatState(), ACombatManager::CombatState::Fighting);
}

// Records the speeds the animator is given.
class SpeedRecorder final : public NullEntityPresenter
{
public:
    void SetAnimatorSpeed(float speed) override { speeds.push_back(speed); }
    std::vector<float> speeds;
};

TEST_F(SummonTest, APushedTotemHoldsItsAnimationStillUntilThePushEnds)
{
    InvocationInfo info;
    info.invocationTemplate = "Totem";
    manager->EntityInvocation(info, *hero, hero, {-1.0f, 0.0f, 0.0f}, 0.0f);
    auto* totem = dynamic_cast<SahatorInvocation*>(manager->playerEntities.back().Get());
    ASSERT_NE(totem, nullptr);
    SpeedRecorder presenter;
    totem->SetPresenter(&presenter);

    AEntity& pushed = *totem;
    pushed.TakeMovementEffect();
    // The push sets the speed to 0, and ending it adds a single 1. Comparing the whole list also
    // catches repeated or extra calls.
    EXPECT_EQ(presenter.speeds, std::vector<float>{0.0f});
    pushed.ClearMovementEffect();
    EXPECT_EQ(presenter.speeds, (std::vector<float>{0.0f, 1.0f}));
    // The presenter is local to this test while the totem belongs to the fixture's engine, so it
    // is detached before it goes out of scope.
    totem->SetPresenter(nullptr);
}

TEST_F(SummonTest, AnUnknownSummonPlacesNothing)
{
    InvocationInfo info;
    info.invocationTemplate = "Nothing";
    LogCapture log;
    manager->EntityInvocation(info, *hero, hero, {}, 0.0f);
    // Just the hero: a null from the spawner must add no entry to the side.
    EXPECT_EQ(manager->playerEntities.size(), 1u);
}

TEST_F(SummonTest, TheDoubleAttacksWithItsReferenceAndSummonerShares)
{
    hero->m_attackDamage = 200;
    hero->m_abilityPower = 100;
    ZhangInvocation& clone = MakeStillFighter<ZhangInvocation>(*manager, 1.0f, CombatSide::Player);
    clone.m_attackRatioRef.baseValue = 40.0f;
    clone.m_apRatioSource.rankScaling.fill(30.0f);
    // The hero serves as both reference and summoner: 40 percent of 200 attack damage is 80, plus
    // 30 percent of 100 ability power is 30, giving 110. The last argument becomes the maximum
    // duration.
    clone.ReadInvocationInfo(hero, InvocationInfo{}, *hero, 10.0f);
    EXPECT_EQ(clone.m_attackDamage, 110);
    EXPECT_EQ(clone.m_maxDuration, 10.0f);
    EXPECT_EQ(clone.classType, ClassType::Warrior);

    ZhangInvocation& orphan = MakeStillFighter<ZhangInvocation>(*manager, 2.0f, CombatSide::Player);
    // The reference is now the first double, which isn't a hero. Attack damage stays 0 even though
    // the summoner is still a valid hero.
    orphan.ReadInvocationInfo(&clone, InvocationInfo{}, *hero, 10.0f);
    EXPECT_EQ(orphan.m_attackDamage, 0) << "a double needs a hero to copy";
}

} // namespace
} // namespace ostrel::testing
