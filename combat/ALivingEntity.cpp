/*
 * Runs a fighter through a fight as a state machine: entrance, targeting, moving, attacking, then
 * celebrating or idle. OnFrame steps the current state first and counts the attack cooldown and
 * cast down afterwards, while walking sets a velocity that OnFixedStep turns into position. An
 * attack starts its cooldown and cast together, and the hit lands when the cast runs out, on
 * whatever m_target holds by then. Crowd control and movement effects interrupt this cycle and
 * lead back to Targeting when they end. Stats are kept as base values, with active modifications
 * added on each read; the attack animation multiplier is the derived value that must be recomputed
 * when attack speed changes.
 */
#include "combat/ALivingEntity.h"

#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

// The player's side starts to the left of its spot and the other side to the right: a hero placed
// at x = -3 enters from -11.
constexpr float kEntranceOffset = 8.0f;
// A back line jump lands across the field: the player's side at +4.5, the other side at -4.5.
constexpr float kBackLineX = 4.5f;
// The first seconds of a fight never drop a target that walked out of sight.
constexpr float kTargetGraceSeconds = 5.0f;

} // namespace

ALivingEntity::ALivingEntity(FightContext& fight, ACombatManager& combatManager, AEntityPresenter* presenter)
    : ASensibleEntity(fight, presenter), m_combatManager(combatManager)
{
}

// Feet, and any anchor whose object is unset or gone, fall back to the entity's own position, so
// callers get a usable point in each case.
Vec3 ALivingEntity::AnchorPosition(const AEntity& entity, Position position)
{
    const Ref<Object>* anchor = nullptr;
    switch (position)
    {
    case Position::Chest:
        anchor = &entity.pivotTransform;
        break;
    case Position::ProjectileSpawn:
        anchor = &entity.m_projectileSpawn;
        break;
    case Position::SpellSpawn:
        anchor = &entity.m_spellSpawn;
        break;
    case Position::Feet:
        break;
    }
    if (anchor)
        if (const Object* object = anchor->Get())
            return object->transform().GetPosition();
    return entity.GetTransform().GetPosition();
}

// --- Lifecycle -------------------------------------------------------------------------------------

void ALivingEntity::OnCreated()
{
    ASensibleEntity::OnCreated();
    // These three events belong to the fight, so their tokens are kept for OnDestroyed to
    // unsubscribe. The subscriptions further down are on the entity's own events and keep no
    // token.
    m_deathToken =
        fight().onEntityDeath.Add(*this, [this](ASensibleEntity& dead) { OnOtherEntityDied(dead); });
    m_cancelTargetingToken = fight().onEntityCancelTargeting.Add(*this, [this](ASensibleEntity& entity)
                                                                 { OnOtherEntityCancelTargeting(entity); });
    m_hitToken = fight().onHit.Add(*this, [this](ASensibleEntity* source, ASensibleEntity& target,
                                                 const PassiveCallback&) { OnEntityGotHit(source, target); });
    onDeath.Add(*this, [this](bool) { CancelMovement(true); });
    onStatsModificationReceive.Add(*this, [this](StatsModification& m) { OnStatsModificationChanged(m); });
    onStatsModificationUpdated.Add(*this, [this](StatsModification& m) { OnStatsModificationChanged(m); });
    onStatsModificationEnded.Add(*this, [this](StatsModification& m) { OnStatsModificationChanged(m); });
    CalculateAttackAnimationSpeed();
}

void ALivingEntity::OnDestroyed()
{
    // Unsubscribes before the base teardown, because the handlers capture this and the fight could
    // otherwise call into a destroyed entity.
    fight().onEntityDeath.Remove(m_deathToken);
    fight().onEntityCancelTargeting.Remove(m_cancelTargetingToken);
    fight().onHit.Remove(m_hitToken);
    ASensibleEntity::OnDestroyed();
}

bool ALivingEntity::Setup(const std::string& entityId, std::int32_t entityLevel, CombatSide side)
{
    // The base set-up goes first, and its refusal returns before the catalog record is
    // dereferenced or a stat of this class changes.
    if (!ASensibleEntity::Setup(entityId, entityLevel, side))
        return false;
    const CatalogCharacter* record = fight().catalog->GetCharacterOrMonster(entityId);
    const StatGrowth growth = fight().catalog->GetStatGrowth();
    level = entityLevel;
    // Level 1 gives a factor of 1. With a growth of 0.25, level 3 gives 1.5, so a base damage of
    // 41 becomes 61.5 and is floored to 61. Of the stats set here, attack damage alone is scaled;
    // the rest are taken from the record as they are.
    const float statFactor = growth.levelUpStatPercentage * static_cast<float>(entityLevel - 1) + 1.0f;
    m_attackDamage = CombatMath::FloorToInt(statFactor * static_cast<float>(record->baseAttackDamage));
    m_attackSpeed = record->attackSpeed;
    m_criticalChance = static_cast<float>(record->criticalChance);
    m_criticalDamage = record->criticalMultiplier;
    m_lifeStealPercentage = record->lifesteal;
    m_physicalPenetration = record->armorPenetration;
    m_magicalPenetration = record->magicPenetration;
    m_range = record->attackRange;
    m_mouvementSpeed = record->moveSpeed;
    // Attack speed was just replaced, so the multiplier worked out in OnCreated no longer fits.
    CalculateAttackAnimationSpeed();
    return true;
}

void ALivingEntity::SetupDebug(CombatSide side)
{
    ASensibleEntity::SetupDebug(side);
    // Adds growth times the full level to the damage already set: a growth of 3 at level 4 adds
    // 12.
    m_attackDamage = CombatMath::SaturatingAdd(
        m_attackDamage,
        CombatMath::FloorToInt(static_cast<float>(m_attackDamageGrowth) * static_cast<float>(level)));
    CalculateAttackAnimationSpeed();
}

// --- Modified stats --------------------------------------------------------------------------------

std::int32_t ALivingEntity::AttackDamage() const
{
    // The modifier amount is worked out from the base and added on each call, so the base field
    // stays untouched and an expired modification needs no undoing here. The sum saturates instead
    // of wrapping round.
    return CombatMath::SaturatingAdd(m_attackDamage, GetStatsModifAmount(Stat::AttackDamage, m_attackDamage));
}

std::int32_t ALivingEntity::AbilityPower() const
{
    return CombatMath::SaturatingAdd(m_abilityPower, GetStatsModifAmount(Stat::AbilityPower, m_abilityPower));
}

float ALivingEntity::AttackSpeed() const
{
    return m_attackSpeed + GetStatsModifAmount(Stat::AttackSpeed, m_attackSpeed);
}
float ALivingEntity::CritChance() const
{
    return m_criticalChance + GetStatsModifAmount(Stat::CritChance, m_criticalChance);
}
float ALivingEntity::CritDamage() const
{
    return m_criticalDamage + GetStatsModifAmount(Stat::CritDamage, m_criticalDamage);
}
float ALivingEntity::LifeSteal() const
{
    return m_lifeStealPercentage + GetStatsModifAmount(Stat::LifeSteal, m_lifeStealPercentage);
}
float ALivingEntity::ArmorPen() const
{
    return m_physicalPenetration + GetStatsModifAmount(Stat::ArmorPen, m_physicalPenetration);
}
float ALivingEntity::MagicPen() const
{
    return m_magicalPenetration + GetStatsModifAmount(Stat::MagicPen, m_magicalPenetration);
}
float ALivingEntity::Range() const
{
    return m_range + GetStatsModifAmount(Stat::Range, m_range);
}
float ALivingEntity::Speed() const
{
    return m_mouvementSpeed + GetStatsModifAmount(Stat::Speed, m_mouvementSpeed);
}

// Applies one modification to the unmodified base, so other active modifications do not feed into
// the result. Stats without a case here are left to the base class.
float ALivingEntity::GetStatModified(const StatsModification& modification) const
{
    float base = 0.0f;
    switch (modification.stat)
    {
    case Stat::AbilityPower:
        base = static_cast<float>(m_abilityPower);
        break;
    case Stat::ArmorPen:
        base = m_physicalPenetration;
        break;
    case Stat::AttackDamage:
        base = static_cast<float>(m_attackDamage);
        break;
    case Stat::AttackSpeed:
        base = m_attackSpeed;
        break;
    case Stat::CritChance:
        base = m_criticalChance;
        break;
    case Stat::CritDamage:
        base = m_criticalDamage;
        break;
    case Stat::LifeSteal:
        base = m_lifeStealPercentage;
        break;
    case Stat::MagicPen:
        base = m_magicalPenetration;
        break;
    case Stat::Range:
        base = m_range;
        break;
    case Stat::Speed:
        base = m_mouvementSpeed;
        break;
    default:
        return ASensibleEntity::GetStatModified(modification);
    }
    return GetModifiedValue(base, base, modification);
}

// Changes the base fields themselves, so later modifier amounts are computed from the new base.
// The base class is called first for each stat, including those handled here.
void ALivingEntity::AddStatPermanently(const StatsModificationInfo& info, float value)
{
    ASensibleEntity::AddStatPermanently(info, value);
    switch (info.stat)
    {
    case Stat::ArmorPen:
        m_physicalPenetration += value;
        break;
    case Stat::AttackSpeed:
        m_attackSpeed += value;
        // Without this the attack animation and cast length would still follow the old speed.
        CalculateAttackAnimationSpeed();
        break;
    case Stat::CritChance:
        m_criticalChance += value;
        break;
    case Stat::CritDamage:
        m_criticalDamage += value;
        break;
    case Stat::LifeSteal:
        m_lifeStealPercentage += value;
        break;
    case Stat::MagicPen:
        m_magicalPenetration += value;
        break;
    case Stat::Range:
        m_range += value;
        break;
    case Stat::Speed:
        m_mouvementSpeed += value;
        break;
    case Stat::AttackDamage:
        // Attack damage is a whole number, so the value is floored: 7.9 adds 7, and -0.5 takes
        // away 1.
        m_attackDamage = CombatMath::SaturatingAdd(m_attackDamage, CombatMath::FloorToInt(value));
        break;
    default:
        break;
    }
}

// Receiving, updating and ending a modification all come here. Attack speed is the one stat that
// needs a reaction, since the animation multiplier is derived from it and stored; the others are
// summed when read.
void ALivingEntity::OnStatsModificationChanged(const StatsModification& modification)
{
    if (modification.stat == Stat::AttackSpeed)
        CalculateAttackAnimationSpeed();
}

// --- State machine ---------------------------------------------------------------------------------

void ALivingEntity::SetCurrentStateMachine(EntityStateMachine state)
{
    // CheckTargetRange asks for a state on nearly every step, so a repeated request must not run
    // the exit and enter work again.
    if (state == m_currentStateMachine)
        return;
    // Once the fight is over only its end states are taken: a cleanse or an expiring control
    // must not send a winner or a loser back into the fight.
    if (FightOver() && state != EntityStateMachine::Celebrate && state != EntityStateMachine::None)
        return;
    // The old state is left before the field changes, and the field changes before the new state
    // is entered, so code called from EnterStateMachine already sees the new state.
    ExitStateMachine(m_currentStateMachine);
    m_currentStateMachine = state;
    EnterStateMachine(state);
}

// Leaving Moving must clear the velocity, or OnFixedStep would keep sliding the entity in its last
// direction.
void ALivingEntity::ExitStateMachine(EntityStateMachine state)
{
    if (state == EntityStateMachine::Attacking)
        StopAttacking();
    else if (state == EntityStateMachine::Moving)
        CancelMovement(true);
}

void ALivingEntity::EnterStateMachine(EntityStateMachine state)
{
    switch (state)
    {
    case EntityStateMachine::Init:
    {
        // The entity already stands on its formation spot. It is shifted outwards by the entrance
        // offset and then walks back to that same x.
        presenter().SetAnimatorBool("Move", true);
        Transform& transform = GetTransform();
        Vec3 placed = transform.GetPosition();
        const float offset = entitySide() == CombatSide::Player ? -kEntranceOffset : kEntranceOffset;
        transform.SetPosition(Vec3(placed.x + offset, placed.y, placed.z));
        // With no entrance time the spot is restored and the entrance finished at once, without a
        // tween.
        if (m_combatManager.enteringFieldDelay <= 0.0f)
        {
            transform.SetPosition(placed);
            FinishEntrance();
            break;
        }
        // The tween is linked to this entity's handle because its completion callback captures
        // this.
        m_entranceTween = TweenPositionX(transform, placed.x, m_combatManager.enteringFieldDelay)
                              .SetEase(Ease::OutSine)
                              .LinkTo(handleId())
                              .OnComplete([this] { FinishEntrance(); });
        break;
    }
    // A cast does not carry on while walking. CheckTargetRange waits for a running cast to end, so
    // a target that merely steps out of range does not cut the attack short.
    case EntityStateMachine::Moving:
        CancelAttackCast();
        break;
    case EntityStateMachine::Celebrate:
        // Cleansing can end crowd control, whose handler asks for Targeting; the state is
        // therefore set again before the victory animation starts.
        PurifyEffects(false);
        // The cleanse may have tried to send the entity back to targeting.
        m_currentStateMachine = EntityStateMachine::Celebrate;
        CelebrateOnce();
        break;
    case EntityStateMachine::None:
        CancelAttackCast();
        CancelMovement(true);
        break;
    case EntityStateMachine::Targeting:
    case EntityStateMachine::Attacking:
        break;
    }
}

// Picks a first target but leaves the state at Init, where StepStateMachine does nothing, until
// another call such as FirstTarget moves it on. An entity that jumps to the back line picks no
// target here, since its distances are about to change.
void ALivingEntity::FinishEntrance()
{
    presenter().SetAnimatorBool("Move", false);
    if (backLineJump)
    {
        BackLineJump();
        return;
    }
    const auto found = m_combatManager.FindTarget(*this, PivotPosition(), TargetingInfo::Target::Closest,
                                                  TargetingInfo::AffectedSide::Enemy, 1, nullptr, nullptr,
                                                  TargetingInfo::EntityType::Entity);
    if (found && !found->empty())
        SetTarget(found->front().Get());
}

void ALivingEntity::OnFrame()
{
    ASensibleEntity::OnFrame();
    if (IsDead())
        return;
    // The state step comes before the countdowns, so an attack started in this frame already loses
    // this frame's time: a 0.3 s cast with a 0.1 s frame has 0.2 s left. A cast of length 0 lands
    // in the same frame.
    StepStateMachine();
    const float deltaTime = GetEngine().time().deltaTime;
    if (!m_autoAttackSpells.empty())
        UpdateAutoAttackSpells(deltaTime);
    AttackCooldown(deltaTime);
    AttackCasting(deltaTime);
}

void ALivingEntity::StepStateMachine()
{
    switch (m_currentStateMachine)
    {
    case EntityStateMachine::Targeting:
        SearchTarget();
        break;
    case EntityStateMachine::Moving:
        // Disarm is not in this list, so a disarmed entity still walks. Breaking out leaves the
        // velocity alone, as OnCrowdControlTaken and TakeMovementEffect have already cleared it.
        if (HaveAtLeastCrowdControlOfType(
                {CrowdControlType::Stun, CrowdControlType::Root, CrowdControlType::Stasis}) ||
            moveEffectSequence != 0)
            break;
        // Facing, moving and the range check all need the same two pivots, so they are read once
        // per step. They stay valid because MoveAtTargetRange sets a velocity and does not change
        // the position.
        ReadStepPivots();
        FaceTarget();
        MoveAtTargetRange();
        CheckTargetRange();
        // Dropped at the end of the step so that later PivotsTo calls measure afresh and do not
        // use old positions.
        m_stepPivots.target = nullptr;
        break;
    case EntityStateMachine::Attacking:
        // Root is not in this list: a rooted entity keeps attacking a target within its range.
        if (HaveAtLeastCrowdControlOfType(
                {CrowdControlType::Stun, CrowdControlType::Disarm, CrowdControlType::Stasis}) ||
            moveEffectSequence != 0)
            break;
        ReadStepPivots();
        FaceTarget();
        // An attack that starts may do anything (an attack passive's spell can move fighters);
        // one that cannot start leaves the pivots where they were read.
        if (m_currentAttackCooldown <= 0.0f && m_currentAttackCastTime <= 0.0f)
            m_stepPivots.target = nullptr;
        AutoAttack();
        CheckTargetRange();
        m_stepPivots.target = nullptr;
        // An attacker stands still. If the range check has just switched to Moving, walking starts
        // with the next step.
        CancelMovement(true);
        break;
    case EntityStateMachine::Celebrate:
        CancelMovement(true);
        break;
    case EntityStateMachine::None:
    case EntityStateMachine::Init:
        break;
    }
}

void ALivingEntity::ReadStepPivots()
{
    m_stepPivots.target = nullptr;
    if (const ASensibleEntity* target = m_target.Get())
        m_stepPivots = {target, PivotPosition(), AnchorPosition(*target, Position::Chest)};
}

// The stored pivots count only for the target they were read for, so a target changed in the
// middle of a step is measured anew.
std::pair<Vec3, Vec3> ALivingEntity::PivotsTo(const ASensibleEntity& target) const
{
    if (m_stepPivots.target == &target)
        return {m_stepPivots.own, m_stepPivots.other};
    return {PivotPosition(), AnchorPosition(target, Position::Chest)};
}

void ALivingEntity::OnFixedStep()
{
    ASensibleEntity::OnFixedStep();
    // Death stops movement here as well, whatever velocity is left.
    if (IsDead() || (m_velocity.x == 0.0f && m_velocity.y == 0.0f))
        return;
    Transform& transform = GetTransform();
    const float step = GetEngine().time().fixedDeltaTime;
    Vec3 position = transform.GetPosition();
    // Velocity is in units per second: a speed of 3 with a fixed step of 0.02 s moves 0.06 units.
    // The z coordinate is never changed.
    position.x += m_velocity.x * step;
    position.y += m_velocity.y * step;
    transform.SetPosition(position);
}

// --- Targeting -------------------------------------------------------------------------------------

void ALivingEntity::SearchTarget()
{
    // A negative cast time means no cast is running. During a cast the target is kept, because
    // ExecuteAutoAttack reads m_target when the hit lands.
    if (m_currentAttackCastTime >= 0.0f)
        return;
    const auto found = m_combatManager.FindTarget(*this, PivotPosition(), TargetingInfo::Target::Closest,
                                                  TargetingInfo::AffectedSide::Enemy, 1, nullptr, nullptr,
                                                  TargetingInfo::EntityType::Entity);
    // With nobody to fight the state does not change, so an entity in Targeting searches again
    // next frame.
    if (!found || found->empty() || !found->front())
        return;
    SetTarget(found->front().Get());
    SetCurrentStateMachine(EntityStateMachine::Moving);
}

// Null is accepted and clears the target. Choosing the same target again raises no event, so
// repeated searches do not notify listeners each time.
void ALivingEntity::SetTarget(ASensibleEntity* target)
{
    if (target == m_target.Get())
        return;
    m_target = target;
    onSelectTarget.Invoke(target, PassiveCallback{});
    if (combatManager().debug)
        presenter().InitTargetLine(pivotTransform.Get(), target ? target->pivotTransform.Get() : nullptr,
                                   entitySide() == CombatSide::Player);
}

// Goes after the target picked in FinishEntrance if it still exists, and searches for one
// otherwise.
void ALivingEntity::FirstTarget()
{
    SetCurrentStateMachine(m_target ? EntityStateMachine::Moving : EntityStateMachine::Targeting);
}

// Only the state is changed here; m_target keeps its old value until SearchTarget finds a
// replacement.
void ALivingEntity::OnOtherEntityDied(ASensibleEntity& entity)
{
    if (m_currentStateMachine != EntityStateMachine::Celebrate && &entity == m_target.Get())
        SetCurrentStateMachine(EntityStateMachine::Targeting);
}

void ALivingEntity::OnOtherEntityCancelTargeting(ASensibleEntity& entity)
{
    if (&entity != m_target.Get())
        return;
    // The cast must go first: SearchTarget refuses to look for a new target while one is running.
    CancelAttackCast();
    SetCurrentStateMachine(EntityStateMachine::Targeting);
}

void ALivingEntity::MoveAtTargetRange()
{
    ASensibleEntity* target = m_target.Get();
    // A target taken out of the fight without dying is lost like a dead one.
    if (!target)
    {
        SetCurrentStateMachine(EntityStateMachine::Targeting);
        return;
    }
    presenter().SetAnimatorBool("Move", true);
    const auto [from, to] = PivotsTo(*target);
    Vec2 direction(to.x - from.x, to.y - from.y);
    const float length = direction.Length();
    // Normalises the direction so that distance does not affect speed: a target 3 right and 4 up
    // is 5 away, giving (0.6, 0.8), and a speed of 2 gives (1.2, 1.6). Pivots that nearly coincide
    // give no movement, which avoids dividing by zero.
    direction = length < 0.00001f ? Vec2() : Vec2(direction.x / length, direction.y / length);
    const float speed = Speed();
    m_velocity = Vec2(direction.x * speed, direction.y * speed);
}

void ALivingEntity::CheckTargetRange()
{
    // While a cast runs the entity stays in its state even if the target walks away or vanishes.
    if (m_currentAttackCastTime > 0.0f)
        return;
    ASensibleEntity* target = m_target.Get();
    if (!target)
    {
        SetCurrentStateMachine(EntityStateMachine::Targeting);
        return;
    }
    const auto [from, to] = PivotsTo(*target);
    const float distance = Vec2::Distance(Vec2(from.x, from.y), Vec2(to.x, to.y));
    const float range = Range();
    // With a range of 1.5, a target up to 1.5 away is attacked, one up to 3.5 away is chased, and
    // one beyond that triggers a new search for the closest enemy. The fight timer counts down, so
    // during the opening grace period a distant target is chased too.
    if (distance > range + 2.0f &&
        m_combatManager.m_timerFight < ACombatManager::FIGHT_TIME - kTargetGraceSeconds)
    {
        SearchTarget();
        return;
    }
    SetCurrentStateMachine(distance <= range ? EntityStateMachine::Attacking : EntityStateMachine::Moving);
}

// Passing false stops the movement but leaves the Move animation flag as it is; Stun, Stasis and
// movement effects use this.
void ALivingEntity::CancelMovement(bool moveAnimation)
{
    m_velocity = Vec2();
    if (moveAnimation)
        presenter().SetAnimatorBool("Move", false);
}

void ALivingEntity::FaceTarget()
{
    const ASensibleEntity* target = m_target.Get();
    Object* model = modelTransform.Get();
    if (!target || !model)
        return;
    const auto [own, other] = PivotsTo(*target);
    // A target at exactly the same x counts as being on the right. The scale is written only when
    // the facing sign has to change.
    const float facing = other.x >= own.x ? 1.0f : -1.0f;
    if ((model->transform().localScale.x >= 0.0f) != (facing > 0.0f))
        model->transform().localScale = Vec3(facing, 1.0f, 1.0f);
}

void ALivingEntity::BackLineJump()
{
    Transform& transform = GetTransform();
    const Vec3 position = transform.GetPosition();
    const Vec3 destination(entitySide() == CombatSide::Player ? kBackLineX : -kBackLineX, position.y,
                           position.z);
    const auto land = [this]
    { m_combatManager.PlayWorldParticle(m_combatManager.smokeImpactParticle, GetTransform().GetPosition()); };
    // Without a jump duration the entity lands at once, and the start delay is skipped as well.
    if (m_combatManager.backLineJumpPhaseDuration <= 0.0f)
    {
        transform.SetPosition(destination);
        land();
        return;
    }
    JumpPosition(transform, destination, 1.0f, 1, m_combatManager.backLineJumpPhaseDuration)
        .SetDelay(m_combatManager.startCombatDelay)
        .SetEase(Ease::InSine)
        .OnComplete(land)
        .LinkTo(handleId());
}

// --- Attack cycle ----------------------------------------------------------------------------------

float ALivingEntity::AttackPeriod() const
{
    // Seconds between attack starts: a speed of 0.8 gives 1.25. A result of 0 means the entity
    // cannot attack, not that it attacks without pause, so callers must test for it.
    const float speed = AttackSpeed();
    return speed > 0.0f ? 1.0f / speed : 0.0f;
}

void ALivingEntity::AutoAttack()
{
    if (m_currentAttackCooldown > 0.0f || m_currentAttackCastTime > 0.0f)
        return;
    // An entity whose attack speed was taken to 0 does not attack at all.
    if (AttackSpeed() <= 0.0f)
        return;
    // The cooldown starts with the cast, not after it: with a period of 1.25 s and a cast of 0.3
    // s, attacks start 1.25 s apart, not 1.55 s. It is set before CastAttack so that a reset made
    // during that call is not overwritten.
    m_currentAttackCooldown = AttackPeriod();
    CastAttack(false, nullptr);
}

void ALivingEntity::CastAttack(bool isPassive, const SpellInfo* spell)
{
    StartAttackCast(isPassive);
    presenter().SetAnimatorTrigger(isPassive ? "PassiveTrigger" : "attack");
    // Without a spell the entity's own auto attack is used. If that is null too, ExecuteAutoAttack
    // deals a plain physical hit.
    m_currentAutoAttackInfo = spell ? spell : m_autoAttackInfo;
}

void ALivingEntity::StartAttackCast(bool isPassive)
{
    // The critical hit is decided once, at the start of the cast, and kept until CancelAttackCast
    // clears it. A crit chance gained during the cast does not affect this attack.
    const float roll = fight().random.Float0to100Inclusive();
    m_currentCriticalHit = roll <= CritChance();
    const float castTime =
        isPassive ? m_characterModelTiming.passiveAttackCastTime : m_characterModelTiming.attackCastTime;
    // The cast shrinks with the sped-up animation so that hit and swing stay together: 0.4 s at a
    // multiplier of 2 lasts 0.2 s.
    const float length = m_attackAnimationMultiplierInternal > 0.0f
                             ? castTime / m_attackAnimationMultiplierInternal
                             : castTime;
    // The full length is kept so that AttackCasting can report the remaining share.
    m_attackCastTimeInternal = length;
    m_currentAttackCastTime = length;
}

void ALivingEntity::AttackCasting(float deltaTime)
{
    if (m_currentAttackCastTime < 0.0f)
        return;
    m_currentAttackCastTime -= deltaTime;
    if (m_currentAttackCastTime <= 0.0f)
    {
        // Damage is read when the hit lands, so modifications gained during the cast count.
        // CancelAttackCast has to follow, since it clears the critical flag that the hit uses.
        ExecuteAutoAttack(AttackDamage());
        CancelAttackCast();
    }
    // The share of the cast still to run: 0.1 s left of 0.4 s gives 0.25. After the hit the time
    // is -1, which is raised to 0 here.
    const float ratio = m_attackCastTimeInternal > 0.0f
                            ? std::max(m_currentAttackCastTime, 0.0f) / m_attackCastTimeInternal
                            : 0.0f;
    onAttackCastTimeUpdate.Invoke(ratio);
}

void ALivingEntity::CancelAttackCast()
{
    m_currentCriticalHit = false;
    m_currentAttackCastTime = -1.0f;
    onAttackCastTimeUpdate.Invoke(0.0f);
}

void ALivingEntity::ExecuteAutoAttack(std::int32_t damage)
{
    ASensibleEntity* target = m_target.Get();
    // An attack with a spell picks its targets at this moment and deals its effects through
    // ExecuteSpellAOE; `damage` is not used on this path.
    if (const SpellInfo* spell = m_currentAutoAttackInfo)
    {
        const auto targets = ReadSpellTarget(spell->targetingInfo, target, PivotPosition(), nullptr, nullptr);
        if (targets)
            ExecuteSpellAOE(*spell, *targets, this, 0, nullptr);
        return;
    }
    // A plain hit is lost when its target died or disappeared during the cast.
    if (!target || target->IsDead())
        return;
    Damage hit;
    hit.damageSource = this;
    hit.damage = damage;
    hit.criticalHit = m_currentCriticalHit;
    hit.criticalDamage = CritDamage();
    hit.penetration = ArmorPen();
    hit.damageType = DamageType::Physical;
    hit.triggerOnhit = true;
    target->TakeDamage(hit, 1);
}

void ALivingEntity::ApplyLifeSteal(std::int32_t calculatedDamage)
{
    const float lifeSteal = LifeSteal();
    if (lifeSteal <= 0.0f)
        return;
    // Life steal is a percentage, and the heal is floored: 25 on 50 damage is 12.5 and heals 12. A
    // result below 1 heals nothing.
    const std::int32_t heal =
        CombatMath::FloorToInt(lifeSteal / 100.0f * static_cast<float>(calculatedDamage));
    if (heal > 0)
        ReceiveHealing(Heal(this, heal, false, CritDamage()), false);
}

void ALivingEntity::AttackCooldown(float deltaTime)
{
    // Under these controls the cooldown is frozen, so the full wait set by OnCrowdControlTaken
    // starts running once they end.
    if (HaveAtLeastCrowdControlOfType(
            {CrowdControlType::Stun, CrowdControlType::Disarm, CrowdControlType::Stasis}))
        return;
    m_currentAttackCooldown = std::max(m_currentAttackCooldown - deltaTime, 0.0f);
    // The period reads every stat modification: only for a display that listens.
    if (!onAttackCooldownUpdate.HasSubscriptions())
        return;
    const float period = AttackPeriod();
    // Reports readiness from 0 just after an attack to 1 when ready: 0.5 s left of 1.25 s gives
    // 0.6. An entity that cannot attack reports 0.
    onAttackCooldownUpdate.Invoke(period > 0.0f ? 1.0f - m_currentAttackCooldown / period : 0.0f);
}

void ALivingEntity::ResetAutoAttack()
{
    m_currentAttackCooldown = 0.0f;
    onAttackCooldownUpdate.Invoke(1.0f);
}

// Restarts the full wait instead of removing it; ResetAutoAttack is the call that makes the next
// attack ready at once.
void ALivingEntity::CancelAutoAttackCooldown()
{
    m_currentAttackCooldown = AttackPeriod();
    onAttackCooldownUpdate.Invoke(0.0f);
}

void ALivingEntity::CelebrateOnce()
{
    CancelAttackCast();
    // Clears an attack trigger that may still be pending, so that it does not play over the
    // victory.
    presenter().ResetAnimatorTrigger("attack");
    presenter().SetAnimatorTrigger("Victory");
}

// Starts again from the model's own multiplier each time, so repeated calls do not build on one
// another. The attack is only ever sped up to fit the attack period, never slowed to fill it.
void ALivingEntity::CalculateAttackAnimationSpeed()
{
    const CharacterModelTiming& model = m_characterModelTiming;
    m_attackAnimationMultiplierInternal = model.attackAnimationMultiplier;
    // Set before the early returns, so the animator has a valid multiplier even without clip
    // lengths or when no speed-up is needed.
    presenter().SetAnimatorFloat("AttackCastTimeMultiplier", m_attackAnimationMultiplierInternal);
    if (model.autoAttackClipLength <= 0.0f || model.attackAnimationMultiplier <= 0.0f)
        return;
    const bool hasPassiveClip = model.passiveAutoAttackClipLength > 0.0f;
    if (hasPassiveClip)
        presenter().SetAnimatorFloat("PassiveCastTimeMultiplier", m_attackAnimationMultiplierInternal);
    // The longer of the two clips is measured, so that both the basic and the passive attack fit
    // into the period.
    const float length = hasPassiveClip
                             ? std::max(model.autoAttackClipLength, model.passiveAutoAttackClipLength) /
                                   m_attackAnimationMultiplierInternal
                             : model.autoAttackClipLength / model.attackAnimationMultiplier;
    const float period = AttackPeriod();
    if (period <= 0.0f || length <= period)
        return;
    // Example: a 1 s clip at a multiplier of 1.25 lasts 0.8 s. With a period of 0.4 s the
    // multiplier doubles to 2.5, and the clip then takes exactly 0.4 s.
    m_attackAnimationMultiplierInternal *= length / period;
    presenter().SetAnimatorFloat("AttackCastTimeMultiplier", m_attackAnimationMultiplierInternal);
    if (hasPassiveClip)
        presenter().SetAnimatorFloat("PassiveCastTimeMultiplier", m_attackAnimationMultiplierInternal);
}

// --- Crowd control and movement effects ------------------------------------------------------------

void ALivingEntity::OnCrowdControlTaken(CrowdControlType type)
{
    ASensibleEntity::OnCrowdControlTaken(type);
    switch (type)
    {
    // Root stops walking but leaves the attack cast and the cooldown running.
    case CrowdControlType::Root:
        CancelMovement(true);
        break;
    case CrowdControlType::Stun:
        CancelMovement(false);
        CancelAutoAttackCooldown();
        CancelAttackCast();
        break;
    case CrowdControlType::Disarm:
        CancelAutoAttackCooldown();
        CancelAttackCast();
        break;
    case CrowdControlType::Stasis:
        CancelMovement(false);
        CancelAutoAttackCooldown();
        CancelAttackCast();
        // Makes each fighter that targets this entity drop its cast and search again, through
        // OnOtherEntityCancelTargeting.
        fight().onEntityCancelTargeting.Invoke(*this);
        break;
    case CrowdControlType::Silence:
        break;
    }
}

void ALivingEntity::OnClearCrowdControl(CrowdControlType type)
{
    ASensibleEntity::OnClearCrowdControl(type);
    // Controls can overlap, so the animation resumes only when neither Stun nor Stasis is left.
    if ((type == CrowdControlType::Stasis || type == CrowdControlType::Stun) &&
        !HaveAtLeastCrowdControlOfType({CrowdControlType::Stun, CrowdControlType::Stasis}))
        UnFreezeAnimation();
    // Disarm counts here too: when a Stun ends under a remaining Disarm, the animation resumes but
    // the return to Targeting waits for the Disarm to end. Root needs no state change, as the
    // Moving step simply continues without it.
    if ((type == CrowdControlType::Stun || type == CrowdControlType::Disarm ||
         type == CrowdControlType::Stasis) &&
        !HaveAtLeastCrowdControlOfType(
            {CrowdControlType::Stun, CrowdControlType::Stasis, CrowdControlType::Disarm}))
        SetCurrentStateMachine(EntityStateMachine::Targeting);
}

// StepStateMachine holds walking and attacking while moveEffectSequence is set, so the velocity
// and the cast are dropped here, and the next attack needs its full cooldown.
void ALivingEntity::TakeMovementEffect()
{
    ASensibleEntity::TakeMovementEffect();
    CancelMovement(false);
    CancelAutoAttackCooldown();
    CancelAttackCast();
}

void ALivingEntity::ClearMovementEffect()
{
    ASensibleEntity::ClearMovementEffect();
    // The entity may have been carried far from its target, so it chooses again by distance.
    SetCurrentStateMachine(EntityStateMachine::Targeting);
}

void ALivingEntity::OnEntityDie()
{
    ASensibleEntity::OnEntityDie();
    m_target = nullptr;
}

// Links both directions: the vessel joins this entity's list and receives it as pilot.
void ALivingEntity::AttachVessel(AEntity& vessel)
{
    vessels.emplace_back(&vessel);
    vessel.pilot = this;
}

void ALivingEntity::DetachVessel(AEntity& vessel)
{
    // Removes the list entry alone and leaves vessel.pilot as it is. A vessel that is not in the
    // list changes nothing.
    std::erase_if(vessels, [&vessel](const Ref<AEntity>& entry) { return entry.Get() == &vessel; });
}

} // namespace ostrel
