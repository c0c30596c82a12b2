// The offer, after a won level, to tell the makers what the player thinks: the one who opens it
// listens to its answers; either answer closes it.
#pragma once

#include "framework/AConfirmPopup.h"

namespace ostrel
{

class GiveFeedbackPopup : public AConfirmPopup
{
protected:
    // The base step (onConfirm / onDecline), then the popup closes.
    void OnAcceptButtonPressed() override;
    void OnDeclineButtonPressed() override;
};

} // namespace ostrel
