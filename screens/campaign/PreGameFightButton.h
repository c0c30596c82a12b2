// Team set-up's fight button as the combat manager listens to it: the fight is set up once the
// button's fade-in is over.
#pragma once

#include "combat/CombatPorts.h"
#include "screens/campaign/PreGamePanel.h"

namespace ostrel
{

class PreGameFightButton final : public AFightButton
{
public:
    Event<>& onFightBtnClick() override { return PreGamePanel::onFightBtnClick; }
};

} // namespace ostrel
