// What the tab bar asks of the shop screen: to open it on the panel history. The shop's screen
// fills it; until then the null twin does nothing.
#pragma once

namespace ostrel
{

class AShopPanel
{
public:
    virtual ~AShopPanel() = default;
    // Opens the shop, pushing the current panel on the history.
    virtual void Open() = 0;
};

class NullShopPanel final : public AShopPanel
{
public:
    void Open() override {}
};

} // namespace ostrel
