// Everything on the battlefield that can be hit: stats, hit points, resistances and the lists of
// active effects, with damage, healing, shields, death, revive and the status-effect rules. Main
// loop only; durations are seconds of scaled game time, negative ones permanent.
#pragma once

#include "combat/AEntity.h"
#include "combat/EffectInfo.h"
#include "combat/EffectRecords.h"
#include "combat/EntityAnalytics.h"
#include "combat/FightContext.h"
#include "combat/HpData.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "progression/rules/ClassType.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

enum class EntityState : std::int32_t
{
    Alive = 0,
    Dead = 1,
};

class ASensibleEntity : public AEntity
{
public:
    using CrowdControlType = CrowdControl2::Type;
    using Stat = StatsModification::Stat;

    // `fight` must outlive the entity; `presenter` may be null (the null presenter). Neither is owned.
    explicit ASensibleEntity(FightContext& fight, AEntityPresenter* presenter = nullptr);

    FightContext& fight() const { return m_fight; }
    AEntityPresenter& presenter() const { return *m_presenter; }
    void SetPresenter(AEntityPresenter* presenter);

    // --- Set-up ---------------------------------------------------------------------------------
    // From the catalog record of `id` at `level` (1 or more) for `side`. False, with an error
    // line and nothing changed, when the catalog has no such id.
    virtual bool Setup(const std::string& id, std::int32_t level, CombatSide side);
    // For entities already placed with authored stats (debug fights, summons): the growth fields
    // times `level` are added to the authored base values.
    virtual void SetupDebug(CombatSide side);
    // The hero asset registry's class of `id`; an unknown id keeps the current class with an
    // error line.
    virtual ClassType SetupClassType();
    // Called after set-up with the fight's running stencil number, so overlapping entities mask apart.
    void SetStencilRef(std::int32_t value);
    // Debug aid: the entity flashes white for one frame. Nothing in a fight starts it.
    Routine DebugDamage();
    // True for heroes (the hero entity overrides it); marks' hero rules read it.
    virtual bool IsHeroic() const { return false; }

    // --- Modified stats -------------------------------------------------------------------------
    float Armor() const;
    float MagicalResistance() const;
    float DodgeChance() const;
    float Tenacity() const;
    // Modifications of the two multipliers are evaluated over 1, not over the base.
    float HealMultiplier() const;
    float DamageTakenMultiplier() const;
    std::int32_t Hp() const { return m_hp; }
    float CurrentHp() const { return static_cast<float>(m_currentHp); }
    std::int32_t CurrentShield() const;
    // current / maximum hit points; 0 without maximum hit points.
    float HpRatio() const;

    // Target-search orders, strict weak orderings: hit points highest first and lowest first;
    // hit-point ratios highest first and lowest first, compared in steps of 1/10000.
    static bool healthComparer(const ASensibleEntity& a, const ASensibleEntity& b);
    static bool reverseHealthComparer(const ASensibleEntity& a, const ASensibleEntity& b);
    static bool healthRatioComparer(const ASensibleEntity& a, const ASensibleEntity& b);
    static bool reverseHealthRatioComparer(const ASensibleEntity& a, const ASensibleEntity& b);

    EntityState CurrentEntityState() const { return m_currentEntityState; }
    // Nothing when unchanged; turning Dead runs OnEntityDie.
    void SetCurrentEntityState(EntityState state);
    bool IsDead() const { return m_currentEntityState == EntityState::Dead; }

    // --- Damage, healing, shields, death ---------------------------------------------------------
    // Resolves one hit; `fraction` divides it (1 for a hit, the tick count for a tick; 0 gives 0).
    virtual void TakeDamage(const Damage& damageInfo, std::int32_t fraction);
    // The hit lands after `delay` seconds of scaled time (at once when 0 or less); a delayed hit
    // is lost when the entity is destroyed or deactivated first.
    void TakeDamageDelayed(const Damage& damageInfo, float delay);
    // Starts damage over time; a record of the same index already running restarts instead.
    // The idle and burst particle templates may be empty.
    void TakeDamageOverTime(const Damage& damageInfo, float duration, float frequency, std::int32_t index,
                            const std::string& idle, const std::string& burst);
    // The damage left of `rawDamage` after this entity's resistance; the share penetration added
    // goes to `damagePenetrated`.
    std::int32_t CalculateDamageTaken(std::int32_t rawDamage, const Damage& damageInfo,
                                      std::int32_t& damagePenetrated) const;
    // 1 - e^(R^0.86 x -1/350) + 0.05, not clamped (0.05 at 0, about 0.189 at 100).
    float CalculateResistancePercentage(float resistance, const Damage& damageInfo) const;
    // Books a dodged hit.
    virtual void DodgeDamage(float damage);
    void AddShield(std::shared_ptr<Shield> shield);
    // Absorbs from the newest shield on; returns what is left of `damageTaken`.
    std::int32_t DamageShields(std::int32_t damageTaken);
    void BreakShield(std::shared_ptr<Shield> shield);
    void ReceiveHealing(const Heal& heal, bool goTroughStasis);
    // Replaces every heal over time of the same index.
    void ReceiveHealingOverTime(const Heal& heal, float duration, float frequency, std::int32_t index,
                                const std::string& idle, const std::string& burst);
    virtual void OnEntityDie();
    virtual void Revive();
    bool IsImmortal() const;
    void FreezeAnimation();
    void UnFreezeAnimation();
    // A movement effect (a push, a pull, a jump) holds the animation still while it carries the
    // entity, and lets it go when it ends.
    void TakeMovementEffect() override;
    void ClearMovementEffect() override;
    // Plays the hit sound of an attacker class (no sound for other values).
    static void HitSfx(ACombatSoundSink& sounds, ClassType classType);
    // Life steal of a living attacker on the damage it dealt; nothing for entities that do not attack.
    virtual void ApplyLifeSteal(std::int32_t calculatedDamage) { (void)calculatedDamage; }

    // Operations that remove a record take it by value, so the caller may hand over a list element.

    // --- Status effects ---------------------------------------------------------------------------
    void AddStatModification(std::shared_ptr<StatsModification> modification);
    bool HasStatModification(Stat stat, Sign sign) const;
    // The signed sum of the active modifications of `stat` over the base `current`, never below
    // -current. The integer form serves the integer stats.
    float GetStatsModifAmount(Stat stat, float current) const;
    std::int32_t GetStatsModifAmount(Stat stat, std::int32_t current) const;
    // The unsigned size of one modification over `total`, capped.
    static float GetModifiedValue(float current, float total, const StatsModification& modification);
    static std::int32_t GetModifiedValue(std::int32_t current, std::int32_t total,
                                         const StatsModification& modification);
    // What one modification gives on this entity's base value of its stat; 0 for stats it lacks.
    virtual float GetStatModified(const StatsModification& modification) const;
    void CompleteStatsModification(std::shared_ptr<StatsModification> modification);
    // Adds `value` to the base field of the info's stat, whatever its sign and type.
    virtual void AddStatPermanently(const StatsModificationInfo& info, float value);

    void AddCrowdControl(std::shared_ptr<CrowdControl2> crowdControl);
    // Inline: asked several times a frame by every fighter, who mostly is under no control.
    bool HaveAtLeastCrowdControlOfType(std::initializer_list<CrowdControlType> types) const
    {
        return !m_allCrowdControl.empty() && HasCrowdControlOfType(types);
    }

    void ReceiveBuff(std::shared_ptr<Buff> buff);
    void StartBuff(std::shared_ptr<Buff> buff);
    void EndBuff(std::shared_ptr<Buff> buff);
    bool IsStealth() const;
    bool IsOvercharged() const;

    void AddMark(std::shared_ptr<Mark> mark, const EntityList* alreadyAffected);
    // The marks' reaction to a hit from `from` (may be none).
    void CheckMarks(ASensibleEntity* from, PassiveInfo::Event event, const EntityList* alreadyAffected);
    void TriggerMark(std::shared_ptr<Mark> mark, ASensibleEntity* source, const EntityList* alreadyAffected);

    // Removes every effect, or only the negative ones (crowd controls and marks always go).
    virtual void PurifyEffects(bool negativOnly);

    // Per-frame countdowns (scaled seconds), in the frame's order.
    void UpdateCrowdControls(float deltaTime);
    void UpdateStatsModifications(float deltaTime);
    void UpdateDots(float deltaTime);
    void UpdateBuffs(float deltaTime);
    void UpdateMarks(float deltaTime);

    // --- Events -----------------------------------------------------------------------------------
    Event<ASensibleEntity*, const PassiveCallback&> onGotHit; // source
    Event<std::int32_t, float, const Damage&> onHpLost;       // damage, hp ratio
    Event<std::int32_t, float, float> onHpHealed;             // amount, hp ratio, (hp + shield) ratio
    Event<std::int32_t, float, float> onShieldDamaged;        // absorbed, ratios
    Event<std::int32_t, float, float> onShieldGained;         // shield value, ratios
    Event<StatsModification&> onStatsModificationReceive;
    Event<StatsModification&> onStatsModificationUpdated;
    Event<StatsModification&> onStatsModificationEnded;
    Event<> onDodge;
    Event<bool> onDeath;
    Event<> onRevive;
    Event<CrowdControlType> onCrowdControlTaken;
    Event<CrowdControlType> onCrowdControlClear;
    Event<const CrowdControl2*> onCrowdControlUpdate; // the highest active type, or none
    Event<const Buff&> onBuffStart;
    Event<const Buff&> onBuffEnd;
    // The fight's hit-point statistics and this entity's hit points, once known (the fight's
    // set-up, a summon's arrival); the hit-point bar draws its notches from them.
    Event<const HpData&, float> OnHpNotchSetUp;

    // --- Data ---------------------------------------------------------------------------------------
    std::string id;
    // Shared with summons of this entity; created on the entity's object when none is given.
    Ref<EntityAnalytics> entityAnalytics;
    Ref<Object> m_characterModel;
    std::int32_t level = 1;
    ClassType classType = ClassType::Warrior;
    std::int32_t m_hp = 0;
    std::int32_t m_hpGrowth = 0;
    float m_armor = 0.0f;
    std::int32_t m_armorGrowth = 0;
    float m_magicalResistance = 0.0f;
    std::int32_t m_magicalResistanceGrowth = 0;
    float m_dodgeChance = 0.0f;
    std::int32_t m_currentHp = 0;
    Vec3 m_baseModelScale = Vec3::One();
    float m_tenacity = 0.0f;
    float m_healMultiplier = 1.0f;
    float m_damageTakenMultiplier = 1.0f;
    std::string m_damageTakenPS; // particle template; empty for none

    std::vector<std::shared_ptr<StatsModification>> m_allStatsModification; // Flat before Percentage
    std::vector<std::shared_ptr<CrowdControl2>> m_allCrowdControl;          // at most one per type
    std::vector<std::shared_ptr<Shield>> m_allShields;                      // newest last
    std::vector<std::shared_ptr<Dot>> m_dots;
    std::vector<std::shared_ptr<Buff>> m_buffs;
    std::vector<std::shared_ptr<Mark>> m_marks;

protected:
    void OnCreated() override;
    void OnFrame() override;

    // Reactions to a control of a new type starting and to a control ending. AddCrowdControl runs
    // OnCrowdControlTaken itself, just before raising onCrowdControlTaken, so overrides react
    // without subscribing to the event. Overrides run their base first.
    virtual void OnCrowdControlTaken(CrowdControlType type);
    virtual void OnClearCrowdControl(CrowdControlType type);

    EntityAnalytics* Analytics() const { return entityAnalytics.Get(); }
    float HpAndShieldRatio() const;

private:
    Routine TakeDamageCr(Damage damageInfo, float delay);
    void SortStatsModifications();
    void PlaceVisual(const std::string& visualTemplate, VisualPosition position, VisualHandle& instance);
    void RemoveDot(std::shared_ptr<Dot> dot);
    bool HasCrowdControlOfType(std::initializer_list<CrowdControlType> types) const;
    bool MarkWhoHolds(const Mark& mark, PassiveInfo::Who who, const ASensibleEntity& from) const;

    FightContext& m_fight;
    AEntityPresenter* m_presenter;
    EntityState m_currentEntityState = EntityState::Alive;
    // Set once a lethal hit has raised the kill, so hits inside the kill handlers land on no one.
    bool m_dying = false;
};

} // namespace ostrel
