// What the tab bar asks of the vault screen: to open and fill it, and how long each free reward
// pack still takes. The vault's screen fills it; until then the null twin opens nothing and its
// packs are never due.
#pragma once

#include <limits>

namespace ostrel
{

class AVaultPanel
{
public:
    // The vault's free reward packs, by what they hold.
    enum class PackType
    {
        Characters,
        Items,
    };

    virtual ~AVaultPanel() = default;
    // Opens the vault, pushing the current panel on the history.
    virtual void Open() = 0;
    // Rebuilds the vault's sections from the account.
    virtual void Init() = 0;
    // Seconds until the free pack of `type` may be opened; 0 or less when it is due.
    virtual double GetPackRemainingTime(PackType type) const = 0;
};

class NullVaultPanel final : public AVaultPanel
{
public:
    void Open() override {}
    void Init() override {}
    double GetPackRemainingTime(PackType) const override { return std::numeric_limits<double>::infinity(); }
};

} // namespace ostrel
