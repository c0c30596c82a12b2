// What the win panel reaches of screens built elsewhere: the new-hero showcase and the feedback
// popup. Those screens fill them; until then the null twins do nothing.
#pragma once

#include <string>

namespace ostrel
{

class AHeroShowcase
{
public:
    virtual ~AHeroShowcase() = default;
    // Shows a hero the player was just granted; back from it returns to the hub.
    virtual void ShowNewHero(const std::string& heroId) = 0;
};

class NullHeroShowcase final : public AHeroShowcase
{
public:
    void ShowNewHero(const std::string&) override {}
};

class AGiveFeedbackPopup
{
public:
    virtual ~AGiveFeedbackPopup() = default;
    // Asks the player for feedback over the current screen.
    virtual void Open() = 0;
};

class NullGiveFeedbackPopup final : public AGiveFeedbackPopup
{
public:
    void Open() override {}
};

} // namespace ostrel
