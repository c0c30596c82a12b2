// What the hero screens ask of the main scene's top bars (money, player info and the tab bar):
// showing or hiding the three together, and marking the tab of the screen being returned to. The
// hub's bars fill it; until then the null twin does nothing.
#pragma once

namespace ostrel
{

class ATopBars
{
public:
    // The tab bar's tabs, in its order.
    enum class TabType
    {
        Shop = 0,
        Heroes = 1,
        Campaign = 2,
        Vault = 3,
        Events = 4,
        None = 5,
    };

    virtual ~ATopBars() = default;
    // The money, player-info and tab bars together.
    virtual void SetVisible(bool visible) = 0;
    // Marks `tab` as the open one (its button stops taking taps).
    virtual void SetTab(TabType tab) = 0;
};

class NullTopBars final : public ATopBars
{
public:
    void SetVisible(bool) override {}
    void SetTab(TabType) override {}
};

} // namespace ostrel
