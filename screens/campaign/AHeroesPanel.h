// What the tab bar asks of the heroes screen: to open it on the panel history. The heroes screen
// fills it; until then the null twin does nothing.
#pragma once

namespace ostrel
{

class AHeroesPanel
{
public:
    virtual ~AHeroesPanel() = default;
    // Opens the hero list, pushing the current panel on the history.
    virtual void Open() = 0;
};

class NullHeroesPanel final : public AHeroesPanel
{
public:
    void Open() override {}
};

} // namespace ostrel
