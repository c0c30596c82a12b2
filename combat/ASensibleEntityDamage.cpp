// The hit-point side of a damageable entity: damage through resistances and shields, life steal
// and leech, healing, damage and healing over time, death and revive.
#include "combat/ASensibleEntity.h"

#include "combat/CombatMath.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

constexpr float kResistanceCurve = -0.0028571428f;

template <typename T>
void RemoveRecord(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record)
{
    const auto found = std::find(list.begin(), list.end(), record);
    if (found != list.end())
        list.erase(found);
}

} // namespace

float ASensibleEntity::CalculateResistancePercentage(float resistance, const Damage& damageInfo) const
{
    (void)damageInfo;
    return 1.0f - std::exp(std::pow(resistance, 0.86f) * kResistanceCurve) + 0.05f;
}

std::int32_t ASensibleEntity::CalculateDamageTaken(std::int32_t rawDamage, const Damage& damageInfo,
                                                   std::int32_t& damagePenetrated) const
{
    float percentage = 0.0f;
    std::int32_t flat = 0;
    if (damageInfo.damageType != DamageType::True)
    {
        const float resistance =
            damageInfo.damageType == DamageType::Physical ? Armor() : MagicalResistance();
        percentage = CalculateResistancePercentage(resistance, damageInfo);
        flat = CombatMath::FloorToInt(resistance);
    }
    const float multiplier = DamageTakenMultiplier();
    const auto raw = static_cast<float>(rawDamage);
    const std::int32_t afterPercentage =
        CombatMath::FloorToInt((1.0f - percentage * (1.0f - damageInfo.penetration / 100.0f)) * raw);
    const std::int32_t result = CombatMath::FloorToInt(
        multiplier * static_cast<float>(CombatMath::SaturatingSub(afterPercentage, flat)));
    const std::int32_t withoutPenetration =
        CombatMath::FloorToInt(multiplier * static_cast<float>(CombatMath::SaturatingSub(
                                                CombatMath::FloorToInt((1.0f - percentage) * raw), flat)));
    damagePenetrated = CombatMath::SaturatingSub(result, withoutPenetration);
    return result;
}

void ASensibleEntity::TakeDamage(const Damage& damageInfo, std::int32_t fraction)
{
    if (IsDead() || m_dying || HaveAtLeastCrowdControlOfType({CrowdControlType::Stasis}))
        return;
    // The record may belong to a list that the hit events below change; work on a copy.
    const Damage damage = damageInfo;
    ASensibleEntity* source = damage.damageSource.Get();

    const std::int32_t raw = damage.CalculateRoughDamage();
    std::int32_t penetrated = 0;
    const std::int32_t calculated = CalculateDamageTaken(raw, damage, penetrated);
    const float multiplier = DamageTakenMultiplier();
    const float keptShare = 1.0f - m_fight.maxResistanceReduction;
    const std::int32_t minimum = CombatMath::FloorToInt(multiplier * static_cast<float>(raw) * keptShare);
    std::int32_t received = std::max(calculated, minimum);

    float levelMultiplier = 1.0f;
    if (source)
    {
        const std::int32_t gap = CombatMath::SaturatingSub(source->level, level);
        if (gap >= 6 && source->entitySide() == CombatSide::Enemy)
            levelMultiplier = 1.0f + 0.05f * static_cast<float>(gap);
    }

    received = CombatMath::DivideOrZero(received, fraction);

    std::int32_t nonCritical = received;
    if (damage.criticalHit)
    {
        if (fraction == 0)
            nonCritical = 0;
        else
        {
            const float share =
                levelMultiplier * static_cast<float>(damage.damage) / static_cast<float>(fraction);
            std::int32_t unused = 0;
            const std::int32_t resisted = CalculateDamageTaken(CombatMath::FloorToInt(share), damage, unused);
            const std::int32_t floorShare =
                CombatMath::FloorToInt(levelMultiplier * static_cast<float>(damage.damage) * multiplier *
                                       keptShare / static_cast<float>(fraction));
            nonCritical = std::max(resisted, floorShare);
        }
    }

    if (damage.isActive)
        CheckMarks(source, PassiveInfo::Event::SpellHit, &damage.alreadyAffected);
    else if (damage.triggerOnhit)
    {
        CheckMarks(source, PassiveInfo::Event::Hit, &damage.alreadyAffected);
        onGotHit.Invoke(source, PassiveCallback{});
        m_fight.onHit.Invoke(source, *this, PassiveCallback{});
    }
    // The marks and hit handlers above may already have killed this entity (or put it in
    // stasis); the hit then has nothing left to land on.
    if (IsDead() || m_dying || HaveAtLeastCrowdControlOfType({CrowdControlType::Stasis}))
        return;

    std::int32_t done = CombatMath::FloorToInt(levelMultiplier * static_cast<float>(received));
    if (!m_allShields.empty())
        done = DamageShields(done);
    if (done <= 0)
        return;

    source = damage.damageSource.Get();
    if (damage.triggerOnhit && source)
        HitSfx(*m_fight.sounds, source->classType);
    if (source)
        if (EntityAnalytics* sourceAnalytics = source->Analytics())
            sourceAnalytics->DamageDoneAnalytics(done, raw, penetrated,
                                                 CombatMath::SaturatingSub(done, nonCritical), damage);
    if (EntityAnalytics* own = Analytics())
        own->TakeDamageAnalytics(raw, received, levelMultiplier, damage);

    m_currentHp = CombatMath::SaturatingSub(m_currentHp, done);

    if (!damage.disableLifeSteal && source)
        source->ApplyLifeSteal(done);
    if (damage.leech > 0.0f && source)
        source->ReceiveHealing(
            Heal(source, CombatMath::FloorToInt(damage.leech * static_cast<float>(done)), false, 0.0f),
            false);

    onHpLost.Invoke(done, HpRatio(), damage);
    if (!m_damageTakenPS.empty())
        m_presenter->PlayDamageTaken();

    if (m_currentHp > 0)
        return;
    if (IsImmortal())
    {
        m_currentHp = 1;
        return;
    }
    // A handler of the hit-point loss may have finished this entity already: one death, one kill.
    if (IsDead() || m_dying)
        return;
    m_dying = true;
    m_fight.onEntityKilled.Invoke(damage.damageSource.Get());
    SetCurrentEntityState(EntityState::Dead);
}

void ASensibleEntity::TakeDamageDelayed(const Damage& damageInfo, float delay)
{
    if (delay > 0.0f)
        StartRoutine(TakeDamageCr(damageInfo, delay));
    else
        TakeDamage(damageInfo, 1);
}

Routine ASensibleEntity::TakeDamageCr(Damage damageInfo, float delay)
{
    co_await WaitSeconds(delay);
    TakeDamage(damageInfo, 1);
}

void ASensibleEntity::TakeDamageOverTime(const Damage& damageInfo, float duration, float frequency,
                                         std::int32_t index, const std::string& idle,
                                         const std::string& burst)
{
    if (IsDead())
        return;
    for (const auto& dot : m_dots)
        if (dot->index == index)
        {
            dot->Refresh();
            return;
        }
    const VisualHandle idleParticle = idle.empty() ? 0 : m_presenter->PlaceParticle(idle, true);
    const VisualHandle burstParticle = burst.empty() ? 0 : m_presenter->PlaceParticle(burst, true);
    auto dot = std::make_shared<Dot>(damageInfo, duration, frequency, index, idleParticle, burstParticle);
    if (idleParticle)
        m_presenter->PlayParticle(idleParticle);
    dot->onDotTick.Add(*this,
                       [this](Dot& tick)
                       {
                           TakeDamage(tick.damageInfo, tick.tickCount);
                           if (tick.burst)
                               m_presenter->PlayParticle(tick.burst);
                       });
    m_dots.push_back(std::move(dot));
}

void ASensibleEntity::DodgeDamage(float damage)
{
    if (EntityAnalytics* own = Analytics())
        own->damageDodged += damage;
}

void ASensibleEntity::AddShield(std::shared_ptr<Shield> shield)
{
    if (!shield || IsDead() || HaveAtLeastCrowdControlOfType({CrowdControlType::Stasis}))
        return;
    for (const auto& active : m_allShields)
        if (active->index == shield->index)
        {
            if (active->currentShield < shield->shieldValue)
            {
                active->shieldValue = shield->shieldValue;
                active->currentShield = shield->shieldValue;
                onShieldGained.Invoke(shield->shieldValue, HpRatio(), HpAndShieldRatio());
            }
            return;
        }
    PlaceVisual(shield->visualSystem, shield->position, shield->visualInstance);
    m_allShields.push_back(shield);
    onShieldGained.Invoke(shield->shieldValue, HpRatio(), HpAndShieldRatio());
    for (const auto& modification : shield->statsModification)
        AddStatModification(modification);
}

std::int32_t ASensibleEntity::DamageShields(std::int32_t damageTaken)
{
    if (damageTaken == 0)
        return 0;
    std::int32_t absorbedTotal = 0;
    while (damageTaken >= 1 && !m_allShields.empty())
    {
        const std::shared_ptr<Shield> shield = m_allShields.back();
        const std::int32_t absorbed = std::min(damageTaken, std::max(shield->currentShield, 0));
        shield->currentShield -= absorbed;
        if (shield->currentShield <= 0)
            BreakShield(shield);
        damageTaken -= absorbed;
        absorbedTotal = CombatMath::SaturatingAdd(absorbedTotal, absorbed);
    }
    onShieldDamaged.Invoke(absorbedTotal, HpRatio(), HpAndShieldRatio());
    return damageTaken;
}

void ASensibleEntity::BreakShield(std::shared_ptr<Shield> shield)
{
    RemoveRecord(m_allShields, shield);
    if (shield->visualInstance)
    {
        m_presenter->ForceStopVisual(shield->visualInstance);
        shield->visualInstance = 0;
    }
    // The shield's own modifications leave silently: they never had an indicator.
    for (const auto& modification : shield->statsModification)
        RemoveRecord(m_allStatsModification, modification);
}

void ASensibleEntity::HitSfx(ACombatSoundSink& sounds, ClassType attackerClass)
{
    switch (attackerClass)
    {
    case ClassType::Warrior:
    case ClassType::Boss:
        sounds.PlaySfx("HitSoundWarrior");
        break;
    case ClassType::Tank:
        sounds.PlaySfx("HitSoundTank");
        break;
    case ClassType::Ranger:
        sounds.PlaySfx("HitSoundRanger");
        break;
    case ClassType::Assassin:
        sounds.PlaySfx("HitSoundAssassin");
        break;
    case ClassType::Mage:
        sounds.PlaySfx("HitSoundMage");
        break;
    case ClassType::Support:
        sounds.PlaySfx("HitSoundSupport");
        break;
    default:
        break;
    }
}

void ASensibleEntity::ReceiveHealing(const Heal& heal, bool goTroughStasis)
{
    if (IsDead())
        return;
    if (!goTroughStasis && HaveAtLeastCrowdControlOfType({CrowdControlType::Stasis}))
        return;
    const std::int32_t amount =
        CombatMath::FloorToInt(HealMultiplier() * static_cast<float>(heal.CalculateHeal()));
    EntityAnalytics* healer = nullptr;
    if (ASensibleEntity* source = heal.healSource.Get())
        healer = source->Analytics();
    if (healer)
        healer->rawHealingDone += static_cast<float>(amount);
    if (m_currentHp >= m_hp)
        return;
    const std::int32_t before = m_currentHp;
    m_currentHp = std::min(CombatMath::SaturatingAdd(m_currentHp, amount), m_hp);
    const std::int32_t healed = m_currentHp - before;
    if (healer)
        healer->healingDone += static_cast<float>(healed);
    if (EntityAnalytics* own = Analytics())
        own->HealReceivedAnalytics(healed);
    if (healed > 0)
        onHpHealed.Invoke(healed, HpRatio(), HpAndShieldRatio());
}

void ASensibleEntity::ReceiveHealingOverTime(const Heal& heal, float duration, float frequency,
                                             std::int32_t index, const std::string& idle,
                                             const std::string& burst)
{
    const VisualHandle idleParticle = idle.empty() ? 0 : m_presenter->PlaceParticle(idle, false);
    const VisualHandle burstParticle = burst.empty() ? 0 : m_presenter->PlaceParticle(burst, false);
    auto dot = std::make_shared<Dot>(heal, duration, frequency, index, idleParticle, burstParticle);
    if (idleParticle)
        m_presenter->PlayParticle(idleParticle);
    for (std::size_t i = m_dots.size(); i > 0; --i)
        if (m_dots[i - 1]->index == index)
            RemoveDot(m_dots[i - 1]);
    dot->onDotTick.Add(*this,
                       [this](Dot& tick)
                       {
                           ReceiveHealing(tick.healInfo, true);
                           if (tick.burst)
                               m_presenter->PlayParticle(tick.burst);
                       });
    m_dots.push_back(std::move(dot));
}

void ASensibleEntity::RemoveDot(std::shared_ptr<Dot> dot)
{
    RemoveRecord(m_dots, dot);
    if (dot->burst)
    {
        m_presenter->DestroyParticle(dot->burst);
        dot->burst = 0;
    }
    if (dot->idle)
    {
        m_presenter->StopParticle(dot->idle);
        dot->idle = 0;
    }
}

void ASensibleEntity::UpdateDots(float deltaTime)
{
    // A tick can kill this entity or cleanse it, shrinking the list by any number of records:
    // the length is read again at every step and a record no longer present is skipped.
    for (std::size_t i = m_dots.size(); i > 0;)
    {
        i = std::min(i, m_dots.size());
        if (i == 0)
            break;
        --i;
        const std::shared_ptr<Dot> dot = m_dots[i];
        if (dot->Update(deltaTime))
            RemoveDot(dot);
    }
}

void ASensibleEntity::OnEntityDie()
{
    DisableEntity();
    m_presenter->SetColliderEnabled(false);
    PurifyEffects(false);
    m_fight.onEntityDeath.Invoke(*this);
    m_presenter->SetAnimatorBool("Death", true);
    onDeath.Invoke(true);
    UnFreezeAnimation();
    m_presenter->PlayDeath();
}

void ASensibleEntity::Revive()
{
    m_currentEntityState = EntityState::Alive;
    m_dying = false;
    m_currentHp = m_hp;
    onHpHealed.Invoke(m_hp, 1.0f, HpAndShieldRatio());
    DisableEntity();
    m_presenter->SetColliderEnabled(true);
    onRevive.Invoke();
    UnFreezeAnimation();
    m_presenter->ResetAnimator();
    // The presenter kills the death tweens first, so the restored scales stay.
    m_presenter->RestoreAfterRevive();
    if (Object* model = m_characterModel.Get())
        model->transform().localScale = m_baseModelScale;
    if (Object* pivot = pivotTransform.Get())
        pivot->transform().localScale = Vec3::One();
}

bool ASensibleEntity::IsImmortal() const
{
    return std::any_of(m_buffs.begin(), m_buffs.end(),
                       [](const std::shared_ptr<Buff>& buff)
                       { return buff->sign == Sign::Positive && buff->buffType == BuffType::Immortality; });
}

} // namespace ostrel
