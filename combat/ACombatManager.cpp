#include "combat/ACombatManager.h"

#include "combat/AHeroicEntity.h"
#include "combat/ALivingEntity.h"
#include "combat/CombatMath.h"
#include "combat/TargetFinder.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace ostrel
{

EntityList& ACombatManager::SideList(CombatSide own, Side side)
{
    return SideList(side == Side::Ally ? own : OtherSide(own));
}

std::optional<EntityList>
ACombatManager::FindTarget(ASensibleEntity& from, Vec3 fromPosition, TargetingInfo::Target rule,
                           TargetingInfo::AffectedSide side, std::int32_t count, ASensibleEntity* except,
                           const EntityList* alreadyAffected, TargetingInfo::EntityType entityType)
{
    TargetFinder::Query query{
        &from,  fromPosition,    rule,       count,
        except, alreadyAffected, entityType, side == TargetingInfo::AffectedSide::SelfExcludingAlly};
    switch (side)
    {
    case TargetingInfo::AffectedSide::Enemy:
        return TargetFinder::Find(query, SideList(from.entitySide(), Side::Enemy), fight().random);
    case TargetingInfo::AffectedSide::Ally:
    case TargetingInfo::AffectedSide::SelfExcludingAlly:
        return TargetFinder::Find(query, SideList(from.entitySide(), Side::Ally), fight().random);
    case TargetingInfo::AffectedSide::Vessel:
        if (auto* hero = dynamic_cast<AHeroicEntity*>(&from))
            return TargetFinder::FindVessel(query, hero->vessels, fight().random);
        return std::nullopt;
    }
    return EntityList{};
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

void ACombatManager::PlayWorldParticle(const std::string&, Vec3) {}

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
