// A hero on either side of a fight: energy from auto attacks, damage taken and dodges; the active
// spell (the card's glow, or the cast at once for enemies and auto-play) with its real-time cast
// under the spell focus; the passive with its trigger, conditions and counters; and the stat
// set-up from ascension, equipment and the formation spot.
//
// The active cast is counted in real seconds, so it finishes while scaled time is frozen.
#pragma once

#include "combat/ALivingEntity.h"
#include "progression/rules/CatalogItem.h"
#include "progression/rules/SpotBonus.h"

#include <cstdint>

namespace ostrel
{

class AHeroicEntity : public ALivingEntity
{
public:
    using ALivingEntity::ALivingEntity;

    bool IsHeroic() const override { return true; }

    // --- Stats and set-up --------------------------------------------------------------------------
    bool Setup(const std::string& id, std::int32_t level, CombatSide side) override;
    void SetupDebug(CombatSide side) override;
    // After Setup, in this order, for the player's heroes.
    void SetupAscention(std::int32_t ascentionLevel);
    // `items`: the hero's equipment stats summed into one record.
    void SetupItemStats(const CatalogItem& items);
    void ApplyTileModifier(SpotBonus bonus);

    std::int32_t EnergyGained() const;
    float DamageTakenEnergyGainMultiplier() const;
    float GetStatModified(const StatsModification& modification) const override;
    void AddStatPermanently(const StatsModificationInfo& info, float value) override;

    // --- Energy and the active spell -----------------------------------------------------------------
    float CurrentEnergy() const { return m_currentEnergy; }
    // Raises onEnergyChanged (floor(energy) / maximum) when the value changes.
    void SetCurrentEnergy(float energy);
    // Nothing at or above the maximum or while Overcharged; not clamped (95 + 20 gives 115).
    virtual void GainEnergy(float energy);
    void TakeDamage(const Damage& damageInfo, std::int32_t fraction) override;
    void DodgeDamage(float damage) override;
    virtual void RefreshActiveSpellCasting();
    virtual void UpdateSpellAvailability();
    // Refused when the fight is over, under Silence, Stun or Stasis, when dead, or while a cast
    // runs already (a second request neither restarts it nor ends its focus early).
    virtual void CastActiveSpell();
    // `realDeltaTime`: unscaled seconds of this frame.
    virtual void ActiveSpellCasting(float realDeltaTime);
    // Ends a running cast without spending energy.
    virtual void CancelSpellCast(bool forceStop);
    bool IsCasting() const { return m_currentSpellCastTime >= 0.0f; }

    // --- Passive ---------------------------------------------------------------------------------------
    // The fixed order of checks: maximum, who, conditions, event count, every, chance.
    bool CheckPassiveCondition(ASensibleEntity* target);
    void ExecutePassiveSkill(ASensibleEntity* target, const PassiveCallback& callback);
    void CheckAttackPassiveSkill(ASensibleEntity* target, const PassiveCallback& callback);
    virtual void CastPassiveSpell(const SpellInfo& spell, ASensibleEntity* target);
    // The attack the Attack passive chose in place of the basic one: by default a cast of the
    // passive's spell that lands when the passive attack's cast time has run out.
    virtual void CastPassiveAttack();
    // The identity of the n-th effect of the passive's spell; 0 when there is none.
    std::int32_t GetPassiveEffectIndex(std::int32_t n) const;

    // --- Living overrides ----------------------------------------------------------------------------
    void SearchTarget() override;
    void MoveAtTargetRange() override;
    void AutoAttack() override;
    void CastAttack(bool isPassive, const SpellInfo* spell) override;
    void AttackCasting(float deltaTime) override;
    void ExecuteAutoAttack(std::int32_t damage) override;
    void CelebrateOnce() override;
    void OnEntityDie() override;
    void TakeMovementEffect() override;
    void ClearMovementEffect() override;

    // --- Events and data -----------------------------------------------------------------------------
    Event<float> onEnergyChanged;
    Event<float> onSpellCastTimeUpdate;
    Event<> onSpellLauch;
    Event<> onSpellCast;
    Event<> onSpellCancel;
    Event<ASensibleEntity*, const PassiveCallback&> onAttack;
    Event<bool> onSpellAvailabilityChanged;

    const SpellInfo* m_spellInfo = nullptr;
    const PassiveInfo* m_passiveInfo = nullptr;
    float m_spellCastTime = 1.0f; // real seconds
    std::int32_t m_energy = 100;
    std::int32_t m_energyGrowth = 0;
    float m_damageTakenEnergyGainMultiplier = 1.0f;
    std::int32_t m_passiveEventCount = 0;
    std::int32_t m_passiveCastCount = 0;
    float m_currentSpellCastTime = -1.0f;
    EntityList m_spellTargets;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnCrowdControlTaken(CrowdControlType type) override;
    void OnClearCrowdControl(CrowdControlType type) override;

private:
    Routine CastActiveSpellCr();
    void WirePassive();

    float m_currentEnergy = 0.0f;
    RoutineHandle m_castRoutine;
    EventToken m_passiveToken = 0;
    enum class PassiveSource
    {
        None,
        Timer,
        BattleStart,
        Death,
        Hit,
        Kill,
        Own,
    } m_passiveSource = PassiveSource::None;
};

} // namespace ostrel
