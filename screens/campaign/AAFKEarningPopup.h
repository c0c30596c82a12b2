// What the campaign hub asks of the offline-earnings popup: whether there is something to collect
// (the chest's picture follows it) and opening it. The offline-earnings screen fills it; until then
// the null twin has nothing to collect and opens nothing.
#pragma once

namespace ostrel
{

class AAFKEarningPopup
{
public:
    virtual ~AAFKEarningPopup() = default;
    virtual bool HaveSomethingToCollect() const = 0;
    // Opens the popup at once (not queued).
    virtual void Open() = 0;
};

class NullAFKEarningPopup final : public AAFKEarningPopup
{
public:
    bool HaveSomethingToCollect() const override { return false; }
    void Open() override {}
};

} // namespace ostrel
