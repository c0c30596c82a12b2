// How each kind of effect lands on the entity a spell reached: the caster turns the authored
// asset into a run-time record with computed values and critical rolls, and hands it over.
#include "combat/ALivingEntity.h"

#include "combat/CombatMath.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

constexpr float kClampStep = 0.3f;
constexpr float kTurnStepDegrees = 10.0f;
// Turning 10, 20, ... 350 degrees covers every direction once.
constexpr int kMaxTurns = 35;
// At 0.3 per step this cap covers 3000 units. Shorter distances leave the loop earlier, once
// nothing is left to shorten, so the cap only matters for enormous or infinite distances.
constexpr int kMaxClampSteps = 10000;

// Drops the height so that distances and directions between two roots are measured in the plane of
// the battlefield alone.
Vec3 Flat(Vec3 v)
{
    return Vec3(v.x, v.y, 0.0f);
}

} // namespace

// Builds one Damage record with this entity as its source and hands it to the target, either as
// damage over time or as a single, possibly delayed hit. The critical roll happens once, before
// that split, so a damage-over-time effect carries one critical flag for the whole record.
void ALivingEntity::ApplyDamage(ASensibleEntity& target, const DamageInfo& info, bool isActive,
                                std::int32_t markCount, std::int32_t hitCount,
                                const std::shared_ptr<EntityList>& alreadyAffected)
{
    // Only the main value sees the target and the mark count. The extra value, duration and
    // frequency below are computed without a target, so a target-reading ratio authored there
    // yields 0 and an error line.
    const float value = ComputeValue(info.valueScaling, isActive, hitCount, &target, markCount);
    float penetration = 0.0f;
    if (info.type == DamageType::Magical)
        penetration = MagicPen();
    else if (info.type == DamageType::Physical)
        penetration = ArmorPen();
    float delay = 0.0f;
    float bonus = 0.0f;
    float leech = 0.0f;
    // Computed once here and then routed by the switch into exactly one of penetration, delay,
    // critical bonus or leech.
    const float other = info.other == DamageInfo::Other::None
                            ? 0.0f
                            : ComputeValue(info.otherValueScaling, isActive, hitCount, nullptr, 0);
    switch (info.other)
    {
    case DamageInfo::Other::Penetration:
        penetration += other;
        break;
    case DamageInfo::Other::Delay:
        delay = other;
        break;
    case DamageInfo::Other::CriticalChance:
        // The bonus counts in whole percentage points: 12.9 becomes 12, and with a CritChance of
        // 25 the roll has to be 37 or lower.
        bonus = static_cast<float>(CombatMath::FloorToInt(other));
        break;
    case DamageInfo::Other::Leech:
        leech = other;
        break;
    case DamageInfo::Other::None:
        break;
    }
    bool critical = false;
    // The roll runs from 0 to 100, so a total chance of 100 or more makes every hit critical. With
    // crits disabled no number is drawn from the fight's generator, and later rolls are not
    // shifted.
    if (!info.disableCrit)
        critical = fight().random.Float0to100Inclusive() <= bonus + CritChance();

    Damage damage;
    damage.damageSource = this;
    damage.damage = CombatMath::FloorToInt(value);
    damage.criticalHit = critical;
    damage.criticalDamage = CritDamage();
    damage.penetration = penetration;
    damage.leech = leech;
    damage.damageType = info.type;
    damage.triggerOnhit = info.triggerOnHit;
    damage.disableLifeSteal = info.disableLifeSteal;
    damage.disableIndicator = info.disableIndicator;
    damage.isActive = isActive;
    // The record takes its own copy of the list as it stands now; entities added to the shared
    // list later do not appear in it. Without a list the record keeps its default.
    if (alreadyAffected)
        damage.alreadyAffected = *alreadyAffected;

    // This branch returns early, so an authored Delay affects only the direct hit below.
    if (info.time == DamageInfo::Time::OverTime)
    {
        const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, 0);
        const float frequency = ComputeValue(info.frequencyScaling, isActive, hitCount, nullptr, 0);
        target.TakeDamageOverTime(damage, duration, frequency, info.OverTimeIndex(), info.overTimeIdle,
                                  info.overTimeBurst);
        return;
    }
    target.TakeDamageDelayed(damage, delay);
}

void ALivingEntity::ApplyHeal(ASensibleEntity& target, const HealInfo& info, bool isActive,
                              std::int32_t markCount, std::int32_t hitCount)
{
    // A heal is computed without its target, so its rule can read the caster's side and the mark
    // count but not the receiver's stats.
    const float value = ComputeValue(info.valueScaling, isActive, hitCount, nullptr, markCount);
    // Unlike damage, a heal has no switch here to turn the critical roll off, so each call draws
    // one number, also for healing over time.
    const bool critical = fight().random.Float0to100Inclusive() <= CritChance();
    const Heal heal(this, CombatMath::FloorToInt(value), critical, CritDamage());
    if (info.time == HealInfo::Time::OverTime)
    {
        const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, markCount);
        const float frequency = ComputeValue(info.frequencyScaling, isActive, hitCount, nullptr, 0);
        target.ReceiveHealingOverTime(heal, duration, frequency, info.identity, info.overTimeIdle,
                                      info.overTimeBurst);
        return;
    }
    target.ReceiveHealing(heal, false);
}

void ALivingEntity::ApplyShield(ASensibleEntity& target, const ShieldInfo& info, bool isActive,
                                std::int32_t markCount, std::int32_t hitCount)
{
    const float value = ComputeValue(info.valueScaling, isActive, hitCount, nullptr, markCount);
    std::vector<std::shared_ptr<StatsModification>> modifications;
    // The values are worked out now and stored as plain numbers in the shield, so later changes to
    // the caster's stats do not alter them. The authored identity travels with each modification.
    for (const ShieldInfo::ShieldStatModification& entry : info.statModifications)
        modifications.push_back(std::make_shared<StatsModification>(
            entry.stat, entry.sign, entry.type,
            ComputeValue(entry.valueScaling, isActive, hitCount, nullptr, markCount), -1.0f, 0.0f,
            StatsModification::Type::Flat, false, entry.identity));
    // No critical roll is made for a shield. The modifications move into the shield together with
    // its amount, so they are not added to the target separately here.
    target.AddShield(std::make_shared<Shield>(this, CombatMath::FloorToInt(value), false, CritDamage(),
                                              std::move(modifications), info));
}

// Returns the duration so that ApplyEffects can find the longest one among the effects it applied.
// A stealing modification puts one record on the target and a mirrored one on this entity.
float ALivingEntity::ApplyStatModification(ASensibleEntity& target, const StatsModificationInfo& info,
                                           bool isActive, std::int32_t markCount, std::int32_t hitCount)
{
    const float amount = ComputeValue(info.valueScaling, isActive, hitCount, &target, markCount);
    const float maximum = ComputeValue(info.maximumValueScaling, isActive, hitCount, nullptr, markCount);
    const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, markCount);
    if (!info.isStealing)
    {
        target.AddStatModification(
            std::make_shared<StatsModification>(info.stat, info.sign, info.type, amount, duration, maximum,
                                                info.maximumType, info.isCumulative, info.identity));
        return duration;
    }
    // The target's record gets -1 instead of the authored maximum, which goes to the caster's gain
    // further down.
    const auto taken =
        std::make_shared<StatsModification>(info.stat, info.sign, info.type, amount, duration, -1.0f,
                                            info.maximumType, info.isCumulative, info.identity);
    target.AddStatModification(taken);
    // What the caster gains is the target's own answer for this very record, not the computed
    // amount. It is asked after the record was added; keep that order, since the answer may depend
    // on the modifications the target already holds.
    const float stolen = target.GetStatModified(*taken);
    // The caster receives the mirror image: a Negative record on the target becomes a Positive one
    // here, with the same stat, duration and identity but with stealType in place of type.
    const Sign opposite = info.sign == Sign::Positive ? Sign::Negative : Sign::Positive;
    AddStatModification(std::make_shared<StatsModification>(info.stat, opposite, info.stealType, stolen,
                                                            duration, maximum, info.maximumType,
                                                            info.isCumulative, info.identity));
    return duration;
}

void ALivingEntity::ApplyCrowdControl(ASensibleEntity& target, const CrowdControlInfo& info, bool isActive,
                                      std::int32_t markCount, std::int32_t hitCount)
{
    // This duration is not returned, so crowd control does not count toward the longest duration
    // that ApplyEffects reports.
    const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, markCount);
    target.AddCrowdControl(std::make_shared<CrowdControl2>(duration, info));
}

float ALivingEntity::ApplyBuff(ASensibleEntity& target, const BuffInfo& info, bool isActive,
                               std::int32_t markCount, std::int32_t hitCount)
{
    const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, markCount);
    // The sign decides which of the two authored types is read; the other field is ignored.
    target.ReceiveBuff(info.sign == Sign::Negative ? std::make_shared<Buff>(info.debuffType, duration)
                                                   : std::make_shared<Buff>(info.buffType, duration));
    return duration;
}

void ALivingEntity::ApplySpellToAutoAttack(ALivingEntity& target, const AutoAttackSpellInfo& info,
                                           bool isActive, std::int32_t hitCount)
{
    // The defaults mean no limit: UpdateAutoAttackSpells skips negative durations, and the largest
    // integer is a count no fight uses up. A Count spell of 3 keeps duration -1 and ends after
    // three hits; a Duration spell of 5 seconds keeps the huge count and ends by time.
    float duration = -1.0f;
    std::int32_t count = std::numeric_limits<std::int32_t>::max();
    if (info.type != AutoAttackSpellInfo::Type::Count)
        duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, 0);
    if (info.type != AutoAttackSpellInfo::Type::Duration)
        count = CombatMath::FloorToInt(ComputeValue(info.valueScaling, isActive, hitCount, nullptr, 0));
    AutoAttackSpell spell;
    // The entry is stored on the target, whose attacks will trigger it, but the source stays this
    // entity, which later casts the spell with its own stats.
    spell.source = this;
    spell.spellToCast = info.spellToCastInfo;
    spell.duration = duration;
    spell.currentDuration = duration;
    spell.maximumCount = count;
    spell.currentCount = count;
    // The identity is the key by which AddAutoAttackSpell recognises a repeated application and
    // refreshes it instead of adding a second entry.
    spell.index = info.identity;
    target.AddAutoAttackSpell(spell);
}

void ALivingEntity::ApplyMark(ASensibleEntity& target, const MarkInfo& info, bool isActive,
                              std::int32_t hitCount, const std::shared_ptr<EntityList>& alreadyAffected)
{
    // A side the mark type does not use keeps its default, -1 for the duration or 0 for the count,
    // and its scaling rule is not evaluated.
    float duration = -1.0f;
    std::int32_t maximum = 0;
    if (info.type != MarkInfo::Type::Count)
        duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, 0);
    if (info.type != MarkInfo::Type::Duration)
        maximum = CombatMath::FloorToInt(ComputeValue(info.maxCountScaling, isActive, hitCount, nullptr, 0));
    // The list is passed as a plain pointer that may be null; ownership stays with the shared
    // pointer.
    target.AddMark(std::make_shared<Mark>(this, info.spellToCastInfo, duration, maximum, info),
                   alreadyAffected.get());
}

void ALivingEntity::ApplySetTarget(ASensibleEntity& target, const SetTargetInfo& info)
{
    // With Affected, the entity that was reached is made to go after this one; otherwise this
    // entity goes after it. In both cases the target is set before entering Moving, so the new
    // state starts out with the new target.
    if (info.who == SetTargetInfo::Who::Affected)
    {
        if (auto* living = dynamic_cast<ALivingEntity*>(&target))
        {
            living->SetTarget(this);
            living->SetCurrentStateMachine(EntityStateMachine::Moving);
        }
        return;
    }
    SetTarget(&target);
    SetCurrentStateMachine(EntityStateMachine::Moving);
}

void ALivingEntity::ApplyInvocation(AEntity& affected, const InvocationInfo& info, bool isActive,
                                    std::int32_t hitCount)
{
    if (info.invocationTemplate.empty())
        return;
    const float duration = ComputeValue(info.durationScaling, isActive, hitCount, nullptr, 0);
    const Object* model = modelTransform.Get();
    // The facing is read from the sign of the model's horizontal scale, and an entity without a
    // model counts as facing 1. With an offset of 1.5 on x, a mirrored caster places the
    // invocation at root.x - 1.5.
    const float facing = !model || model->transform().localScale.x >= 0.0f ? 1.0f : -1.0f;
    const Vec3 root = affected.GetTransform().GetPosition();
    const Vec3 position(root.x + info.offset[0] * facing, root.y + info.offset[1] * facing, root.z);
    // The cast gives null when the affected entity is not an ASensibleEntity; the invocation is
    // still requested.
    m_combatManager.EntityInvocation(info, *this, dynamic_cast<ASensibleEntity*>(&affected), position,
                                     duration);
}

// Moves either the affected entity (push or pull) or this one (dash). In both cases dir points
// from the `from` root to the affected root, and the signed distance along it decides which way
// the mover goes.
void ALivingEntity::ApplyMovement(AEntity& affected, AEntity& from, const MovementInfo& info,
                                  const SpellInfo::AreaOfEffect& area)
{
    const Movement& movement = info.movement;
    const Vec3 fromRoot = from.GetTransform().GetPosition();
    const Vec3 affectedRoot = affected.GetTransform().GetPosition();
    const Vec3 delta = Flat(affectedRoot - fromRoot);
    const float between = delta.Length();
    // Entities standing on the same spot have no direction. A zero vector avoids the division by
    // zero and makes the end point equal the start.
    const Vec3 dir = between < 0.00001f ? Vec3() : Vec3(delta.x / between, delta.y / between, 0.0f);
    float distance = movement.distance;
    // With rangedDistance the authored distance gives way to the current Range of `from`, provided
    // that is a living entity.
    if (auto* living = dynamic_cast<ALivingEntity*>(&from); living && movement.rangedDistance)
        distance = living->Range();
    const bool fixed = info.durationType == MovementInfo::DurationType::FixedDuration;
    const float speedOrDuration = movement.speedOrDuration;

    if (info.who == MovementInfo::Who::Affected)
    {
        auto* mover = dynamic_cast<ALivingEntity*>(&affected);
        if (!mover)
            return;
        // Toward means ending at `distance` from the source. At 5 units apart with distance 2, d
        // is -3 and the target is pulled back 3 units; at 1 unit apart, d is +1 and it is pushed
        // out to 2.
        const float d = info.direction == MovementInfo::Direction::Toward ? distance - between : distance;
        const Vec3 end = ClampMovementEndPosition(m_combatManager, affectedRoot, dir, d);
        // The value is either seconds or a speed. As a speed it divides the requested length,
        // before any shortening at the border: a d of -3 at speed 6 takes 0.5 seconds. A speed of
        // 0 or less gives duration 0 instead of a division by zero.
        const float duration =
            fixed ? speedOrDuration : (speedOrDuration > 0.0f ? std::fabs(d) / speedOrDuration : 0.0f);
        m_combatManager.ReceiveMoveEffect(*mover, *this, movement, end, duration, area, &affected);
        return;
    }

    // Root stops only this entity's own dash; moving the affected entity has already returned
    // above.
    if (HaveAtLeastCrowdControlOfType({CrowdControlType::Root}))
        return;
    Vec3 end;
    if (info.direction == MovementInfo::Direction::Toward)
    {
        // Leaves `distance` between the two: 5 units apart with distance 1 gives a dash of 4. If
        // they are already closer than that, d is negative and the caster backs off.
        const float d = between - distance;
        // With updateCollision the dash keeps its line and is shortened at the border; without it,
        // the full length is kept and the direction turned instead.
        end = movement.updateCollision ? ClampMovementEndPosition(m_combatManager, fromRoot, dir, d)
                                       : ComputeMovementEndPosition(m_combatManager, fromRoot, dir, d);
    }
    else
        end = ComputeMovementEndPosition(m_combatManager, fromRoot, dir, -distance);
    // Measured to the end point actually found, so a shortened dash takes proportionally less time
    // at the same speed.
    const float travelled = Vec3::Distance(fromRoot, end);
    const float duration =
        fixed ? speedOrDuration : (speedOrDuration > 0.0f ? travelled / speedOrDuration : 0.0f);
    m_combatManager.ReceiveMoveEffect(*this, *this, movement, end, duration, area, &affected);
}

// Shortening toward the start works for either sign of the distance: a dash that would end
// behind the caster is pulled back toward it rather than pushed further out, which never ended.
Vec3 ALivingEntity::ClampMovementEndPosition(const ACombatManager& field, Vec3 start, Vec3 dir,
                                             float distance)
{
    const Vec3 end = start + dir * distance;
    if (field.InsideBorder(end))
        return end;
    // Sign and length are split so that the loop can shrink the length toward zero for both
    // directions. A distance of -1 tries -0.7, -0.4 and -0.1 before falling back to the start.
    const float sign = distance < 0.0f ? -1.0f : 1.0f;
    const float magnitude = std::fabs(distance);
    for (int step = 1; step <= kMaxClampSteps; ++step)
    {
        const float shortened = magnitude - kClampStep * static_cast<float>(step);
        // Written as a negated comparison so that a NaN length also ends the search.
        if (!(shortened > 0.0f))
            break;
        const Vec3 candidate = start + dir * (sign * shortened);
        if (field.InsideBorder(candidate))
            return candidate;
    }
    return start;
}

Vec3 ALivingEntity::ComputeMovementEndPosition(const ACombatManager& field, Vec3 start, Vec3 dir,
                                               float distance)
{
    const Vec3 end = start + dir * distance;
    if (field.InsideBorder(end))
        return end;
    // The sense of rotation follows the vertical part of dir, not of the final movement: for a
    // negative distance dir still points at the target while the mover goes the other way.
    const float turn = Vec3::Dot(dir, Vec3(0.0f, 1.0f, 0.0f)) >= 0.0f ? kTurnStepDegrees : -kTurnStepDegrees;
    for (int step = 1; step <= kMaxTurns; ++step)
    {
        // The length stays the same and only the direction changes, so candidates lie on a circle
        // around the start. With a zero dir they all coincide with the start.
        const Vec3 candidate =
            start + CombatMath::RotateAboutZ(dir, turn * static_cast<float>(step)) * distance;
        if (field.InsideBorder(candidate))
            return candidate;
    }
    return start;
}

void ALivingEntity::ApplyVisualEffect(AEntity& affected, AEntity* from, const VisualEffectInfo& info,
                                      Vec3 direction)
{
    const InstantiateInfo& instantiate = info.instantiateInfo;
    // Without a source entity the effect falls back to the affected one, but the anchor below
    // depends on useTargetPosition alone, so fromPosition then applies to the affected entity.
    AEntity& anchorEntity = instantiate.useTargetPosition || !from ? affected : *from;
    const Position anchor =
        instantiate.useTargetPosition ? instantiate.targetPosition : instantiate.fromPosition;
    const Vec3 position = AnchorPosition(anchorEntity, anchor);
    // The effect attaches to whichever entity supplied the position, which can be the source. A
    // null parent leaves it unattached.
    AEntity* parent = instantiate.attachToTarget ? &anchorEntity : nullptr;
    // The scale comes from this caster, while the stencil reference comes from the affected
    // entity.
    m_combatManager.InstantiateSpellVisual(info, position, direction, parent, visualEffectScale,
                                           affected.stencilRef, from);
}

void ALivingEntity::ApplySoundEffect(const SoundEffectInfo& info)
{
    switch (info.type)
    {
    case SoundEffectInfo::Type::DamageFlat:
        fight().sounds->PlaySfx("HitSoundRanger");
        break;
    case SoundEffectInfo::Type::Healing:
    case SoundEffectInfo::Type::Shielding:
        fight().sounds->PlaySfx("HitSoundSupport");
        break;
    }
}

// --- Spells riding on auto attacks -------------------------------------------------------------------

void ALivingEntity::AddAutoAttackSpell(const AutoAttackSpell& spell)
{
    // At most one entry exists per index. A repeat restarts the time and refills the count to the
    // larger maximum: with 1 of 3 casts left, a new application of 5 leaves 5. The source and
    // spell of the first application stay.
    for (AutoAttackSpell& active : m_autoAttackSpells)
        if (active.index == spell.index)
        {
            active.currentDuration = std::max(active.duration, spell.duration);
            active.maximumCount = std::max(active.maximumCount, spell.maximumCount);
            active.currentCount = active.maximumCount;
            return;
        }
    m_autoAttackSpells.push_back(spell);
}

void ALivingEntity::UpdateAutoAttackSpells(float deltaTime)
{
    std::erase_if(m_autoAttackSpells,
                  [deltaTime](AutoAttackSpell& spell)
                  {
                      // A negative duration marks an entry that ends only by its count.
                      if (spell.duration < 0.0f)
                          return false;
                      spell.currentDuration -= deltaTime;
                      return spell.currentDuration <= 0.0f;
                  });
}

void ALivingEntity::OnEntityGotHit(ASensibleEntity* source, ASensibleEntity& target)
{
    // Only hits dealt by this entity trigger its riding spells.
    if (source == this)
        CastAutoAttackSpells(target);
}

// A spell that rides on attacks may itself deal on-hit damage; the hits it causes do not cast the
// riding spells again, or a spell that triggers itself would never end.
void ALivingEntity::CastAutoAttackSpells(ASensibleEntity& target)
{
    if (m_castingAutoAttackSpells)
        return;
    m_castingAutoAttackSpells = true;
    // A cast in the loop can remove the target, so it is held by a reference that is checked again
    // before each cast.
    const Ref<ASensibleEntity> hit(&target);
    // Walking backwards lets the current entry be erased without skipping any of the remaining
    // ones.
    for (std::size_t i = m_autoAttackSpells.size(); i-- > 0;)
    {
        // A cast can change the list through the effects it applies, so the index is checked again
        // on each pass.
        if (i >= m_autoAttackSpells.size())
            continue;
        // Copied because the erase below, or a list that grows during the cast, would invalidate a
        // reference to the element.
        const AutoAttackSpell spell = m_autoAttackSpells[i];
        // The count is spent before the cast, and also when the caster is gone. An entry with
        // count 3 fires on three hits and is removed on the third.
        if (--m_autoAttackSpells[i].currentCount <= 0)
            m_autoAttackSpells.erase(m_autoAttackSpells.begin() + static_cast<std::ptrdiff_t>(i));
        auto* caster = dynamic_cast<ALivingEntity*>(spell.source.Get());
        // The original caster executes the spell, so its stats and ranks apply, with this attacker
        // passed as the origin. No marks are counted, and the null list makes the spell start a
        // fresh one.
        if (caster && spell.spellToCast && hit)
            caster->ExecuteSpellAOE(*spell.spellToCast, EntityList{hit}, this, 0, nullptr);
    }
    // The loop has no early return, so this line is reached after each pass through the list;
    // leaving before it would keep the riding spells silent from then on.
    m_castingAutoAttackSpells = false;
}

} // namespace ostrel
