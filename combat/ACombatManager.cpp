#include "combat/ACombatManager.h"

#include "combat/AHeroicEntity.h"
#include "combat/ALivingEntity.h"
#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace ostrel
{

namespace
{

CombatSide Other(CombatSide side)
{
    return side == CombatSide::Player ? CombatSide::Enemy : CombatSide::Player;
}

bool Contains(const EntityList& list, const ASensibleEntity* entity)
{
    return std::any_of(list.begin(), list.end(),
                       [entity](const Ref<ASensibleEntity>& e) { return e.Get() == entity; });
}

bool OfType(const ASensibleEntity& entity, TargetingInfo::EntityType type)
{
    switch (type)
    {
    case TargetingInfo::EntityType::Entity:
        return true;
    case TargetingInfo::EntityType::Living:
        return dynamic_cast<const ALivingEntity*>(&entity) != nullptr;
    case TargetingInfo::EntityType::Heroic:
        return entity.IsHeroic();
    }
    return false;
}

// Squared pivot distances are compared in steps of 1/1000; quantising each entity on its own keeps
// the order strict and weak, where truncating the difference of two distances would not be.
std::int64_t DistanceKey(const ASensibleEntity& entity, Vec3 from)
{
    const Vec3 pivot = ALivingEntity::AnchorPosition(entity, AreaOfEffectInfo::Position::Chest);
    const float dx = pivot.x - from.x;
    const float dy = pivot.y - from.y;
    const float squared = dx * dx + dy * dy;
    if (!(squared < 1.0e12f))
        return INT64_MAX;
    return static_cast<std::int64_t>(squared * 1000.0f);
}

} // namespace

EntityList& ACombatManager::SideList(CombatSide own, Side side)
{
    return SideList(side == Side::Ally ? own : Other(own));
}

std::optional<EntityList>
ACombatManager::FindTarget(ASensibleEntity& from, Vec3 fromPosition, TargetingInfo::Target rule,
                           TargetingInfo::AffectedSide side, std::int32_t count, ASensibleEntity* except,
                           const EntityList* alreadyAffected, TargetingInfo::EntityType entityType)
{
    if (rule != TargetingInfo::Target::Closest || side == TargetingInfo::AffectedSide::Vessel)
        return std::nullopt;
    const bool skipCaster = side == TargetingInfo::AffectedSide::SelfExcludingAlly;
    EntityList& list =
        SideList(from.entitySide(), side == TargetingInfo::AffectedSide::Enemy ? Side::Enemy : Side::Ally);
    std::stable_sort(list.begin(), list.end(),
                     [fromPosition](const Ref<ASensibleEntity>& a, const Ref<ASensibleEntity>& b)
                     {
                         const std::int64_t keyA = a ? DistanceKey(*a, fromPosition) : INT64_MAX;
                         const std::int64_t keyB = b ? DistanceKey(*b, fromPosition) : INT64_MAX;
                         return keyA < keyB;
                     });
    EntityList result;
    if (count <= 0)
        return result;
    for (const Ref<ASensibleEntity>& candidate : list)
    {
        if (static_cast<std::int32_t>(result.size()) >= count)
            break;
        ASensibleEntity* entity = candidate.Get();
        if (!entity || (skipCaster && entity == &from) || Contains(result, entity) || entity == except)
            continue;
        if (alreadyAffected && Contains(*alreadyAffected, entity))
            continue;
        if (!OfType(*entity, entityType) || entity->IsDead() || entity->IsStealth() ||
            entity->HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Stasis}))
            continue;
        result.emplace_back(entity);
    }
    const bool ownSide = !list.empty() && list.front() && list.front()->entitySide() == from.entitySide();
    if (static_cast<std::int32_t>(result.size()) < count && ownSide && !Contains(result, &from) &&
        &from != except)
        result.emplace_back(&from);
    return result;
}

void ACombatManager::CheckEntityAffectedByArea(Vec3, AEntity*, ALivingEntity& caster, AEntity*,
                                               const SpellInfo::AreaOfEffect&, Vec3, std::int32_t,
                                               const SpellHitCallback&, const RecursionAreaData*)
{
    Log::Warning("Combat: \"" + caster.GetObject().name() +
                 "\" cast an area spell, which this fight cannot resolve");
}

std::int32_t ACombatManager::GetDeadCount(CombatSide own, Side side)
{
    const EntityList& list = SideList(own, side);
    return static_cast<std::int32_t>(std::count_if(
        list.begin(), list.end(),
        [](const Ref<ASensibleEntity>& entity)
        { return entity && entity->IsDead() && dynamic_cast<const ALivingEntity*>(entity.Get()); }));
}

void ACombatManager::ReceiveMoveEffect(ALivingEntity&, ALivingEntity&, const Movement&, Vec3, float,
                                       const SpellInfo::AreaOfEffect&, AEntity*)
{
}

void ACombatManager::EntityInvocation(const InvocationInfo&, ALivingEntity&, ASensibleEntity*, Vec3, float) {}

void ACombatManager::InstantiateSpellVisual(const VisualEffectInfo&, Vec3, Vec3, AEntity*, float,
                                            std::int32_t, AEntity*)
{
}

bool ACombatManager::SpellFeedback(AHeroicEntity&, float)
{
    GetEngine().time().timeScale = 0.0f;
    return true;
}

void ACombatManager::StopSpellFeedback(AHeroicEntity&)
{
    GetEngine().time().timeScale = 1.0f;
}

bool ACombatManager::InsideBorder(Vec3 position) const
{
    return position.x >= borderMin.x && position.x <= borderMax.x && position.y >= borderMin.y &&
           position.y <= borderMax.y;
}

} // namespace ostrel
