#include "framework/MainSceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "framework/RateMeAlertAdapter.h"
#include "framework/SoundManager.h"

#include <memory>

namespace ostrel
{

namespace
{

constexpr int kWatchVideoQuest = 2;

} // namespace

MainSceneManager* MainSceneUIManager::mainSceneManager() const
{
    return dynamic_cast<MainSceneManager*>(sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel()
{
    if (m_leaveGamePopupType)
        OpenPopup(*m_leaveGamePopupType, false);
    else
        AUIManager::OnLeaveRootPanel();
}

MainSceneUIManager* MainSceneManager::UI() const
{
    return dynamic_cast<MainSceneUIManager*>(m_UIManager.Get());
}

void MainSceneManager::OnCreated()
{
    ASceneManager::OnCreated();
    if (ApplicationManager::isInitialized())
        lastDayCheckDate = ApplicationManager::utcTime();
}

void MainSceneManager::OnStarted()
{
    ASceneManager::OnStarted();
    if (AUIManager* ui = m_UIManager.Get(); ui && ApplicationManager::isInitialized())
    {
        if (ApplicationManager::services().backendInitialised() && m_campaignPanelType)
        {
            ui->OpenPanel(*m_campaignPanelType, true, false);
            if (m_initTutorial)
                m_initTutorial();
        }
        else if (m_loadingPanelType)
            ui->OpenPanel(*m_loadingPanelType, true, false);
    }
    RateMeAlertAdapter::HandOver(GetEngine());
    SetSceneReady();
}

void MainSceneManager::OnFrame()
{
    ASceneManager::OnFrame();
    if (!ApplicationManager::isInitialized())
        return;
    const std::uint32_t today = ApplicationManager::utcTime();
    const UtcDate last = UtcDate::FromSeconds(lastDayCheckDate);
    const UtcDate now = UtcDate::FromSeconds(today);
    if (last.dayOfYear < now.dayOfYear || last.year < now.year)
    {
        OpenBusy("Connecting");
        Ref<MainSceneManager> self(this);
        ApplicationManager::services().CheckIn(
            [self](bool success)
            {
                if (!self)
                    return;
                self->CloseBusy();
                if (success)
                    onDayChanged.Invoke();
            });
    }
    lastDayCheckDate = today;
}

void MainSceneManager::ShowInterstitial()
{
    if (!ApplicationManager::canWatchInterstitial())
        return;
    StopTimeForAd();
    OpenBusy("Loading ad");
    Ref<MainSceneManager> self(this);
    auto restored = std::make_shared<bool>(false);
    ApplicationManager::services().ShowInterstitial(
        [self, restored](AdEvent)
        {
            if (!self || *restored)
                return;
            *restored = true;
            self->RestoreTimeAfterAd();
            self->CloseBusy();
        });
}

bool MainSceneManager::ShowRewardedVideo(std::function<void(AdEvent)> adEvent, const std::string& location)
{
    if (!ApplicationManager::canWatchRewardedVideo())
        return false;
    OpenBusy("Loading ad");
    StopTimeForAd();
    Ref<MainSceneManager> self(this);
    // A showing reports several events (rewarded, then closed). Time, sound and the ad's busy
    // indicator come back at the first one only: a later one must not undo a time scale set in
    // the meantime (a revive's double speed) nor close a busy indicator opened for a request.
    auto restored = std::make_shared<bool>(false);
    ApplicationManager::services().ShowRewardedVideo(
        location,
        [self, restored, adEvent = std::move(adEvent)](AdEvent event)
        {
            if (!self)
                return;
            if (!*restored)
            {
                *restored = true;
                self->RestoreTimeAfterAd();
                self->CloseBusy();
            }
            if (event == AdEvent::Rewarded)
            {
                self->OpenBusy("Connecting");
                ApplicationManager::services().IncreaseQuestCounter(kWatchVideoQuest,
                                                                    [self](bool)
                                                                    {
                                                                        if (!self)
                                                                            return;
                                                                        self->CloseBusy();
                                                                        onQuestsChanged.Invoke();
                                                                    });
            }
            if (adEvent)
                adEvent(event);
        });
    return true;
}

void MainSceneManager::CloseActivePopup(bool force)
{
    if (AUIManager* ui = m_UIManager.Get())
        ui->CloseActivePopup(force);
}

void MainSceneManager::OnQuit()
{
    ApplicationManager::Quit();
}

void MainSceneManager::StopTimeForAd()
{
    Time& time = GetEngine().time();
    savedTimeScale = time.timeScale;
    time.timeScale = 0.0f;
    SoundManager::Instance()->MuteAllSounds(true);
}

void MainSceneManager::RestoreTimeAfterAd()
{
    SoundManager::Instance()->MuteAllSounds(false);
    GetEngine().time().timeScale = savedTimeScale;
}

void MainSceneManager::OpenBusy(const char* message)
{
    if (AUIManager* ui = m_UIManager.Get())
        ui->OpenProcessingPopup(message);
}

void MainSceneManager::CloseBusy()
{
    if (AUIManager* ui = m_UIManager.Get())
        ui->CloseProcessingPopup();
}

} // namespace ostrel
