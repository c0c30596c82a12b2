// What team set-up asks of the fight panel: showing it over the battlefield once the fight was
// set up. The fight panel fills it; until then the null twin shows nothing and the fight plays
// under the faded-out screen.
#pragma once

namespace ostrel
{

class AGamePanel
{
public:
    virtual ~AGamePanel() = default;
    // Opens the fight panel on top of the history (not additive) and starts its display.
    virtual void OpenAndInit() = 0;
};

class NullGamePanel final : public AGamePanel
{
public:
    void OpenAndInit() override {}
};

} // namespace ostrel
