#include "combat/Projectile.h"

#include "combat/CombatPorts.h"

#include "combat/ALivingEntity.h"
#include "combat/TravelPath.h"
#include "engine/core/Engine.h"
#include "framework/AoeCalculationHelper.h"

#include <algorithm>

namespace ostrel
{

namespace
{

Vec3 UnitOrZero(Vec3 v)
{
    const float length = v.Length();
    if (!(length > 1e-5f))
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

void Projectile::Init(Launch launch, const RecursionAreaData* recursion,
                      ACombatManager::SpellHitCallback hitAction)
{
    m_launch = std::move(launch);
    m_travelingInfo = m_launch.area.projectile.travelingInfo;
    m_radius = m_launch.area.areaParameters[1];
    m_hitAction = std::move(hitAction);
    m_alreadyAffected = std::make_shared<EntityList>();
    if (recursion)
    {
        m_overlap = recursion->overlapEffect;
        if (recursion->alreadyAffectedEntities)
            m_alreadyAffected = recursion->alreadyAffectedEntities;
        m_except = recursion->except;
    }
    m_lastTargetPivot = m_launch.targetPos;
    const Vec3 position = GetTransform().GetPosition();
    switch (m_launch.area.projectile.projectileType)
    {
    case ProjectileInfo::ProjectileType::Directional:
        m_originalDistance = 12.0f;
        break;
    case ProjectileInfo::ProjectileType::Targeted:
        m_originalDistance = Vec3::Distance(position, TargetPivot());
        break;
    case ProjectileInfo::ProjectileType::Fixed:
        m_originalDistance = Vec3::Distance(position, m_launch.targetPos);
        break;
    }
    const ProjectileInfo& record = m_launch.area.projectile;
    m_maxCount = record.affect == ProjectileInfo::Affect::FixedNumber ? record.affectedCount : -1;
}

Vec3 Projectile::TargetPivot()
{
    if (AEntity* target = m_launch.target.Get())
        m_lastTargetPivot = ALivingEntity::AnchorPosition(*target, AreaOfEffectInfo::Position::Chest);
    return m_lastTargetPivot;
}

void Projectile::OnFixedStep()
{
    if (m_complete)
        return;
    // The hit action belongs to the caster: without it the flight has nobody to report to.
    if (!m_launch.source)
    {
        DestroyProjectile(false);
        return;
    }
    const float dt = GetEngine().time().deltaTime;
    Transform& transform = GetTransform();
    const float speed = m_launch.speed;
    Vec3 displacement;
    Vec3 targetPivot;
    switch (m_launch.area.projectile.projectileType)
    {
    case ProjectileInfo::ProjectileType::Targeted:
        targetPivot = TargetPivot();
        displacement = TravelPath::Travel(m_travelingInfo, transform, targetPivot, true, speed,
                                          m_originalDistance, m_currentTraveledDistance, dt);
        break;
    case ProjectileInfo::ProjectileType::Fixed:
        displacement = TravelPath::Travel(m_travelingInfo, transform, m_launch.targetPos, false, speed,
                                          m_originalDistance, m_currentTraveledDistance, dt);
        break;
    case ProjectileInfo::ProjectileType::Directional:
        displacement =
            TravelPath::Travel(m_travelingInfo, transform, transform.GetPosition() + m_launch.direction,
                               false, speed, m_originalDistance, m_currentTraveledDistance, dt);
        break;
    }
    transform.SetPosition(transform.GetPosition() + displacement);
    m_currentTraveledDistance += displacement.Length();
    if (m_launch.area.projectile.updateCollision)
    {
        AreaCheckProjectile(displacement);
        if (m_complete)
            return;
        // The hits may have moved anyone: a target's pivot is read again.
        if (m_launch.area.projectile.projectileType == ProjectileInfo::ProjectileType::Targeted)
            targetPivot = TargetPivot();
    }
    CompleteCheck(transform.GetPosition() - displacement, targetPivot);
}

bool Projectile::SetAside(const ASensibleEntity* entity) const
{
    return std::any_of(m_entityChecked.begin(), m_entityChecked.end(),
                       [entity](const Ref<ASensibleEntity>& e) { return e.Get() == entity; });
}

void Projectile::AreaCheckProjectile(Vec3 displacement)
{
    const Vec3 position = GetTransform().GetPosition();
    // The hit action may change the fight's lists: walk a copy of this flight's own.
    const EntityList side = m_launch.targetSide;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        ASensibleEntity* entity = candidate.Get();
        if (!entity || entity->IsDead() || entity == m_except.Get())
        {
            m_entityChecked.push_back(candidate);
            continue;
        }
        if (!m_overlap && std::any_of(m_alreadyAffected->begin(), m_alreadyAffected->end(),
                                      [entity](const Ref<ASensibleEntity>& e) { return e.Get() == entity; }))
            continue;
        const Vec3 pivot = ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
        if (!AoeCalculationHelper::WorldCircleArea(pivot, position, m_radius, 1.0f))
            continue;
        m_entityChecked.push_back(candidate);
        m_hitAction(SpellHitData{m_launch.from, Ref<AEntity>(entity), m_launch.area, m_alreadyAffected,
                                 m_launch.markCount, Vec2(displacement.x, displacement.y)});
        // Entities set aside without a hit count toward the limit too.
        if (m_maxCount > 0 && static_cast<std::int32_t>(m_entityChecked.size()) >= m_maxCount)
        {
            DestroyProjectile(true);
            break;
        }
    }
    auto& remaining = m_launch.targetSide;
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                   [this](const Ref<ASensibleEntity>& e) { return !e || SetAside(e.Get()); }),
                    remaining.end());
}

void Projectile::CompleteCheck(Vec3 previousPosition, Vec3 targetPivot)
{
    const ProjectileInfo::ProjectileType type = m_launch.area.projectile.projectileType;
    if (type != ProjectileInfo::ProjectileType::Targeted)
    {
        // A fixed flight whose steps landed right on its point moves no more, even when the sum
        // of its steps falls a rounding short of its length: it has arrived.
        const bool onItsPoint = type == ProjectileInfo::ProjectileType::Fixed &&
                                Vec3::Distance(GetTransform().GetPosition(), m_launch.targetPos) <= 1e-5f;
        if (m_currentTraveledDistance >= m_originalDistance || onItsPoint)
            FinishInterpolation();
        return;
    }
    const Vec3 position = GetTransform().GetPosition();
    const Vec3 toTarget = targetPivot - position;
    const float squared = toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z;
    if (squared > 3.0f)
        return;
    if (squared <= 0.3f || Vec3::Dot(UnitOrZero(targetPivot - previousPosition), UnitOrZero(toTarget)) < 0.8f)
        FinishInterpolation();
}

void Projectile::FinishInterpolation()
{
    DestroyProjectile(true);
    ALivingEntity* source = m_launch.source.Get();
    if (!source)
        return;
    const bool targeted = m_launch.area.projectile.projectileType == ProjectileInfo::ProjectileType::Targeted;
    if (m_launch.area.projectile.completeInterpolation == ProjectileInfo::CompleteInterpolation::Recursion)
    {
        const Vec3 center = targeted ? TargetPivot() : m_launch.targetPos;
        for (const SpellInfo::Recursion& recursion : m_launch.area.endTravelRecursions)
            source->ExecuteRecursiveSpell(recursion, m_launch.from.Get(),
                                          targeted ? m_launch.target.Get() : nullptr, center,
                                          m_launch.direction, std::make_shared<EntityList>(m_entityChecked));
    }
    if (targeted && !m_launch.area.projectile.updateCollision)
        if (auto* target = dynamic_cast<ASensibleEntity*>(m_launch.target.Get()))
        {
            m_alreadyAffected->emplace_back(target);
            m_hitAction(SpellHitData{m_launch.from, m_launch.target, m_launch.area, m_alreadyAffected,
                                     m_launch.markCount, Vec2(m_launch.direction.x, m_launch.direction.y)});
        }
}

void Projectile::DestroyProjectile(bool keepTrails)
{
    m_complete = true;
    if (!keepTrails)
    {
        GetEngine().Destroy(&GetObject());
        return;
    }
    if (m_launch.visuals)
        m_launch.visuals->KeepTrails(GetObject());
    StartRoutine(DestroyAfterTrails());
}

Routine Projectile::DestroyAfterTrails()
{
    co_await WaitSeconds(0.05f);
    GetEngine().Destroy(&GetObject());
}

} // namespace ostrel
