// The player's consent to be told when the offline earnings are full: accepting switches the
// notifications on in the saved preferences.
#pragma once

#include "framework/AConfirmPopup.h"

namespace ostrel
{

class GameDatas;

class OfflineEarningNotificationPopup : public AConfirmPopup
{
public:
    // The saved preferences; not owned, must outlive the popup. Null: the answer is not kept.
    GameDatas* m_datas = nullptr;

protected:
    // Switches the notifications on, then the base step (onConfirm).
    void OnAcceptButtonPressed() override;
};

} // namespace ostrel
