// What the offer popup asks of the shop: opening it. The shop screen fills it; until then the null
// twin opens nothing.
#pragma once

namespace ostrel
{

class AShopPanel
{
public:
    virtual ~AShopPanel() = default;
    // Opens the shop on top of the history.
    virtual void Open() = 0;
};

class NullShopPanel final : public AShopPanel
{
public:
    void Open() override {}
};

} // namespace ostrel
