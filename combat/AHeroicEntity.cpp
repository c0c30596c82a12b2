#include "combat/AHeroicEntity.h"

#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace ostrel
{

namespace
{

constexpr float kEnergySpotShare = 0.95f;

} // namespace

// --- Set-up ----------------------------------------------------------------------------------------

bool AHeroicEntity::Setup(const std::string& entityId, std::int32_t entityLevel, CombatSide side)
{
    if (!ALivingEntity::Setup(entityId, entityLevel, side))
        return false;
    const CatalogCharacter* record = fight().catalog->GetCharacterOrMonster(entityId);
    const StatGrowth growth = fight().catalog->GetStatGrowth();
    const float statFactor = growth.levelUpStatPercentage * static_cast<float>(entityLevel - 1) + 1.0f;
    m_abilityPower = CombatMath::FloorToInt(statFactor * static_cast<float>(record->baseAbilityPower));
    m_energy = record->energy;
    return true;
}

void AHeroicEntity::SetupDebug(CombatSide side)
{
    ALivingEntity::SetupDebug(side);
    m_abilityPower = CombatMath::SaturatingAdd(
        m_abilityPower,
        CombatMath::FloorToInt(static_cast<float>(m_abilityPowerGrowth) * static_cast<float>(level)));
}

void AHeroicEntity::SetupAscention(std::int32_t ascentionLevel)
{
    const float factor =
        1.0f + fight().catalog->GetStatGrowth().ascentionStatPercentage * static_cast<float>(ascentionLevel);
    m_hp = CombatMath::FloorToInt(static_cast<float>(m_hp) * factor);
    m_currentHp = m_hp;
    m_armor = static_cast<float>(CombatMath::FloorToInt(m_armor * factor));
    m_magicalResistance = static_cast<float>(CombatMath::FloorToInt(m_magicalResistance * factor));
    m_attackDamage = CombatMath::FloorToInt(static_cast<float>(m_attackDamage) * factor);
    m_abilityPower = CombatMath::FloorToInt(static_cast<float>(m_abilityPower) * factor);
}

void AHeroicEntity::SetupItemStats(const CatalogItem& items)
{
    const CatalogCharacter* record = fight().catalog->GetCharacterOrMonster(id);
    const float catalogArmor = record ? static_cast<float>(record->baseArmor) : 0.0f;
    const float catalogMagicResistance = record ? static_cast<float>(record->baseMagicResistance) : 0.0f;
    const float levelShare = static_cast<float>(level) * 0.01f;
    m_hp = CombatMath::SaturatingAdd(m_hp, items.baseHealth);
    m_currentHp = CombatMath::SaturatingAdd(m_currentHp, items.baseHealth);
    m_armor += items.baseArmor * levelShare * catalogArmor * 0.5f * 8.0f;
    m_magicalResistance += items.baseMagicResistance * levelShare * catalogMagicResistance * 0.5f * 8.0f;
    m_dodgeChance += static_cast<float>(items.dodgeChance);
    m_tenacity += items.tenacity;
    m_attackDamage = CombatMath::SaturatingAdd(m_attackDamage, items.baseAttackDamage);
    m_attackSpeed += items.attackSpeed;
    m_physicalPenetration += items.armorPenetration;
    m_abilityPower = CombatMath::SaturatingAdd(m_abilityPower, items.baseAbilityPower);
    m_magicalPenetration += items.magicPenetration;
    m_criticalChance += static_cast<float>(items.criticalChance);
    m_criticalDamage += items.criticalMultiplier;
    m_lifeStealPercentage += items.lifesteal;
    SetCurrentEnergy(std::min(m_currentEnergy + static_cast<float>(items.energy),
                              kEnergySpotShare * static_cast<float>(m_energy)));
    CalculateAttackAnimationSpeed();
}

void AHeroicEntity::ApplyTileModifier(SpotBonus bonus)
{
    StatsModificationInfo info;
    switch (bonus)
    {
    case SpotBonus::None:
        break;
    case SpotBonus::ATK:
        info.stat = Stat::AttackDamage;
        AddStatPermanently(info, 15.0f);
        info.stat = Stat::AbilityPower;
        AddStatPermanently(info, 15.0f);
        break;
    case SpotBonus::DEF:
        info.stat = Stat::Armor;
        AddStatPermanently(info, 25.0f);
        info.stat = Stat::MagicResistance;
        AddStatPermanently(info, 25.0f);
        break;
    case SpotBonus::CRIT:
        info.stat = Stat::CritChance;
        AddStatPermanently(info, 35.0f);
        break;
    case SpotBonus::ENERGY:
        SetCurrentEnergy(kEnergySpotShare * static_cast<float>(m_energy));
        break;
    }
}

std::int32_t AHeroicEntity::EnergyGained() const
{
    return CombatMath::SaturatingAdd(m_energyGrowth, GetStatsModifAmount(Stat::EnergyGained, m_energyGrowth));
}

float AHeroicEntity::DamageTakenEnergyGainMultiplier() const
{
    return m_damageTakenEnergyGainMultiplier +
           GetStatsModifAmount(Stat::DamageTakenEnergyGain, m_damageTakenEnergyGainMultiplier);
}

float AHeroicEntity::GetStatModified(const StatsModification& modification) const
{
    float base = 0.0f;
    if (modification.stat == Stat::DamageTakenEnergyGain)
        base = m_damageTakenEnergyGainMultiplier;
    else if (modification.stat == Stat::EnergyGained)
        base = static_cast<float>(m_energyGrowth);
    else
        return ALivingEntity::GetStatModified(modification);
    return GetModifiedValue(base, base, modification);
}

void AHeroicEntity::AddStatPermanently(const StatsModificationInfo& info, float value)
{
    ALivingEntity::AddStatPermanently(info, value);
    if (info.stat == Stat::DamageTakenEnergyGain)
        m_damageTakenEnergyGainMultiplier += value;
    else if (info.stat == Stat::EnergyGained)
        m_energyGrowth = CombatMath::SaturatingAdd(m_energyGrowth, CombatMath::FloorToInt(value));
    else if (info.stat == Stat::AbilityPower)
        m_abilityPower = CombatMath::SaturatingAdd(m_abilityPower, CombatMath::FloorToInt(value));
}

// --- Energy ----------------------------------------------------------------------------------------

void AHeroicEntity::SetCurrentEnergy(float energy)
{
    if (energy == m_currentEnergy)
        return;
    m_currentEnergy = energy;
    onEnergyChanged.Invoke(m_energy > 0 ? static_cast<float>(CombatMath::FloorToInt(energy)) /
                                              static_cast<float>(m_energy)
                                        : 0.0f);
}

void AHeroicEntity::GainEnergy(float energy)
{
    if (m_currentEnergy >= static_cast<float>(m_energy) || IsOvercharged())
        return;
    SetCurrentEnergy(m_currentEnergy + energy);
    RefreshActiveSpellCasting();
}

void AHeroicEntity::TakeDamage(const Damage& damageInfo, std::int32_t fraction)
{
    ALivingEntity::TakeDamage(damageInfo, fraction);
    if (m_currentHp <= 0 || m_hp <= 0 || IsDead())
        return;
    const std::int32_t share = CombatMath::DivideOrZero(damageInfo.CalculateRoughDamage(), fraction);
    GainEnergy(static_cast<float>(CombatMath::FloorToInt(
        DamageTakenEnergyGainMultiplier() * static_cast<float>(share) * 100.0f / static_cast<float>(m_hp))));
}

void AHeroicEntity::DodgeDamage(float damage)
{
    ALivingEntity::DodgeDamage(damage);
    if (m_hp <= 0)
        return;
    GainEnergy(static_cast<float>(CombatMath::FloorToInt(damage * 50.0f / static_cast<float>(m_hp) *
                                                         DamageTakenEnergyGainMultiplier())));
}

// --- Active spell ----------------------------------------------------------------------------------

void AHeroicEntity::RefreshActiveSpellCasting()
{
    if (m_currentEnergy < static_cast<float>(m_energy))
        return;
    if (combatManager().debug || combatManager().autoPlayCombat || entitySide() == CombatSide::Enemy)
        CastActiveSpell();
    else
        UpdateSpellAvailability();
}

void AHeroicEntity::UpdateSpellAvailability()
{
    onSpellAvailabilityChanged.Invoke(m_currentEnergy >= static_cast<float>(m_energy));
}

void AHeroicEntity::CastActiveSpell()
{
    if (FightOver() || IsDead() || IsCasting() ||
        HaveAtLeastCrowdControlOfType(
            {CrowdControlType::Silence, CrowdControlType::Stun, CrowdControlType::Stasis}))
        return;
    // The focus of a cast cancelled earlier may still be waiting; this cast's own focus replaces it.
    if (IsRoutineRunning(m_castRoutine))
        StopRoutine(m_castRoutine);
    m_castRoutine = StartRoutine(CastActiveSpellCr());
}

Routine AHeroicEntity::CastActiveSpellCr()
{
    if (!combatManager().SpellFeedback(*this, m_spellCastTime))
        co_return;
    m_spellTargets.clear();
    if (m_spellInfo && m_spellInfo->targetingInfo)
        if (auto targets =
                ReadSpellTarget(m_spellInfo->targetingInfo, GetTarget(), PivotPosition(), nullptr, nullptr))
            m_spellTargets = std::move(*targets);
    if (!m_spellTargets.empty())
        presenter().PlaySpell(m_spellTargets, m_spellCastTime, false);
    presenter().SetAnimatorUnscaledTime(true);
    presenter().SetSpriteSorter(true);
    presenter().SetAnimatorSpeed(1.0f);
    presenter().ResetAnimatorTrigger("attack");
    presenter().ResetAnimatorTrigger("cancel");
    presenter().SetAnimatorTrigger("ability");
    CancelAutoAttackCooldown();
    m_currentSpellCastTime = 0.0f;
    CancelMovement(true);
    CancelAttackCast();
    onSpellCast.Invoke();
    fight().sounds->PlaySfx("UltimateCast");
    co_await WaitRealSeconds(m_spellCastTime);
    combatManager().StopSpellFeedback(*this);
    presenter().SetAnimatorUnscaledTime(false);
    presenter().SetSpriteSorter(false);
    presenter().SetAnimatorSpeed(1.0f);
}

void AHeroicEntity::ActiveSpellCasting(float realDeltaTime)
{
    m_currentSpellCastTime += realDeltaTime;
    if (m_currentSpellCastTime > m_spellCastTime)
    {
        CancelSpellCast(false);
        SetCurrentEnergy(0.0f);
        UpdateSpellAvailability();
        if (CurrentStateMachine() != EntityStateMachine::Celebrate)
        {
            onSpellLauch.Invoke();
            if (m_spellInfo)
                ExecuteSpellAOE(*m_spellInfo, m_spellTargets, this, 0, nullptr);
        }
    }
    onSpellCastTimeUpdate.Invoke(
        m_spellCastTime > 0.0f ? std::max(m_currentSpellCastTime, 0.0f) / m_spellCastTime : 0.0f);
}

void AHeroicEntity::CancelSpellCast(bool forceStop)
{
    m_currentSpellCastTime = -1.0f;
    onSpellCancel.Invoke();
    if (forceStop)
        presenter().StopSpell();
    onSpellCastTimeUpdate.Invoke(0.0f);
}

void AHeroicEntity::OnFrame()
{
    ALivingEntity::OnFrame();
    if (IsDead() || !IsCasting() ||
        HaveAtLeastCrowdControlOfType(
            {CrowdControlType::Stasis, CrowdControlType::Stun, CrowdControlType::Silence}))
        return;
    ActiveSpellCasting(GetEngine().time().unscaledDeltaTime);
}

// --- Reactions -------------------------------------------------------------------------------------

void AHeroicEntity::OnCrowdControlTaken(CrowdControlType type)
{
    ALivingEntity::OnCrowdControlTaken(type);
    if ((type == CrowdControlType::Stun || type == CrowdControlType::Silence ||
         type == CrowdControlType::Stasis) &&
        IsCasting())
        CancelSpellCast(true);
}

void AHeroicEntity::OnClearCrowdControl(CrowdControlType type)
{
    ALivingEntity::OnClearCrowdControl(type);
    if ((type == CrowdControlType::Stun || type == CrowdControlType::Silence ||
         type == CrowdControlType::Stasis) &&
        !HaveAtLeastCrowdControlOfType(
            {CrowdControlType::Stun, CrowdControlType::Silence, CrowdControlType::Stasis}))
        RefreshActiveSpellCasting();
}

void AHeroicEntity::TakeMovementEffect()
{
    ALivingEntity::TakeMovementEffect();
    if (IsCasting())
        CancelSpellCast(true);
}

void AHeroicEntity::ClearMovementEffect()
{
    ALivingEntity::ClearMovementEffect();
    RefreshActiveSpellCasting();
}

// A hero killed in the middle of its cast must not resume the stale cast after a revive.
void AHeroicEntity::OnEntityDie()
{
    if (IsCasting())
        CancelSpellCast(true);
    ALivingEntity::OnEntityDie();
    SetCurrentEnergy(0.0f);
    onSpellAvailabilityChanged.Invoke(false);
}

void AHeroicEntity::CelebrateOnce()
{
    if (IsCasting())
        CancelSpellCast(true);
    presenter().ResetAnimatorTrigger("ability");
    presenter().ResetAnimatorTrigger("PassiveTrigger");
    ALivingEntity::CelebrateOnce();
}

void AHeroicEntity::SearchTarget()
{
    if (!IsCasting())
        ALivingEntity::SearchTarget();
}

void AHeroicEntity::MoveAtTargetRange()
{
    if (!IsCasting())
        ALivingEntity::MoveAtTargetRange();
}

void AHeroicEntity::AutoAttack()
{
    if (!IsCasting())
        ALivingEntity::AutoAttack();
}

void AHeroicEntity::AttackCasting(float deltaTime)
{
    if (!IsCasting())
        ALivingEntity::AttackCasting(deltaTime);
}

void AHeroicEntity::CastAttack(bool isPassive, const SpellInfo* spell)
{
    if (onAttack.Empty())
    {
        ALivingEntity::CastAttack(isPassive, spell);
        return;
    }
    onAttack.Invoke(GetTarget(),
                    [this](bool passive)
                    {
                        if (passive)
                            CastPassiveAttack();
                        else
                            ALivingEntity::CastAttack(false, nullptr);
                    });
}

void AHeroicEntity::CastPassiveAttack()
{
    ALivingEntity::CastAttack(true, m_passiveInfo ? m_passiveInfo->spellToCast : nullptr);
}

void AHeroicEntity::ExecuteAutoAttack(std::int32_t damage)
{
    GainEnergy(static_cast<float>(EnergyGained()));
    ALivingEntity::ExecuteAutoAttack(damage);
}

// --- Passive ---------------------------------------------------------------------------------------

void AHeroicEntity::OnStarted()
{
    ALivingEntity::OnStarted();
    WirePassive();
}

void AHeroicEntity::WirePassive()
{
    if (!m_passiveInfo)
    {
        Log::Error(GetObject().name() + ": \"Where is my passive??? OMFG\"");
        return;
    }
    const auto execute = [this](ASensibleEntity* target, const PassiveCallback& callback)
    { ExecutePassiveSkill(target, callback); };
    if (m_passiveInfo->when == PassiveInfo::When::Time)
    {
        m_passiveSource = PassiveSource::Timer;
        // The fight timer goes on after a hero falls; a fallen hero's timed spell stays silent.
        m_passiveToken =
            combatManager().onTimerSecondChange.Add(*this,
                                                    [this, execute](const PassiveCallback& callback)
                                                    {
                                                        if (!IsDead())
                                                            execute(nullptr, callback);
                                                        else if (callback)
                                                            callback(false);
                                                    });
        return;
    }
    switch (m_passiveInfo->_event)
    {
    case PassiveInfo::Event::BattleStart:
        m_passiveSource = PassiveSource::BattleStart;
        m_passiveToken = combatManager().onBattleStart.Add(*this, [execute](const PassiveCallback& callback)
                                                           { execute(nullptr, callback); });
        break;
    case PassiveInfo::Event::Death:
        m_passiveSource = PassiveSource::Death;
        m_passiveToken = fight().onEntityDeath.Add(*this, [execute](ASensibleEntity& dead)
                                                   { execute(&dead, PassiveCallback{}); });
        break;
    case PassiveInfo::Event::Hit:
        m_passiveSource = PassiveSource::Hit;
        m_passiveToken = fight().onHit.Add(
            *this,
            [this, execute](ASensibleEntity* source, ASensibleEntity& target, const PassiveCallback& callback)
            {
                if (source == this)
                    execute(&target, callback);
            });
        break;
    case PassiveInfo::Event::SelectTarget:
        m_passiveSource = PassiveSource::Own;
        onSelectTarget.Add(*this, execute);
        break;
    case PassiveInfo::Event::Attack:
        m_passiveSource = PassiveSource::Own;
        onAttack.Add(*this, [this](ASensibleEntity* target, const PassiveCallback& callback)
                     { CheckAttackPassiveSkill(target, callback); });
        break;
    case PassiveInfo::Event::GotHit:
        m_passiveSource = PassiveSource::Own;
        onGotHit.Add(*this, execute);
        break;
    case PassiveInfo::Event::Kill:
        m_passiveSource = PassiveSource::Kill;
        m_passiveToken = fight().onEntityKilled.Add(*this, [execute](ASensibleEntity* killer)
                                                    { execute(killer, PassiveCallback{}); });
        break;
    case PassiveInfo::Event::SpellHit:
        // Nothing raises a spell-hit passive; marks are what react to spell hits.
        break;
    }
}

void AHeroicEntity::OnDestroyed()
{
    switch (m_passiveSource)
    {
    case PassiveSource::Timer:
        combatManager().onTimerSecondChange.Remove(m_passiveToken);
        break;
    case PassiveSource::BattleStart:
        combatManager().onBattleStart.Remove(m_passiveToken);
        break;
    case PassiveSource::Death:
        fight().onEntityDeath.Remove(m_passiveToken);
        break;
    case PassiveSource::Hit:
        fight().onHit.Remove(m_passiveToken);
        break;
    case PassiveSource::Kill:
        fight().onEntityKilled.Remove(m_passiveToken);
        break;
    case PassiveSource::None:
    case PassiveSource::Own:
        break;
    }
    // A hero taken away in the middle of its cast must not leave the fight frozen.
    if (IsRoutineRunning(m_castRoutine))
        combatManager().StopSpellFeedback(*this);
    ALivingEntity::OnDestroyed();
}

bool AHeroicEntity::CheckPassiveCondition(ASensibleEntity* target)
{
    if (!m_passiveInfo)
        return false;
    const PassiveInfo& passive = *m_passiveInfo;
    if (passive.maxCount.scalingInfo)
    {
        const std::int32_t maximum =
            CombatMath::RoundHalfToEven(ComputeValue(passive.maxCount, false, nullptr));
        if (maximum > 0 && m_passiveCastCount >= maximum)
            return false;
    }
    if (target)
    {
        const bool sameSide = target->entitySide() == entitySide();
        switch (passive.who)
        {
        case PassiveInfo::Who::None:
            break;
        case PassiveInfo::Who::Self:
            if (target != this)
                return false;
            break;
        case PassiveInfo::Who::Enemy:
            if (sameSide)
                return false;
            break;
        case PassiveInfo::Who::Ally:
            if (!sameSide)
                return false;
            break;
        case PassiveInfo::Who::EnemyHero:
            if (sameSide || !target->IsHeroic())
                return false;
            break;
        case PassiveInfo::Who::AllyHero:
            if (!sameSide || !target->IsHeroic())
                return false;
            break;
        }
        for (const PassiveInfo::Condition& condition : passive.conditions)
        {
            if (condition.test == PassiveInfo::ConditionTest::Distance)
            {
                const Vec3 own = PivotPosition();
                const Vec3 other = AnchorPosition(*target, Position::Chest);
                if (Vec2::Distance(Vec2(own.x, own.y), Vec2(other.x, other.y)) > condition.value)
                    return false;
            }
            else if (!target->HasStatModification(Stat::Speed, Sign::Negative))
                return false;
        }
    }
    ++m_passiveEventCount;
    if (passive.every.scalingInfo)
    {
        const std::int32_t every = CombatMath::RoundHalfToEven(ComputeValue(passive.every, false, nullptr));
        if (every > 1 && m_passiveEventCount % every != 0)
            return false;
    }
    if (passive.chance.scalingInfo)
    {
        const std::int32_t chance = CombatMath::RoundHalfToEven(ComputeValue(passive.chance, false, nullptr));
        if (chance < 100 && chance < fight().random.Int0to99())
            return false;
    }
    return true;
}

void AHeroicEntity::ExecutePassiveSkill(ASensibleEntity* target, const PassiveCallback& callback)
{
    if (!CheckPassiveCondition(target))
    {
        if (callback)
            callback(false);
        return;
    }
    if (const SpellInfo* spell = m_passiveInfo->spellToCast)
    {
        ++m_passiveCastCount;
        CastPassiveSpell(*spell, target);
    }
    if (m_passiveInfo->animation == PassiveInfo::Animation::PassiveTrigger)
        presenter().SetAnimatorTrigger("PassiveTrigger");
    if (callback)
        callback(true);
}

void AHeroicEntity::CheckAttackPassiveSkill(ASensibleEntity* target, const PassiveCallback& callback)
{
    const bool passed = CheckPassiveCondition(target);
    if (passed)
        ++m_passiveCastCount;
    if (callback)
        callback(passed);
}

void AHeroicEntity::CastPassiveSpell(const SpellInfo& spell, ASensibleEntity* target)
{
    const auto targets = ReadSpellTarget(spell.targetingInfo, target, PivotPosition(), nullptr, nullptr);
    if (!targets || targets->empty())
        return;
    ExecuteSpellAOE(spell, *targets, this, 0, nullptr);
    presenter().PlaySpell(*targets, 0.0f, true);
}

std::int32_t AHeroicEntity::GetPassiveEffectIndex(std::int32_t n) const
{
    if (!m_passiveInfo || !m_passiveInfo->spellToCast || n < 0)
        return 0;
    const auto& effects = m_passiveInfo->spellToCast->aoe.effects2;
    if (static_cast<std::size_t>(n) >= effects.size() || !effects[static_cast<std::size_t>(n)].effectInfo)
        return 0;
    return effects[static_cast<std::size_t>(n)].effectInfo->identity;
}

} // namespace ostrel
