// The three summons of the invocation effect: a thrown trap that arms after a delay and bursts
// on the first enemy that steps in; a damageable totem whose hit points come from its summoner's
// ability power; and a fighting double whose attack comes from its reference hero and its
// summoner. What the totem and the double do counts in their summoner's statistics.
#pragma once

#include "combat/AHeroicEntity.h"
#include "combat/ALivingEntity.h"
#include "combat/IInvocable.h"

namespace ostrel
{

class RunarTrap final : public AEntity, public IInvocable
{
public:
    // Only a hero source sets the trap up; any other leaves it unarmed for good.
    void ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo& info, ALivingEntity& source,
                            float duration) override;
    void Appear() override {}
    bool hasExploded() const { return m_hasExploded; }

    const SpellInfo* m_trapSpellInfo = nullptr;
    // Seconds of scaled time before the trap arms.
    float m_launchDuration = 0.0f;

protected:
    void OnFixedStep() override;

private:
    Ref<AHeroicEntity> m_heroSource;
    Vec3 m_direction;
    bool m_hasExploded = false;
};

class SahatorInvocation final : public ASensibleEntity, public IInvocable
{
public:
    // Neither is owned; both must outlive the summon.
    SahatorInvocation(FightContext& fight, ACombatManager& manager)
        : ASensibleEntity(fight), m_manager(manager)
    {
    }

    void ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo& info, ALivingEntity& source,
                            float duration) override;
    void Appear() override;
    void OnEntityDie() override;
    ClassType SetupClassType() override { return ClassType::Tank; }

    // Rank values: percent of the summoner's ability power.
    SpellInfo::SimpleScaling m_hpRatio;
    float m_armorRatio = 0.0f;             // percent of the reference's armour
    float m_magicalResistanceRatio = 0.0f; // percent of the reference's magic resistance

private:
    ACombatManager& m_manager;
};

class ZhangInvocation final : public ALivingEntity, public IInvocable
{
public:
    using ALivingEntity::ALivingEntity;

    // Only a hero reference sets the double up.
    void ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo& info, ALivingEntity& source,
                            float duration) override;
    void Appear() override;
    void OnEntityDie() override;
    ClassType SetupClassType() override { return ClassType::Warrior; }

    // Base value: percent of the reference hero's attack; rank values: percent of the summoner's
    // ability power.
    SpellInfo::SimpleScaling m_attackRatioRef;
    SpellInfo::SimpleScaling m_apRatioSource;
    // Stored only: the double fights until it falls.
    float m_maxDuration = 0.0f;
};

} // namespace ostrel
