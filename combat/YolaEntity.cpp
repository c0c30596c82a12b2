#include "combat/YolaEntity.h"

#include "engine/core/Engine.h"

namespace ostrel
{

void YolaEntity::OnCreated()
{
    AHeroicEntity::OnCreated();
    currentTargetingDuration = FIRST_RETARGET_DELAY;
}

void YolaEntity::OnFrame()
{
    AHeroicEntity::OnFrame();
    if (!(currentTargetingDuration > 0.0f) ||
        combatManager().combatState != ACombatManager::CombatState::Fighting)
        return;
    const EntityStateMachine state = CurrentStateMachine();
    if (state != EntityStateMachine::Targeting && state != EntityStateMachine::Moving &&
        state != EntityStateMachine::Attacking)
        return;
    const float dt = GetEngine().time().deltaTime;
    if (state == EntityStateMachine::Attacking)
        currentPassiveCastTime += dt;
    currentTargetingDuration -= dt;
    if (currentTargetingDuration <= 0.0f)
    {
        currentTargetingDuration = -1.0f;
        if (state == EntityStateMachine::Targeting)
            SearchTarget();
        else
            SetCurrentStateMachine(EntityStateMachine::Targeting);
    }
}

void YolaEntity::SearchTarget()
{
    if (!m_overrideTargetingInfo)
    {
        AHeroicEntity::SearchTarget();
        return;
    }
    if (IsCasting() || m_currentAttackCastTime >= 0.0f)
        return;
    const TargetingInfo& rule = *m_overrideTargetingInfo;
    auto found = combatManager().FindTarget(*this, PivotPosition(), rule.target, rule.affectedSide,
                                            rule.targetCount, nullptr, nullptr, rule.entityType);
    currentTargetingDuration = m_timeBetweenRetargeting;
    if (found && !found->empty() && found->front().Get() == this)
    {
        found = combatManager().FindTarget(*this, PivotPosition(), TargetingInfo::Target::Closest,
                                           TargetingInfo::AffectedSide::Enemy, 1, nullptr, nullptr,
                                           TargetingInfo::EntityType::Entity);
        currentTargetingDuration = -1.0f;
    }
    if (!found || found->empty() || !found->front())
        return;
    SetTarget(found->front().Get());
    SetCurrentStateMachine(EntityStateMachine::Moving);
}

void YolaEntity::CheckTargetRange()
{
    if (m_currentAttackCastTime > 0.0f)
        return;
    ASensibleEntity* target = GetTarget();
    if (!target)
    {
        SetCurrentStateMachine(EntityStateMachine::Targeting);
        return;
    }
    const auto [from, to] = PivotsTo(*target);
    const float distance = Vec2::Distance(Vec2(from.x, from.y), Vec2(to.x, to.y));
    if (distance > SightRange())
        SearchTarget();
    else if (distance <= Range())
        SetCurrentStateMachine(EntityStateMachine::Attacking);
    else if (currentPassiveCastTime >= 0.5f)
    {
        SetCurrentStateMachine(EntityStateMachine::Moving);
        currentPassiveCastTime = 0.0f;
    }
}

void YolaEntity::CastPassiveAttack()
{
    GainEnergy(static_cast<float>(EnergyGained()));
    StartAttackCast(true);
    presenter().SetAnimatorBool("Passive", true);
    CancelAttackCast();
    ASensibleEntity* target = GetTarget();
    if (!target)
        return;
    if (const SpellInfo* spell = m_passiveInfo ? m_passiveInfo->spellToCast : nullptr)
        ExecuteSpellAOE(*spell, EntityList{Ref<ASensibleEntity>(target)}, this, 0, nullptr);
    presenter().PlayPassiveLink(m_passiveLinkVisual, *target, AttackPeriod(), 0.0f);
}

void YolaEntity::StopAttacking()
{
    AHeroicEntity::StopAttacking();
    presenter().SetAnimatorBool("Passive", false);
}

} // namespace ostrel
