// What the campaign hub asks of the inventory popup: opening it. The equipment screen fills it;
// until then the null twin opens nothing.
#pragma once

namespace ostrel
{

class AInventoryPopup
{
public:
    virtual ~AInventoryPopup() = default;
    // Opens the popup at once (not queued).
    virtual void Open() = 0;
};

class NullInventoryPopup final : public AInventoryPopup
{
public:
    void Open() override {}
};

} // namespace ostrel
