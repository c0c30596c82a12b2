// The question back on the hub asks before the game quits: accept quits, decline (or a close)
// stays in the game.
#pragma once

#include "framework/AConfirmPopup.h"

namespace ostrel
{

class LeaveGamePopup : public AConfirmPopup
{
protected:
    // Quits the application.
    void OnAcceptButtonPressed() override;
    // The base step, then the popup closes.
    void OnDeclineButtonPressed() override;
};

} // namespace ostrel
