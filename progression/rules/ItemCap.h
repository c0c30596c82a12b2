// The inventory's limit on item packs: an item pack opens only while the player holds fewer than
// 950 items, counting every item instance outside the hero catalog (equipment, containers of the
// item catalog, store items). The vault's buttons and the backend stand-in both ask it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ostrel
{

struct ItemCap
{
    static constexpr std::int64_t kMaxHeldItems = 950;

    // Whether an instance of catalog `catalogVersion` counts towards the limit: hero tokens and
    // hero packs ("Characters") do not.
    static constexpr bool CountsTowardsCap(std::string_view catalogVersion)
    {
        return catalogVersion != "Characters";
    }
    // Whether an item pack may open while `heldItems` counted instances are held.
    static constexpr bool MayOpenItemPack(std::int64_t heldItems) { return heldItems < kMaxHeldItems; }
};

} // namespace ostrel
