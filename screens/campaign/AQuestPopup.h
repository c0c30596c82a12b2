// What the campaign hub asks of the quest popup: whether a reward waits (the quest button's badge)
// and opening it with a call for its closing. The quest screen fills it; until then the null twin
// has nothing to collect and opens nothing.
#pragma once

#include <functional>

namespace ostrel
{

class AQuestPopup
{
public:
    virtual ~AQuestPopup() = default;
    virtual bool HaveSomethingToCollect() const = 0;
    // Opens the popup at once (not queued); `onClosed` runs once, when it next closes.
    virtual void Open(std::function<void()> onClosed) = 0;
};

class NullQuestPopup final : public AQuestPopup
{
public:
    bool HaveSomethingToCollect() const override { return false; }
    void Open(std::function<void()>) override {}
};

} // namespace ostrel
