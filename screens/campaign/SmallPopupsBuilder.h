// Builds the main scene's small questions over the theme: leaving the game, giving feedback
// after a win, and the offline-earnings notifications' consent.
#pragma once

namespace ostrel
{

class GameDatas;
class GiveFeedbackPopup;
class LeaveGamePopup;
class OfflineEarningNotificationPopup;
class Object;

struct SmallPopupsBuilder
{
    struct Built
    {
        LeaveGamePopup& leaveGame;
        GiveFeedbackPopup& giveFeedback;
        OfflineEarningNotificationPopup& offlineEarningNotification;
    };
    // Builds them under the UI manager's canvas node `canvas`; the saved data must outlive them.
    static Built Build(Object& canvas, GameDatas& datas);
};

} // namespace ostrel
