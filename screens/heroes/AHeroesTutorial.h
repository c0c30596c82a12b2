// What the hero collection asks of the tutorial: which step the player has reached, since a hero
// not owned opens its showcase only past the second step. The tutorial fills it; until then the
// null twin reads the step the account saved.
#pragma once

#include "progression/PlayerProfileManager.h"

namespace ostrel
{

class AHeroesTutorial
{
public:
    virtual ~AHeroesTutorial() = default;
    // 0 for the first step.
    virtual int tutoStepIndex() const = 0;
};

class NullHeroesTutorial final : public AHeroesTutorial
{
public:
    // 0 without an account mirror.
    int tutoStepIndex() const override
    {
        const PlayerProfileManager* profile = PlayerProfileManager::Instance();
        return profile ? profile->tutoStepIndex : 0;
    }
};

} // namespace ostrel
