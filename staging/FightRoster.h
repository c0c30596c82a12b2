// The fight's view of the account's heroes: the levels, ascensions and worn items the account
// mirror holds when a fight is set up.
#pragma once

#include "combat/CombatPorts.h"

namespace ostrel
{

class FightRoster final : public AFightRoster
{
public:
    // Reads the PlayerProfileManager registered at the time of each call; without one the
    // account owns no hero. A mirrored level below 1 fights as 1 and a negative ascension as 0.
    std::optional<HeroRecord> GetCharacterData(std::string_view heroId) const override;
    // The sum of the six worn items; nothing worn (or an unknown hero) sums to no stats.
    CatalogItem GetCompiledItemForCharacter(std::string_view heroId) const override;
};

} // namespace ostrel
