// Every fighter that walks, picks a target and auto-attacks (heroes, enemies, fighting summons):
// its fighting stats, its state machine (entrance, targeting, moving, attacking, celebrating), the
// auto-attack cycle, and the spell pipeline every spell of the fight goes through: reading
// targets, placing hits, applying each effect after the dodge and chance rolls, and the scaled
// values and spell ranks behind every number.
//
// A component of its fight object; the fight context and the combat manager must outlive it.
// Times are seconds of scaled game time; walking integrates velocity on the fixed step.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/ASensibleEntity.h"
#include "combat/EffectInfo.h"
#include "engine/core/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel
{

class ALivingEntity : public ASensibleEntity
{
public:
    enum class EntityStateMachine : std::int32_t
    {
        None = 0,
        Init = 1,
        Targeting = 2,
        Moving = 3,
        Attacking = 4,
        Celebrate = 5,
    };

    // Timing of the character model's attack animations (seconds at speed 1); a clip length of 0
    // means the model has no such clip.
    struct CharacterModelTiming
    {
        float attackCastTime = 0.4f;
        float passiveAttackCastTime = 0.4f;
        float attackAnimationMultiplier = 1.0f;
        float autoAttackClipLength = 0.0f;
        float passiveAutoAttackClipLength = 0.0f;
    };

    using Position = AreaOfEffectInfo::Position;

    // Neither is owned; both must outlive the entity. `presenter` may be null.
    ALivingEntity(FightContext& fight, ACombatManager& combatManager, AEntityPresenter* presenter = nullptr);

    ACombatManager& combatManager() const { return m_combatManager; }

    // The world position of an entity's anchor: Chest is the pivot, Feet the root; an anchor the
    // entity lacks is its root.
    static Vec3 AnchorPosition(const AEntity& entity, Position position);
    Vec3 PivotPosition() const { return AnchorPosition(*this, Position::Chest); }

    // --- Set-up ------------------------------------------------------------------------------------
    bool Setup(const std::string& id, std::int32_t level, CombatSide side) override;
    void SetupDebug(CombatSide side) override;

    // --- Modified stats ----------------------------------------------------------------------------
    std::int32_t AttackDamage() const;
    std::int32_t AbilityPower() const;
    float AttackSpeed() const;
    float CritChance() const;
    float CritDamage() const;
    float LifeSteal() const;
    float ArmorPen() const;
    float MagicPen() const;
    float Range() const;
    float Speed() const;
    float SightRange() const { return Range() + 2.0f; }
    float GetStatModified(const StatsModification& modification) const override;
    void AddStatPermanently(const StatsModificationInfo& info, float value) override;

    // --- State machine and targeting ---------------------------------------------------------------
    EntityStateMachine CurrentStateMachine() const { return m_currentStateMachine; }
    // Nothing when unchanged. While the fight is over (state End) only Celebrate and None are
    // taken, so no cleanse, expiring control or death sets a finished fight going again; a revive
    // sets the fight back to Fighting before it sends the heroes to Targeting.
    void SetCurrentStateMachine(EntityStateMachine state);
    virtual void SearchTarget();
    virtual void SetTarget(ASensibleEntity* target);
    virtual void FirstTarget();
    virtual ASensibleEntity* GetTarget() const { return m_target.Get(); }
    virtual void OnOtherEntityDied(ASensibleEntity& entity);
    virtual void OnOtherEntityCancelTargeting(ASensibleEntity& entity);
    virtual void MoveAtTargetRange();
    virtual void CheckTargetRange();
    virtual void CancelMovement(bool moveAnimation);
    virtual void BackLineJump();
    virtual void StopAttacking() {}
    void FaceTarget();
    Vec2 velocity() const { return m_velocity; }

    // --- Attack cycle ------------------------------------------------------------------------------
    virtual void AutoAttack();
    virtual void CastAttack(bool isPassive, const SpellInfo* spell);
    // Rolls the attack's critical hit and starts its cast: the model's basic or passive attack
    // cast time over the attack animation multiplier (scaled seconds).
    void StartAttackCast(bool isPassive);
    virtual void AttackCasting(float deltaTime);
    virtual void CancelAttackCast();
    virtual void ExecuteAutoAttack(std::int32_t damage);
    void ApplyLifeSteal(std::int32_t calculatedDamage) override;
    virtual void AttackCooldown(float deltaTime);
    virtual void ResetAutoAttack();
    virtual void CancelAutoAttackCooldown();
    virtual void CelebrateOnce();
    void CalculateAttackAnimationSpeed();

    void TakeMovementEffect() override;
    void ClearMovementEffect() override;
    void OnEntityDie() override;

    void AttachVessel(AEntity& vessel);
    void DetachVessel(AEntity& vessel);

    // --- Spell execution ---------------------------------------------------------------------------
    // None for a follow-up aimed by direction only; otherwise the list (it may hold an empty
    // reference for a Current rule without a target). `targeting` may be null: no list.
    std::optional<EntityList> ReadSpellTarget(const TargetingInfo* targeting, AEntity* currentTarget,
                                              Vec3 fromPos, AEntity* except,
                                              const EntityList* alreadyAffected);
    // One hit routine per target on this entity, the first part of each inside this call; all
    // share `alreadyAffected` (created when none is given). Refused, with a warning, when spells
    // nest deeper than kMaxSpellDepth inside one call (an authored loop of spells casting spells).
    void ExecuteSpellAOE(const SpellInfo& spell, const EntityList& targets, ASensibleEntity* from,
                         std::int32_t markCount, std::shared_ptr<EntityList> alreadyAffected);
    void OnSpellHit(const SpellHitData& data);
    // Returns the longest duration among the stat modifications and buffs applied.
    float ApplyEffects(AEntity* from, AEntity& affected, const std::vector<SpellInfo::Effect2>& effects,
                       const SpellInfo::AreaOfEffect& area,
                       const std::shared_ptr<EntityList>& alreadyAffected, bool isActive, Vec3 direction,
                       std::int32_t markCount);
    void ExecuteRecursiveSpell(const SpellInfo::Recursion& recursion, AEntity* from, AEntity* affected,
                               Vec3 center, Vec3 direction, std::shared_ptr<EntityList> alreadyAffected);
    // A scaled number; 0 without a rule. Target-reading ratios without a target give 0 with an
    // error line.
    float ComputeValue(const SpellInfo::Scaling& scaling, bool isActive, std::int32_t hitCount,
                       const ASensibleEntity* target, std::int32_t markCount) const;
    float ComputeValue(const SpellInfo::SimpleScaling& scaling, bool isActive,
                       const ASensibleEntity* target) const;
    std::int32_t GetActiveSpellRank() const;
    std::int32_t GetPassiveSpellRank() const;

    static constexpr int kMaxSpellDepth = 16;

    // --- Effect application ------------------------------------------------------------------------
    void ApplyDamage(ASensibleEntity& target, const DamageInfo& info, bool isActive, std::int32_t markCount,
                     std::int32_t hitCount, const std::shared_ptr<EntityList>& alreadyAffected);
    void ApplyHeal(ASensibleEntity& target, const HealInfo& info, bool isActive, std::int32_t markCount,
                   std::int32_t hitCount);
    void ApplyShield(ASensibleEntity& target, const ShieldInfo& info, bool isActive, std::int32_t markCount,
                     std::int32_t hitCount);
    float ApplyStatModification(ASensibleEntity& target, const StatsModificationInfo& info, bool isActive,
                                std::int32_t markCount, std::int32_t hitCount);
    void ApplyCrowdControl(ASensibleEntity& target, const CrowdControlInfo& info, bool isActive,
                           std::int32_t markCount, std::int32_t hitCount);
    float ApplyBuff(ASensibleEntity& target, const BuffInfo& info, bool isActive, std::int32_t markCount,
                    std::int32_t hitCount);
    void ApplySpellToAutoAttack(ALivingEntity& target, const AutoAttackSpellInfo& info, bool isActive,
                                std::int32_t hitCount);
    void ApplyMark(ASensibleEntity& target, const MarkInfo& info, bool isActive, std::int32_t hitCount,
                   const std::shared_ptr<EntityList>& alreadyAffected);
    void ApplySetTarget(ASensibleEntity& target, const SetTargetInfo& info);
    void ApplyInvocation(AEntity& affected, const InvocationInfo& info, bool isActive, std::int32_t hitCount);
    void ApplyMovement(AEntity& affected, AEntity& from, const MovementInfo& info,
                       const SpellInfo::AreaOfEffect& area);
    void ApplyVisualEffect(AEntity& affected, AEntity* from, const VisualEffectInfo& info, Vec3 direction);
    void ApplySoundEffect(const SoundEffectInfo& info);

    // The end of a push or dash along `dir` over `distance`, kept on the battlefield: shortened
    // toward the start in 0.3 steps, or turned by 10, 20, 30... degrees. Both searches are bounded
    // and end at the start point when nothing fits.
    static Vec3 ClampMovementEndPosition(const ACombatManager& field, Vec3 start, Vec3 dir, float distance);
    static Vec3 ComputeMovementEndPosition(const ACombatManager& field, Vec3 start, Vec3 dir, float distance);

    void AddAutoAttackSpell(const AutoAttackSpell& spell);
    void UpdateAutoAttackSpells(float deltaTime);
    void CastAutoAttackSpells(ASensibleEntity& target);

    // --- Events and data ---------------------------------------------------------------------------
    Event<float> onAttackCooldownUpdate;
    Event<float> onAttackCastTimeUpdate;
    Event<ASensibleEntity*, const PassiveCallback&> onSelectTarget;

    CharacterModelTiming m_characterModelTiming;
    const SpellInfo* m_autoAttackInfo = nullptr;
    const SpellInfo* m_currentAutoAttackInfo = nullptr;
    std::int32_t m_abilityPower = 0;
    std::int32_t m_abilityPowerGrowth = 0;
    std::int32_t m_attackDamage = 0;
    std::int32_t m_attackDamageGrowth = 0;
    float m_attackSpeed = 1.0f;
    float m_criticalChance = 0.0f;
    float m_criticalDamage = 1.5f;
    float m_lifeStealPercentage = 0.0f;
    float m_physicalPenetration = 0.0f;
    float m_magicalPenetration = 0.0f;
    float m_range = 1.0f;
    float m_attackAnimationMultiplierInternal = 1.0f;
    float m_mouvementSpeed = 1.0f;
    bool backLineJump = false;
    float m_currentAttackCooldown = 0.0f;
    float m_currentAttackCastTime = -1.0f;
    float m_attackCastTimeInternal = 1.0f;
    bool m_currentCriticalHit = false;
    std::vector<AutoAttackSpell> m_autoAttackSpells;
    std::vector<Ref<AEntity>> vessels;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnCrowdControlTaken(CrowdControlType type) override;
    void OnClearCrowdControl(CrowdControlType type) override;
    void OnVesselLeft(AEntity& vessel) override { DetachVessel(vessel); }

    // The steps the hero overrides hook into; the living part is the frame's state step.
    virtual void StepStateMachine();
    bool FightOver() const { return m_combatManager.combatState == ACombatManager::CombatState::End; }
    // One attack period, 1 / AttackSpeed; 0 when the entity cannot attack (speed 0 or less).
    float AttackPeriod() const;
    void EnterStateMachine(EntityStateMachine state);
    void ExitStateMachine(EntityStateMachine state);
    // This entity's pivot and the target's, as the state step read them when it holds a reading
    // for `target`, else read now.
    std::pair<Vec3, Vec3> PivotsTo(const ASensibleEntity& target) const;

    Ref<ASensibleEntity> m_target;

private:
    Routine HitRoutine(const SpellInfo* spell, Ref<ASensibleEntity> target, Ref<AEntity> from,
                       std::int32_t markCount, std::shared_ptr<EntityList> alreadyAffected);
    Routine RecursionRoutine(SpellInfo::Recursion recursion, Ref<AEntity> from, Ref<AEntity> affected,
                             Ref<ASensibleEntity> target, bool hasTarget, Vec3 center, Vec3 direction,
                             std::shared_ptr<EntityList> alreadyAffected);
    Routine DelayedVisualRoutine(Ref<AEntity> affected, Ref<AEntity> from, const VisualEffectInfo* info,
                                 Vec3 direction);
    void OnEntityGotHit(ASensibleEntity* source, ASensibleEntity& target);
    void OnStatsModificationChanged(const StatsModification& modification);
    void FinishEntrance();

    // The two pivots read once by a state step for its calls that move nothing in between
    // (facing, walking, the range check); `target` is null outside them.
    struct StepPivots
    {
        const ASensibleEntity* target = nullptr;
        Vec3 own;
        Vec3 other;
    };
    void ReadStepPivots();

    ACombatManager& m_combatManager;
    StepPivots m_stepPivots;
    EntityStateMachine m_currentStateMachine = EntityStateMachine::None;
    Vec2 m_velocity;
    Tween m_entranceTween;
    bool m_castingAutoAttackSpells = false;
    EventToken m_deathToken = 0;
    EventToken m_cancelTargetingToken = 0;
    EventToken m_hitToken = 0;
};

} // namespace ostrel
