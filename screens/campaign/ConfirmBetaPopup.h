// The first-run popup of a new account: accept to play the beta, decline (or close) to quit.
#pragma once

#include "framework/AConfirmPopup.h"

namespace ostrel
{

class ConfirmBetaPopup : public AConfirmPopup
{
protected:
    // The base step (onConfirm / onDecline), then the popup closes.
    void OnAcceptButtonPressed() override;
    void OnDeclineButtonPressed() override;
};

} // namespace ostrel
