#include "combat/TargetFinder.h"

#include "combat/ALivingEntity.h"

#include <algorithm>
#include <cstdint>

namespace ostrel
{

namespace
{

// Squared pivot distances in steps of 1/1000: quantising each entity on its own keeps the order
// strict and weak, where truncating the difference of two distances would not be.
std::int64_t DistanceKey(const AEntity* entity, Vec3 from)
{
    if (!entity)
        return INT64_MAX;
    const Vec3 pivot = ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
    const float dx = pivot.x - from.x;
    const float dy = pivot.y - from.y;
    const float squared = dx * dx + dy * dy;
    if (!(squared < 1.0e12f))
        return INT64_MAX;
    return static_cast<std::int64_t>(squared * 1000.0f);
}

template <typename List>
void SortByDistance(List& list, Vec3 from, bool farthest)
{
    std::stable_sort(list.begin(), list.end(),
                     [from, farthest](const auto& a, const auto& b)
                     {
                         const std::int64_t keyA = DistanceKey(a.Get(), from);
                         const std::int64_t keyB = DistanceKey(b.Get(), from);
                         return farthest ? keyB < keyA : keyA < keyB;
                     });
}

bool Usable(const ASensibleEntity& entity)
{
    return !entity.IsDead() && !entity.HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Stasis}) &&
           !entity.IsStealth();
}

} // namespace

bool TargetFinder::CheckEntityType(const ASensibleEntity& entity, TargetingInfo::EntityType type)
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

bool TargetFinder::Eligible(const Query& query, const ASensibleEntity* entity, const EntityList& chosen)
{
    if (!entity || (query.skipCaster && entity == query.from) || Contains(chosen, entity) ||
        entity == query.except)
        return false;
    if (query.alreadyAffected && Contains(*query.alreadyAffected, entity))
        return false;
    return CheckEntityType(*entity, query.entityType) && Usable(*entity);
}

void TargetFinder::AppendCasterFallback(const Query& query, const EntityList& side, EntityList& result)
{
    const bool ownSide =
        !side.empty() && side.front() && side.front()->entitySide() == query.from->entitySide();
    if (ownSide && !Contains(result, query.from) && query.from != query.except)
        result.emplace_back(query.from);
}

std::optional<EntityList> TargetFinder::Find(const Query& query, EntityList& side, Random& random)
{
    switch (query.rule)
    {
    case TargetingInfo::Target::Closest:
    case TargetingInfo::Target::Farthest:
    case TargetingInfo::Target::MoreHp:
    case TargetingInfo::Target::LessHp:
    case TargetingInfo::Target::MoreHpRatio:
    case TargetingInfo::Target::LessHpRatio:
        return FindBestComparison(query, side);
    case TargetingInfo::Target::Random:
        return FindRandom(query, side, random);
    case TargetingInfo::Target::All:
        return FindAll(query, side);
    case TargetingInfo::Target::Dead:
        return FindDead(query, side);
    }
    return std::nullopt;
}

EntityList TargetFinder::FindBestComparison(const Query& query, EntityList& side)
{
    using Compare = bool (*)(const ASensibleEntity&, const ASensibleEntity&);
    Compare compare = nullptr;
    switch (query.rule)
    {
    case TargetingInfo::Target::MoreHp:
        compare = &ASensibleEntity::healthComparer;
        break;
    case TargetingInfo::Target::LessHp:
        compare = &ASensibleEntity::reverseHealthComparer;
        break;
    case TargetingInfo::Target::MoreHpRatio:
        compare = &ASensibleEntity::healthRatioComparer;
        break;
    case TargetingInfo::Target::LessHpRatio:
        compare = &ASensibleEntity::reverseHealthRatioComparer;
        break;
    default:
        break;
    }
    if (compare)
        // Empty references go last, so the order stays strict and weak.
        std::stable_sort(side.begin(), side.end(),
                         [compare](const Ref<ASensibleEntity>& a, const Ref<ASensibleEntity>& b)
                         {
                             if (!a || !b)
                                 return static_cast<bool>(a) && !b;
                             return compare(*a, *b);
                         });
    else
        SortByDistance(side, query.fromPosition, query.rule == TargetingInfo::Target::Farthest);
    EntityList result;
    if (query.count <= 0)
        return result;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        if (static_cast<std::int32_t>(result.size()) >= query.count)
            break;
        if (Eligible(query, candidate.Get(), result))
            result.push_back(candidate);
    }
    if (static_cast<std::int32_t>(result.size()) < query.count)
        AppendCasterFallback(query, side, result);
    return result;
}

EntityList TargetFinder::FindRandom(const Query& query, const EntityList& side, Random& random)
{
    EntityList result;
    for (std::int32_t pass = 0; pass < query.count; ++pass)
    {
        EntityList candidates;
        for (const Ref<ASensibleEntity>& candidate : side)
            if (Eligible(query, candidate.Get(), result))
                candidates.push_back(candidate);
        if (candidates.empty())
        {
            AppendCasterFallback(query, side, result);
            break;
        }
        result.push_back(
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
    }
    return result;
}

EntityList TargetFinder::FindAll(const Query& query, const EntityList& side)
{
    EntityList result;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        const ASensibleEntity* entity = candidate.Get();
        if (entity && !(query.skipCaster && entity == query.from) &&
            CheckEntityType(*entity, query.entityType) && Usable(*entity))
            result.push_back(candidate);
    }
    return result;
}

EntityList TargetFinder::FindDead(const Query& query, const EntityList& side)
{
    EntityList result;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        const ASensibleEntity* entity = candidate.Get();
        if (entity && !(query.skipCaster && entity == query.from) &&
            CheckEntityType(*entity, query.entityType) && entity->IsDead())
            result.push_back(candidate);
    }
    return result;
}

std::optional<EntityList> TargetFinder::FindVessel(const Query& query, std::vector<Ref<AEntity>>& vessels,
                                                   Random& random)
{
    // Vessels destroyed since they were attached are dropped first; nothing may hand them out.
    vessels.erase(std::remove_if(vessels.begin(), vessels.end(), [](const Ref<AEntity>& v) { return !v; }),
                  vessels.end());
    if (vessels.empty())
        return std::nullopt;
    std::vector<Ref<AEntity>> chosen;
    switch (query.rule)
    {
    case TargetingInfo::Target::Closest:
    case TargetingInfo::Target::Farthest:
        SortByDistance(vessels, query.fromPosition, query.rule == TargetingInfo::Target::Farthest);
        for (const Ref<AEntity>& vessel : vessels)
            if (static_cast<std::int32_t>(chosen.size()) < query.count)
                chosen.push_back(vessel);
        break;
    case TargetingInfo::Target::Random:
    {
        std::vector<Ref<AEntity>> left = vessels;
        for (std::int32_t pass = 0; pass < query.count && !left.empty(); ++pass)
        {
            const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(left.size())));
            chosen.push_back(left[pick]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (chosen.empty())
            return std::nullopt;
        break;
    }
    case TargetingInfo::Target::All:
        chosen = vessels;
        break;
    default:
        return std::nullopt;
    }
    EntityList result;
    // A vessel that cannot be hit (a trap) is no target of a spell.
    for (const Ref<AEntity>& vessel : chosen)
        if (auto* sensible = dynamic_cast<ASensibleEntity*>(vessel.Get()))
            result.emplace_back(sensible);
    return result;
}

} // namespace ostrel
