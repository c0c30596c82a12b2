// What the hero screens ask of the money top bar: to show or hide it, and which balances it
// shows ("SC", "HC", "HE"), in order. The hub's bar fills it; until then the null twin does
// nothing.
#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace ostrel
{

class AMoneyTopBar
{
public:
    virtual ~AMoneyTopBar() = default;
    virtual void SetVisible(bool visible) = 0;
    // The currency codes shown, left to right.
    virtual void Init(const std::vector<std::string>& currencies) = 0;
};

class NullMoneyTopBar final : public AMoneyTopBar
{
public:
    void SetVisible(bool) override {}
    void Init(const std::vector<std::string>&) override {}
};

// `bar`, or the null twin when it is empty.
inline AMoneyTopBar& MoneyTopBarOrNull(const Ref<AMoneyTopBar>& bar)
{
    static NullMoneyTopBar none;
    return bar ? *bar : none;
}

} // namespace ostrel
