// The main scene's manager and UI manager: the first panel, the daily check-in when the UTC day
// changes, and the ad showings that stop game time and sound while an ad plays.
#pragma once

#include "framework/ASceneManager.h"
#include "framework/ApplicationManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

namespace ostrel
{

class MainSceneManager;

class MainSceneUIManager : public AUIManager
{
public:
    // Authored: the leave-game confirmation popup; without one, leaving the root panel quits.
    std::optional<std::type_index> m_leaveGamePopupType;

    MainSceneManager* mainSceneManager() const;

protected:
    void OnLeaveRootPanel() override;
};

class MainSceneManager : public ASceneManager
{
public:
    using AdEvent = AApplicationServices::AdEvent;

    // Authored: the campaign hub and the loading panel (registered with the UI manager), and the
    // tutorial's start, called when the hub opens at once.
    std::optional<std::type_index> m_campaignPanelType;
    std::optional<std::type_index> m_loadingPanelType;
    std::function<void()> m_initTutorial;

    // UTC seconds of the last day check.
    std::uint32_t lastDayCheckDate = 0;
    // The time scale saved while an ad shows.
    float savedTimeScale = 1.0f;

    // Raised after a successful check-in on a new UTC day.
    static inline Event<> onDayChanged;
    // Raised when a watched video was counted for the quests (success or not): quests redraw.
    static inline Event<> onQuestsChanged;

    MainSceneUIManager* UI() const override;

    // Shows an interstitial when one is eligible; nothing otherwise.
    void ShowInterstitial();
    // False, doing nothing, when no rewarded video can be watched; else shows one at the named
    // placement and returns true. `adEvent` receives every event of the showing.
    bool ShowRewardedVideo(std::function<void(AdEvent)> adEvent, const std::string& location);
    void CloseActivePopup(bool force);
    // Quits the application.
    void OnQuit() override;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

private:
    void StopTimeForAd();
    void RestoreTimeAfterAd();
    void OpenBusy(const char* message);
    void CloseBusy();
};

} // namespace ostrel
