#include "screens/campaign/LeaveGamePopup.h"

#include "framework/ApplicationManager.h"

namespace ostrel
{

void LeaveGamePopup::OnAcceptButtonPressed()
{
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

void LeaveGamePopup::OnDeclineButtonPressed()
{
    AConfirmPopup::OnDeclineButtonPressed();
    Close();
}

} // namespace ostrel
