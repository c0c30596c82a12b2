#include "screens/campaign/ConfirmBetaPopup.h"

namespace ostrel
{

void ConfirmBetaPopup::OnAcceptButtonPressed()
{
    AConfirmPopup::OnAcceptButtonPressed();
    Close();
}

void ConfirmBetaPopup::OnDeclineButtonPressed()
{
    AConfirmPopup::OnDeclineButtonPressed();
    Close();
}

} // namespace ostrel
