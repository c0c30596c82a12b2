// A hero's tokens towards its next ascension as the hero screens count them: the uses of the
// account's token item for the hero minus the one that marks it owned. The mirror drops a token
// item whose uses ran out, so a missing item counts as no tokens.
#pragma once

#include <string_view>

namespace ostrel
{

class PlayerProfileManager;

struct HeroTokens
{
    // 0 or more.
    static int Count(const PlayerProfileManager& profile, std::string_view heroId);
};

} // namespace ostrel
