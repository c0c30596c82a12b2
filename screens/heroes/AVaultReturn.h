// What the hero showcase asks of the vault it was opened from: to go back to its rewards, the
// shown hero's card no longer marked new. The vault fills it; until then the null twin does
// nothing.
#pragma once

#include <string>
#include <vector>

namespace ostrel
{

class AVaultReturn
{
public:
    virtual ~AVaultReturn() = default;
    // `characterIds`: the heroes the showcase ended on, whose reward cards lose their new mark.
    virtual void FromUnlockReturnToRewards(const std::vector<std::string>& characterIds) = 0;
};

class NullVaultReturn final : public AVaultReturn
{
public:
    void FromUnlockReturnToRewards(const std::vector<std::string>&) override {}
};

} // namespace ostrel
