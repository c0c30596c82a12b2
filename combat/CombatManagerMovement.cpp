// The combat manager's movement effects: dashes, pushes, jumps and teleports imposed by spells.
#include "combat/ALivingEntity.h"
#include "combat/AreaOfEffectCheck.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"
#include "framework/AoeCalculationHelper.h"

#include <algorithm>
#include <memory>

namespace ostrel
{

void CombatManager::StopMoveEffect(const ALivingEntity& mover)
{
    for (auto move = m_moves.begin(); move != m_moves.end();)
        if (!move->mover || move->mover.Get() == &mover || !move->sequence.IsActive())
        {
            if (move->mover.Get() == &mover)
                move->sequence.Kill(false);
            move = m_moves.erase(move);
        }
        else
            ++move;
}

void CombatManager::EndMoveEffect(ALivingEntity& mover, ALivingEntity& caster)
{
    mover.moveEffectSequence = 0;
    if (&mover != &caster)
        mover.ClearMovementEffect();
    else
        caster.SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
}

void CombatManager::ReceiveMoveEffect(ALivingEntity& mover, ALivingEntity& caster, const Movement& movement,
                                      Vec3 end, float duration, const SpellInfo::AreaOfEffect& area,
                                      AEntity* currentTarget)
{
    const bool interrupted = mover.moveEffectSequence != 0;
    StopMoveEffect(mover);
    Transform& transform = mover.GetTransform();
    // A teleport cut short never reaches its end, where the mover reappears: it reappears now.
    if (interrupted && transform.localScale.x == 0.0f)
        transform.localScale = Vec3{1.0f, 1.0f, 1.0f};
    const Vec3 direction = AreaOfEffectCheck::NormalizedOrZero(end - transform.GetPosition());
    Sequence sequence = GetEngine().tweens().CreateSequence(&transform);
    switch (movement.movementType)
    {
    case Movement::MovementType::Teleportation:
        PlayWorldParticle(movement.teleportationIn, mover.PivotPosition());
        transform.localScale = Vec3{0.0f, 0.0f, 0.0f};
        sequence.Append(TweenPosition(transform, end, duration).SetEase(Ease::Linear));
        break;
    case Movement::MovementType::Jump:
        sequence.Append(JumpPosition(transform, end, 1.0f, 1, duration).SetEase(Ease::OutSine));
        break;
    case Movement::MovementType::Straight:
        sequence.Append(TweenPosition(transform, end, duration).SetEase(Ease::OutSine));
        break;
    }

    const Ref<ALivingEntity> moverRef(&mover);
    const Ref<ALivingEntity> casterRef(&caster);
    const Ref<AEntity> targetRef(currentTarget);
    const bool teleport = movement.movementType == Movement::MovementType::Teleportation;
    auto setAside = std::make_shared<EntityList>();
    auto stopped = std::make_shared<bool>(false);
    auto self = std::make_shared<Tween>();
    if (movement.updateCollision)
    {
        auto toHit = std::make_shared<EntityList>();
        if (movement.affectedSide == Side::Enemy || movement.affectedSide == Side::Ally)
            for (const Ref<ASensibleEntity>& entity : SideList(caster.entitySide(), movement.affectedSide))
                if (entity.Get() != &mover)
                    toHit->push_back(entity);
        sequence.OnUpdate(
            [moverRef, casterRef, toHit, setAside, stopped, self, movement, area, direction, teleport]
            {
                ALivingEntity* moving = moverRef.Get();
                ALivingEntity* source = casterRef.Get();
                if (!moving || !source || *stopped)
                    return;
                const Vec3 pivot = moving->PivotPosition();
                const EntityList candidates = *toHit;
                for (const Ref<ASensibleEntity>& candidate : candidates)
                {
                    ASensibleEntity* entity = candidate.Get();
                    if (!entity || entity->IsDead())
                    {
                        setAside->push_back(candidate);
                        continue;
                    }
                    const Vec3 other =
                        ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
                    if (!AoeCalculationHelper::WorldCircleArea(other, pivot, movement.radius, 1.0f))
                        continue;
                    setAside->push_back(candidate);
                    if (movement.movementSpell)
                        source->ApplyEffects(moving, *entity, movement.movementSpell->aoe.effects2, area,
                                             std::make_shared<EntityList>(), area.isActive, direction, 0);
                    if (movement.stopOnFirstHit)
                    {
                        *stopped = true;
                        break;
                    }
                }
                toHit->erase(std::remove_if(toHit->begin(), toHit->end(),
                                            [&setAside](const Ref<ASensibleEntity>& e)
                                            {
                                                return std::any_of(setAside->begin(), setAside->end(),
                                                                   [&e](const Ref<ASensibleEntity>& s)
                                                                   { return s.Get() == e.Get(); });
                                            }),
                             toHit->end());
                if (*stopped)
                {
                    self->Kill(false);
                    if (teleport)
                        moving->GetTransform().localScale = Vec3{1.0f, 1.0f, 1.0f};
                    EndMoveEffect(*moving, *source);
                }
            });
    }
    sequence.OnComplete(
        [moverRef, casterRef, targetRef, setAside, stopped, movement, direction, teleport]
        {
            ALivingEntity* moving = moverRef.Get();
            if (!moving || *stopped)
                return;
            if (teleport)
            {
                moving->GetTransform().localScale = Vec3{1.0f, 1.0f, 1.0f};
                moving->combatManager().PlayWorldParticle(movement.teleportationOut, moving->PivotPosition());
            }
            ALivingEntity* source = casterRef.Get();
            if (!source)
            {
                // The caster left the fight during the move (a summon taken off the field): the
                // one it moved is let go all the same, and nobody casts the follow-ups.
                moving->moveEffectSequence = 0;
                moving->ClearMovementEffect();
                return;
            }
            EndMoveEffect(*moving, *source);
            for (const SpellInfo::Recursion& recursion : movement.endTravelRecursions)
            {
                if (!recursion.spellInfo)
                    continue;
                const auto* anchorArea = recursion.spellInfo->aoe.aoeInfo;
                const Vec3 center = ALivingEntity::AnchorPosition(
                    *moving, anchorArea ? anchorArea->position : AreaOfEffectInfo::Position::Chest);
                source->ExecuteRecursiveSpell(recursion, moving, targetRef.Get(), center, direction,
                                              std::make_shared<EntityList>(*setAside));
            }
        });
    sequence.LinkTo(mover.handleId());
    *self = sequence;
    mover.moveEffectSequence = ++m_moveSequenceCount;
    m_moves.push_back({moverRef, sequence});
    if (&mover != &caster)
        mover.TakeMovementEffect();
}

} // namespace ostrel
