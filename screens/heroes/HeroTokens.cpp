/*
 * Turns the hero item's uses into spare tokens: 5 uses give 4, while 1, 0 or no item give 0.
 */
#include "screens/heroes/HeroTokens.h"

#include "progression/PlayerProfileManager.h"

#include <algorithm>

namespace ostrel
{

int HeroTokens::Count(const PlayerProfileManager& profile, std::string_view heroId)
{
    const PlayerItem* token = profile.GetItemByName("Characters", "Character", heroId);
    return token ? std::max(token->uses - 1, 0) : 0;
}

} // namespace ostrel
