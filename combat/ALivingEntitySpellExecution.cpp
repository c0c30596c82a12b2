// The spell pipeline of the living entity: targets, hit routines, effect dispatch with the dodge
// and chance rolls, follow-up spells, scaled values and spell ranks.
#include "combat/ALivingEntity.h"

#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace ostrel
{

namespace
{

// Spells resolving inside one another in one call (marks, follow-ups, auto-attack spells); the
// fight runs on the main loop only, so one counter serves every entity.
int g_spellDepth = 0;

// Counts one nesting level for as long as the scope object lives, so an early return still takes
// the level back. Work that a routine does after a wait runs once the function that opened the
// scope has returned, so it no longer counts towards that spell's depth.
class SpellDepthScope
{
public:
    SpellDepthScope() { ++g_spellDepth; }
    ~SpellDepthScope() { --g_spellDepth; }
    // Copying is forbidden because a copy would lower the counter a second time for a single
    // raise.
    SpellDepthScope(const SpellDepthScope&) = delete;
    SpellDepthScope& operator=(const SpellDepthScope&) = delete;
};

// Must be asked before the SpellDepthScope is opened. With a limit of N, the spell that finds the
// counter at N is refused, so N spells can be open inside one another. The caller has to return on
// true; nothing here stops the cast itself.
bool SpellTooDeep(const std::string& spellName)
{
    if (g_spellDepth < ALivingEntity::kMaxSpellDepth)
        return false;
    Log::Warning("Combat: spell \"" + spellName + "\" nests too deep inside other spells and is not cast");
    return true;
}

// An area without aoeInfo counts as a direct hit, so a plain single-target spell skips the area
// check.
bool IsDirectHit(const SpellInfo::AreaOfEffect& area)
{
    return !area.aoeInfo || area.aoeInfo->directAffect == AreaOfEffectInfo::DirectAffect::Target;
}

AreaOfEffectInfo::Position HitAnchor(const SpellInfo::AreaOfEffect& area)
{
    return area.aoeInfo ? area.aoeInfo->position : AreaOfEffectInfo::Position::Chest;
}

} // namespace

// An empty optional and an empty list mean different things. No optional value means the rule
// names no targets and the caller has to work from a position and direction, as
// ExecuteRecursiveSpell does. A list, even one without entries, means targets were looked for.
std::optional<EntityList> ALivingEntity::ReadSpellTarget(const TargetingInfo* targeting,
                                                         AEntity* currentTarget, Vec3 fromPos,
                                                         AEntity* except, const EntityList* alreadyAffected)
{
    if (!targeting)
        return std::nullopt;
    switch (targeting->quickTarget)
    {
    case TargetingInfo::QuickTarget::RecursiveDirection:
        return std::nullopt;
    case TargetingInfo::QuickTarget::Current:
        // The list gets one entry even when currentTarget is null or not an ASensibleEntity, since
        // the cast then yields null. Code that walks the result has to test the reference before
        // using it.
        return EntityList{Ref<ASensibleEntity>(dynamic_cast<ASensibleEntity*>(currentTarget))};
    case TargetingInfo::QuickTarget::Self:
        return EntityList{Ref<ASensibleEntity>(this)};
    case TargetingInfo::QuickTarget::None:
        break;
    }
    return m_combatManager.FindTarget(*this, fromPos, targeting->target, targeting->affectedSide,
                                      targeting->targetCount, dynamic_cast<ASensibleEntity*>(except),
                                      alreadyAffected, targeting->entityType);
}

// All hits of one cast share the alreadyAffected list, which ties their hit counts together.
// Starting from an empty list, three different targets struck directly one after another get hit
// counts 0, 1 and 2, as OnSpellHit adds the target before ApplyEffects reads the size.
void ALivingEntity::ExecuteSpellAOE(const SpellInfo& spell, const EntityList& targets, ASensibleEntity* from,
                                    std::int32_t markCount, std::shared_ptr<EntityList> alreadyAffected)
{
    if (SpellTooDeep(spell.name))
        return;
    const SpellDepthScope depth;
    if (!alreadyAffected)
        alreadyAffected = std::make_shared<EntityList>();
    // The hits below may change the list handed in (a hero's own targets); walk a copy.
    const EntityList copy = targets;
    for (const Ref<ASensibleEntity>& target : copy)
        StartRoutine(HitRoutine(&spell, target, Ref<AEntity>(from), markCount, alreadyAffected));
}

// The references and the shared list are taken by value so that they survive the wait inside the
// routine. The spell is a bare pointer, so the SpellInfo has to outlive the delay.
Routine ALivingEntity::HitRoutine(const SpellInfo* spell, Ref<ASensibleEntity> target, Ref<AEntity> from,
                                  std::int32_t markCount, std::shared_ptr<EntityList> alreadyAffected)
{
    // A Current rule without a target hands in an empty reference: this hit lands nowhere.
    if (!target)
        co_return;
    const SpellInfo::AreaOfEffect& area = spell->aoe;
    // Position and direction are measured before the delay. A delayed area therefore lands where
    // the target stood when the routine began, even if the target moves during the wait.
    const Vec3 hitPosition = AnchorPosition(*target, HitAnchor(area));
    AEntity* origin = from ? from.Get() : this;
    const bool fromFeet = area.aoeInfo && area.aoeInfo->fromPosition == Position::Feet;
    const Vec3 direction = hitPosition - AnchorPosition(*origin, fromFeet ? Position::Feet : Position::Chest);
    if (area.delay > 0.0f)
    {
        co_await WaitSeconds(area.delay);
        // The target may have gone during the wait, so the reference is tested a second time
        // before it is dereferenced.
        if (!target)
            co_return;
    }
    // The bare pointer taken before the wait may be stale by now. It is read again from the
    // reference, falling back to this entity if the source is gone.
    origin = from ? from.Get() : this;
    if (IsDirectHit(area))
    {
        // Unlike the area direction, this is measured after the delay and chest to chest, whatever
        // anchors the area uses. Just x and y are passed on.
        const Vec3 pivotDirection =
            AnchorPosition(*target, Position::Chest) - AnchorPosition(*origin, Position::Chest);
        SpellHitData data{from,      Ref<AEntity>(target.Get()),
                          area,      alreadyAffected,
                          markCount, Vec2(pivotDirection.x, pivotDirection.y)};
        OnSpellHit(data);
        co_return;
    }
    // The area check reports its hits through the callback, so direct hits and area hits both end
    // in OnSpellHit. The null last argument marks this as a first cast; RecursionRoutine passes
    // its follow-up data there.
    m_combatManager.CheckEntityAffectedByArea(
        hitPosition, target.Get(), *this, origin, area, direction, markCount,
        [this](const SpellHitData& data) { OnSpellHit(data); }, nullptr);
}

// Meeting point of direct hits, area hits and follow-up hits. It records the entity in the shared
// list first and applies the effects second, and ApplyEffects relies on that order for its hit
// count.
void ALivingEntity::OnSpellHit(const SpellHitData& data)
{
    AEntity* hit = data.hitEntity.Get();
    if (!hit)
        return;
    std::shared_ptr<EntityList> list =
        data.alreadyAffected ? data.alreadyAffected : std::make_shared<EntityList>();
    // The list holds an entity once, so a repeated hit does not raise the hit count. An entity
    // that is not an ASensibleEntity is not recorded but still receives the effects.
    if (auto* sensible = dynamic_cast<ASensibleEntity*>(hit); sensible && !Contains(*list, sensible))
        list->emplace_back(sensible);
    ApplyEffects(data.fromEntity.Get(), *hit, data.areaOfEffect.effects2, data.areaOfEffect, list,
                 data.areaOfEffect.isActive, Vec3(data.direction.x, data.direction.y, 0.0f), data.markCount);
}

// Applies the effects in list order after a single dodge roll for the whole list. The result is
// the largest value returned by the stat modification and buff effects, or 0 when there are none,
// the fight is over or the hit was dodged.
float ALivingEntity::ApplyEffects(AEntity* from, AEntity& affected,
                                  const std::vector<SpellInfo::Effect2>& effects,
                                  const SpellInfo::AreaOfEffect& area,
                                  const std::shared_ptr<EntityList>& alreadyAffected, bool isActive,
                                  Vec3 direction, std::int32_t markCount)
{
    if (FightOver())
        return 0.0f;
    // The entity being hit is normally in the list already, so one is taken off: a list of three
    // gives 2. The floor at 0 covers an empty list.
    const std::int32_t hitCount =
        alreadyAffected ? std::max(static_cast<std::int32_t>(alreadyAffected->size()) - 1, 0) : 0;
    auto* sensible = dynamic_cast<ASensibleEntity*>(&affected);
    if (sensible && area.isDodgeable)
    {
        const int roll = fight().random.Int0to99();
        // The comparison is strict, so a dodge chance of 25 succeeds on rolls 0 to 24, which is 25
        // cases in 100, and a chance of 0 never succeeds.
        if (sensible->DodgeChance() > static_cast<float>(roll))
        {
            sensible->onDodge.Invoke();
            // A dodge cancels the whole list, follow-ups and visuals included. The damage effects
            // are still computed and rounded down, so 37.8 is reported to DodgeDamage as 37.
            for (const SpellInfo::Effect2& effect : effects)
                if (const auto* damage = dynamic_cast<const DamageInfo*>(effect.effectInfo))
                    sensible->DodgeDamage(static_cast<float>(CombatMath::FloorToInt(
                        ComputeValue(damage->valueScaling, isActive, hitCount, sensible, markCount))));
            return 0.0f;
        }
    }

    AEntity& origin = from ? *from : *this;
    float result = 0.0f;
    for (const SpellInfo::Effect2& effect : effects)
    {
        const EffectInfo* info = effect.effectInfo;
        if (!info)
            continue;
        // An effect without a chance rule lands without a roll. With one, each effect rolls for
        // itself, so part of a list can land while the rest fails.
        if (info->chanceScaling.scalingInfo)
        {
            const int roll = fight().random.Int0to99();
            // The chance is computed without a target and with no marks, so its rule cannot draw
            // on either. Halves round to the even number: 12.5 becomes 12 and passes on rolls 0 to
            // 11.
            const std::int32_t chance = CombatMath::RoundHalfToEven(
                ComputeValue(info->chanceScaling, isActive, hitCount, nullptr, 0));
            if (roll >= chance)
                continue;
        }

        // From here to the sound effect, the kinds apply to whatever was hit, including dead
        // entities and those that are not an ASensibleEntity. That is why they come before the
        // check for a living target.
        if (const auto* invocation = dynamic_cast<const InvocationInfo*>(info))
        {
            ApplyInvocation(affected, *invocation, isActive, hitCount);
            continue;
        }
        if (const auto* movement = dynamic_cast<const MovementInfo*>(info))
        {
            ApplyMovement(affected, origin, *movement, area);
            continue;
        }
        if (const auto* recursion = dynamic_cast<const RecursionInfo*>(info))
        {
            const SpellInfo* followUp = recursion->recursion.spellInfo;
            // The centre is taken at the anchor of the follow-up spell, not of the current one.
            // Without a follow-up the zero vector is harmless, because ExecuteRecursiveSpell
            // returns on a missing spell before using it.
            const Vec3 center = followUp ? AnchorPosition(affected, HitAnchor(followUp->aoe)) : Vec3();
            ExecuteRecursiveSpell(recursion->recursion, from, &affected, center, direction, alreadyAffected);
            continue;
        }
        if (const auto* visual = dynamic_cast<const VisualEffectInfo*>(info))
        {
            // The delayed path passes references instead of pointers, since either entity may
            // vanish before the visual is due.
            if (visual->delay > 0.0f)
                StartRoutine(
                    DelayedVisualRoutine(Ref<AEntity>(&affected), Ref<AEntity>(from), visual, direction));
            else
                ApplyVisualEffect(affected, from, *visual, direction);
            continue;
        }
        if (const auto* sound = dynamic_cast<const SoundEffectInfo*>(info))
        {
            ApplySoundEffect(*sound);
            continue;
        }

        // The kinds below land only on a damageable entity alive at this moment: an earlier
        // effect of the same list may have killed it.
        if (!sensible || sensible->IsDead())
            continue;
        // From here the first matching kind wins and the others are skipped.
        if (const auto* damage = dynamic_cast<const DamageInfo*>(info))
            ApplyDamage(*sensible, *damage, isActive, markCount, hitCount, alreadyAffected);
        else if (const auto* heal = dynamic_cast<const HealInfo*>(info))
            ApplyHeal(*sensible, *heal, isActive, markCount, hitCount);
        else if (const auto* shield = dynamic_cast<const ShieldInfo*>(info))
            ApplyShield(*sensible, *shield, isActive, markCount, hitCount);
        else if (const auto* stat = dynamic_cast<const StatsModificationInfo*>(info))
            result = std::max(result, ApplyStatModification(*sensible, *stat, isActive, markCount, hitCount));
        else if (const auto* control = dynamic_cast<const CrowdControlInfo*>(info))
            ApplyCrowdControl(*sensible, *control, isActive, markCount, hitCount);
        else if (const auto* buff = dynamic_cast<const BuffInfo*>(info))
            result = std::max(result, ApplyBuff(*sensible, *buff, isActive, markCount, hitCount));
        else if (const auto* autoAttack = dynamic_cast<const AutoAttackSpellInfo*>(info))
        {
            // Auto-attack spells need an ALivingEntity; on another kind of entity the effect is
            // dropped silently.
            if (auto* living = dynamic_cast<ALivingEntity*>(sensible))
                ApplySpellToAutoAttack(*living, *autoAttack, isActive, hitCount);
        }
        else if (const auto* mark = dynamic_cast<const MarkInfo*>(info))
            ApplyMark(*sensible, *mark, isActive, hitCount, alreadyAffected);
        else if (dynamic_cast<const CleanseInfo*>(info))
            sensible->PurifyEffects(true);
        else if (const auto* setTarget = dynamic_cast<const SetTargetInfo*>(info))
            ApplySetTarget(*sensible, *setTarget);
    }
    return result;
}

// Casts a follow-up spell from the entity just hit. overlapEffect decides whether it may strike
// the same entities again: if set, it starts with a fresh list and excludes nobody; if not, it
// continues the list of the parent spell and the entity just hit is passed as the exception.
void ALivingEntity::ExecuteRecursiveSpell(const SpellInfo::Recursion& recursion, AEntity* from,
                                          AEntity* affected, Vec3 center, Vec3 direction,
                                          std::shared_ptr<EntityList> alreadyAffected)
{
    const SpellInfo* spell = recursion.spellInfo;
    if (!spell || SpellTooDeep(spell->name))
        return;
    const SpellDepthScope depth;
    if (recursion.overlapEffect || !alreadyAffected)
        alreadyAffected = std::make_shared<EntityList>();
    const auto targets = ReadSpellTarget(spell->targetingInfo, affected, center,
                                         recursion.overlapEffect ? nullptr : affected, alreadyAffected.get());
    if (!targets)
    {
        // No target list means the spell spreads by geometry, so a single routine runs from the
        // centre along the direction.
        StartRoutine(RecursionRoutine(recursion, Ref<AEntity>(from), Ref<AEntity>(affected), nullptr, false,
                                      center, direction, alreadyAffected));
        return;
    }
    const EntityList copy = *targets;
    for (const Ref<ASensibleEntity>& target : copy)
        StartRoutine(RecursionRoutine(recursion, Ref<AEntity>(from), Ref<AEntity>(affected), target, true,
                                      center, direction, alreadyAffected));
}

// The recursion is copied into the routine so that it is still there after the wait. Its spellInfo
// must not be null; ExecuteRecursiveSpell has checked that before starting the routine.
Routine ALivingEntity::RecursionRoutine(SpellInfo::Recursion recursion, Ref<AEntity> from,
                                        Ref<AEntity> affected, Ref<ASensibleEntity> target, bool hasTarget,
                                        Vec3 center, Vec3 direction,
                                        std::shared_ptr<EntityList> alreadyAffected)
{
    const SpellInfo::AreaOfEffect& area = recursion.spellInfo->aoe;
    if (area.delay > 0.0f)
        co_await WaitSeconds(area.delay);
    // Read after the wait, so a target that vanished becomes null here. A direct hit then ends
    // without effect, while an area hit goes on from the centre.
    ASensibleEntity* entity = hasTarget ? target.Get() : nullptr;
    if (IsDirectHit(area))
    {
        if (!entity)
            co_return;
        if (!Contains(*alreadyAffected, entity))
            alreadyAffected->emplace_back(entity);
        // The entity struck by the parent spell is handed on as the source of this hit, not the
        // original source. The mark count starts again at 0.
        SpellHitData data{affected, Ref<AEntity>(entity),          area, alreadyAffected,
                          0,        Vec2(direction.x, direction.y)};
        OnSpellHit(data);
        co_return;
    }
    RecursionAreaData data;
    // The override angle turns just the direction stored in the follow-up data; the area check
    // itself still receives the unturned one.
    data.recursiveDirection = CombatMath::RotateAboutZ(direction, recursion.overrideAngle);
    data.recursivePosition = center;
    data.overlapEffect = recursion.overlapEffect;
    data.alreadyAffectedEntities = alreadyAffected;
    const Vec3 hitPosition = entity ? AnchorPosition(*entity, Position::Chest) : center;
    // The area normally starts from the entity struck by the parent spell. The original source
    // takes over when that entity is gone or when the follow-up targets the source itself.
    AEntity* origin = (!affected || entity == from.Get()) ? from.Get() : affected.Get();
    m_combatManager.CheckEntityAffectedByArea(
        hitPosition, entity, *this, origin, area, direction, 0,
        [this](const SpellHitData& hit) { OnSpellHit(hit); }, &data);
}

Routine ALivingEntity::DelayedVisualRoutine(Ref<AEntity> affected, Ref<AEntity> from,
                                            const VisualEffectInfo* info, Vec3 direction)
{
    co_await WaitSeconds(info->delay);
    // The affected entity must still exist after the delay, whereas the source may be gone and is
    // then passed as null.
    if (affected)
        ApplyVisualEffect(*affected, from.Get(), *info, direction);
}

// --- Scaled values ---------------------------------------------------------------------------------

float ALivingEntity::ComputeValue(const SpellInfo::Scaling& scaling, bool isActive, std::int32_t hitCount,
                                  const ASensibleEntity* target, std::int32_t markCount) const
{
    // The calculation has four steps: the rank picks a multiplier, a condition may add to it, the
    // sum is clamped and applied to a stat as a percentage, and flat limits bound the result. A
    // scaling without a rule is worth 0.
    const ScalingInfo* rule = scaling.scalingInfo;
    if (!rule)
        return 0.0f;
    const std::int32_t rank = isActive ? GetActiveSpellRank() : GetPassiveSpellRank();
    // Both rank methods return 0 to 7, so a rule with rank scaling needs eight entries in
    // rankScaling.
    const float m = rule->isRankScaling ? scaling.rankScaling[static_cast<std::size_t>(rank)] : 1.0f;

    float v = 0.0f;
    if (rule->isCondtionalyModified)
    {
        // This calls the SimpleScaling overload, which knows no conditions or clamps, so the
        // evaluation cannot nest any deeper.
        const float conditional = ComputeValue(scaling.conditionalScaling, isActive, target);
        switch (rule->conditionalValueModifier.condition)
        {
        case ScalingInfo::Condition::DeadCount:
        {
            const std::int32_t dead =
                m_combatManager.GetDeadCount(entitySide(), rule->conditionalValueModifier.side);
            Log::Info("dead count : " + std::to_string(dead));
            v = conditional * static_cast<float>(dead);
            break;
        }
        case ScalingInfo::Condition::DistanceMultiplier:
            // Without a target the condition adds nothing and the calculation continues with v at
            // 0.
            if (!target)
            {
                Log::Error("Combat: scaling \"" + rule->name + "\" needs a target and was given none");
                break;
            }
            // Distance is measured on x and y, so a difference in height does not count.
            v = Vec2::Distance(
                    Vec2(target->GetTransform().GetPosition().x, target->GetTransform().GetPosition().y),
                    Vec2(GetTransform().GetPosition().x, GetTransform().GetPosition().y)) *
                conditional;
            break;
        case ScalingInfo::Condition::MarkCount:
            v = conditional * static_cast<float>(markCount);
            break;
        case ScalingInfo::Condition::HitCount:
            v = conditional * static_cast<float>(hitCount);
            break;
        }
    }

    // A Ratio clamp limits the multiplier before it meets the stat, while a Flat clamp limits the
    // finished value further down. The infinities leave the multiplier unbounded when no Ratio
    // clamp is set.
    const float low = rule->minimum == ScalingInfo::Clamp::Ratio
                          ? ComputeValue(scaling.minimumScaling, isActive, target)
                          : -std::numeric_limits<float>::infinity();
    const float high = rule->maximum == ScalingInfo::Clamp::Ratio
                           ? ComputeValue(scaling.maximumScaling, isActive, target)
                           : std::numeric_limits<float>::infinity();
    // Example: a rank multiplier of 60 and a conditional part of 10 give 70. With an ability power
    // of 200 and a base value of 50 the result is 50 + 70 * 200 * 0.01 = 190.
    float k = v + (rule->isRankScaling ? m : scaling.ratioMultiplier);
    if (k < low)
        k = low;
    else if (k > high)
        k = high;

    // Has to stay ahead of the switch, whose target ratios dereference the pointer unchecked. The
    // 0 is returned at once, so a flat minimum does not raise it.
    if (rule->UsesTarget() && !target)
    {
        Log::Error("Combat: scaling \"" + rule->name + "\" needs a target and was given none");
        return 0.0f;
    }
    float value = 1.0f;
    switch (rule->ratio)
    {
    case ScalingInfo::Ratio::None:
        // This case uses m and v directly instead of k, so neither ratioMultiplier nor the Ratio
        // clamps have an effect. With m at 1, v at 2 and a base value of 20 the result is 60.
        value = (m + v) * scaling.baseValue;
        break;
    case ScalingInfo::Ratio::AbilityPower:
        value = scaling.baseValue + k * static_cast<float>(AbilityPower()) * 0.01f;
        break;
    case ScalingInfo::Ratio::AttackDamage:
        value = scaling.baseValue + k * static_cast<float>(AttackDamage()) * 0.01f;
        break;
    case ScalingInfo::Ratio::TargetArmor:
        value = scaling.baseValue + target->Armor() * k * 0.01f;
        break;
    case ScalingInfo::Ratio::Hp:
        value = scaling.baseValue + k * static_cast<float>(m_hp) * 0.01f;
        break;
    case ScalingInfo::Ratio::CurrentHp:
        value = scaling.baseValue + CurrentHp() * k * 0.01f;
        break;
    case ScalingInfo::Ratio::TargetHp:
        value = scaling.baseValue + k * static_cast<float>(target->m_hp) * 0.01f;
        break;
    case ScalingInfo::Ratio::TargetCurrentHp:
        value = scaling.baseValue + target->CurrentHp() * k * 0.01f;
        break;
    }
    // The minimum is applied first and the maximum second, so if the two limits cross, the maximum
    // wins.
    if (rule->minimum == ScalingInfo::Clamp::Flat)
        value = std::max(value, ComputeValue(scaling.minimumScaling, isActive, target));
    if (rule->maximum == ScalingInfo::Clamp::Flat)
        value = std::min(value, ComputeValue(scaling.maximumScaling, isActive, target));
    return value;
}

float ALivingEntity::ComputeValue(const SpellInfo::SimpleScaling& scaling, bool isActive,
                                  const ASensibleEntity* target) const
{
    // Reduced calculation for the conditional part and the limits of a full scaling. It has no
    // conditions or clamps of its own, which is what ends the chain of calls.
    const ScalingInfo* rule = scaling.scalingInfo;
    if (!rule)
        return 0.0f;
    const std::int32_t rank = isActive ? GetActiveSpellRank() : GetPassiveSpellRank();
    const float m = rule->isRankScaling ? scaling.rankScaling[static_cast<std::size_t>(rank)] : 1.0f;
    // A rule with rank scaling takes its percentage from the rank table and ignores
    // ratioMultiplier.
    const float k = rule->isRankScaling ? m : scaling.ratioMultiplier;
    switch (rule->ratio)
    {
    case ScalingInfo::Ratio::None:
        return m * scaling.baseValue;
    case ScalingInfo::Ratio::AbilityPower:
        return scaling.baseValue + k * static_cast<float>(AbilityPower()) * 0.01f;
    case ScalingInfo::Ratio::AttackDamage:
        return scaling.baseValue + k * static_cast<float>(AttackDamage()) * 0.01f;
    case ScalingInfo::Ratio::TargetArmor:
        if (!target)
        {
            Log::Error("Combat: scaling \"" + rule->name + "\" needs a target and was given none");
            return 0.0f;
        }
        return scaling.baseValue + target->Armor() * k * 0.01f;
    default:
        // The ratios based on hit points are not computed in this overload; they yield 1
        // regardless of the base value.
        return 1.0f;
    }
}

std::int32_t ALivingEntity::GetActiveSpellRank() const
{
    // Integer division makes steps of 40 levels, the first at level 21: level 20 gives 39 / 40 = 0
    // and level 21 gives 40 / 40 = 1. Rank 7 is reached at level 261 and held by the clamp. The
    // saturating sum keeps a huge level from overflowing.
    return std::clamp(CombatMath::SaturatingAdd(level, 19) / 40, 0, 7);
}

std::int32_t ALivingEntity::GetPassiveSpellRank() const
{
    // Same 40-level steps, but each comes 20 levels later than the active rank: level 40 gives 39
    // / 40 = 0, level 41 gives 1, and rank 7 starts at level 281. The clamp also turns levels
    // below 1 into rank 0.
    return std::clamp(CombatMath::SaturatingSub(level, 1) / 40, 0, 7);
}

} // namespace ostrel
