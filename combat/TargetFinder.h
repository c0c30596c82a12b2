// The fight's target search: which entities of a side a targeting rule picks, and in what
// order. The distance and health rules re-order the searched list in place, and that order
// lasts (later searches and the hero cards read it).
#pragma once

#include "combat/AEntity.h"
#include "combat/EffectRecords.h"
#include "combat/SpellInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <optional>

namespace ostrel
{

class ASensibleEntity;

class TargetFinder
{
public:
    struct Query
    {
        ASensibleEntity* from = nullptr;
        Vec3 fromPosition;
        TargetingInfo::Target rule = TargetingInfo::Target::Closest;
        std::int32_t count = 1;
        ASensibleEntity* except = nullptr;
        const EntityList* alreadyAffected = nullptr;
        TargetingInfo::EntityType entityType = TargetingInfo::EntityType::Entity;
        // True when the caster itself is passed over (SelfExcludingAlly).
        bool skipCaster = false;
    };

    static bool CheckEntityType(const ASensibleEntity& entity, TargetingInfo::EntityType type);

    // The search of `side` (sorted in place by the distance and health rules); none for a rule no
    // search serves. `random` serves the Random rule.
    static std::optional<EntityList> Find(const Query& query, EntityList& side, Random& random);

    // The search among a hero's vessels (sorted in place by the distance rules); none without
    // vessels, for the other rules, or when a Random search chose nobody.
    static std::optional<EntityList> FindVessel(const Query& query, std::vector<Ref<AEntity>>& vessels,
                                                Random& random);

private:
    static bool Eligible(const Query& query, const ASensibleEntity* entity, const EntityList& chosen);
    static void AppendCasterFallback(const Query& query, const EntityList& side, EntityList& result);
    static EntityList FindBestComparison(const Query& query, EntityList& side);
    static EntityList FindRandom(const Query& query, const EntityList& side, Random& random);
    static EntityList FindAll(const Query& query, const EntityList& side);
    static EntityList FindDead(const Query& query, const EntityList& side);
};

} // namespace ostrel
