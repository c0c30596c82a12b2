/*
 * Switches the preference on and saves it before the base step, so it is already set when
 * onConfirm runs.
 */
#include "screens/campaign/OfflineEarningNotificationPopup.h"

#include "framework/ApplicationManager.h"
#include "progression/GameDatas.h"

namespace ostrel
{

void OfflineEarningNotificationPopup::OnAcceptButtonPressed()
{
    if (m_datas != nullptr)
    {
        m_datas->SetEnableOENotifications(true);
        ApplicationManager::SaveGameDatas();
    }
    AConfirmPopup::OnAcceptButtonPressed();
}

} // namespace ostrel
