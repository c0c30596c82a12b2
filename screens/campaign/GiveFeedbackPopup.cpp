#include "screens/campaign/GiveFeedbackPopup.h"

namespace ostrel
{

void GiveFeedbackPopup::OnAcceptButtonPressed()
{
    AConfirmPopup::OnAcceptButtonPressed();
    Close();
}

void GiveFeedbackPopup::OnDeclineButtonPressed()
{
    AConfirmPopup::OnDeclineButtonPressed();
    Close();
}

} // namespace ostrel
