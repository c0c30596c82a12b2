#include "screens/campaign/LoadingPanel.h"

#include "engine/io/Assert.h"
#include "engine/platform/Platform.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/InformationPopup.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ChangelogPopup.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/TutoManager.h"

#include <string>

namespace ostrel
{

void LoadingPanel::OnStarted()
{
    AUIPanel::OnStarted();
    if (m_modalCloseButton)
    {
        m_modalCloseButton->SetInteractable(false);
        m_modalCloseButton->onClick.Add(*this, [this] { Close(); });
    }
    BackendManager::onLoadingProgress.Add(*this, [this](int finished, int started)
                                          { OnLoadingProgress(finished, started); });
    BackendManager::onLoadingFinished.Add(*this, [this](bool success, const std::string& playerID)
                                          { OnBackendInit(success, playerID); });
    if (m_versionText && ApplicationManager::isInitialized())
        m_versionText->SetText("Version " + ApplicationManager::applicationVersion() + "-beta");
    if (CatalogManager* catalog = CatalogManager::Instance())
        catalog->onVersionMissmatch.Add(*this, [this] { OnVersionMissmatch(); });
}

void LoadingPanel::OnLoadingProgress(int finished, int started)
{
    if (m_progressText)
        m_progressText->SetText(std::to_string(finished) + "/" + std::to_string(started));
    if (m_loadingSlider)
        m_loadingSlider->SetFillAmount(
            started > 0 ? static_cast<float>(finished) / static_cast<float>(started) : 0.0f);
}

void LoadingPanel::OnBackendInit(bool success, const std::string& playerID)
{
    // A failed loading reports an empty id: keeping the saved one logs the retry and the next
    // launch into the same account instead of a new one made from the device id.
    if (success && ApplicationManager::isInitialized())
        ApplicationManager::services().SetPlayerID(playerID);
    if (m_modalCloseButton)
        m_modalCloseButton->SetInteractable(true);
    m_initComplete = success && !m_versionMissmatch;
    if (m_progressBar)
        m_progressBar->SetActive(false);
    if (!m_initComplete)
    {
        SetStatus(kConnectionFailedTerm);
        return;
    }
    SetStatus(kTouchToStartTerm);

    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    OSTREL_REQUIRE(profile != nullptr, "the main scene has no account mirror");
    // A loading finished again during play (a check-in that opened a pack, a login after the
    // session expired) asks nothing over the screen the player is on.
    AUIManager* ui = UIManager.Get();
    if (ui && GetObject().activeInHierarchy())
    {
        if (profile->tutoStepIndex == 0)
        {
            auto& popup = ui->OpenPopup<ConfirmBetaPopup>(false);
            popup.onDecline.Add(*this, [this] { OnConfirmBetaPopupDeclined(); });
        }
        else if (profile->currentWorld == 0 && profile->currentLevel == 0)
            ui->OpenPopup<ChangelogPopup>(false);
    }
    profile->UpdateCharacterLists();
}

void LoadingPanel::OnVersionMissmatch()
{
    if (AUIManager* ui = UIManager.Get())
    {
        InformationPopup& popup =
            ui->OpenInformationPopup("VERSION_MISSMACH_TITLE", "VERSION_MISSMACH_MESSAGE");
        popup.onClosed.Add(*this, [this] { OnVersionMissmachPopupClosed(); });
    }
    m_versionMissmatch = true;
}

void LoadingPanel::OnVersionMissmachPopupClosed()
{
    Platform::urlOpener().Open(m_storePageUrl);
}

void LoadingPanel::OnConfirmBetaPopupDeclined()
{
    ApplicationManager::Quit();
}

void LoadingPanel::Close()
{
    if (m_initComplete)
    {
        if (AUIManager* ui = UIManager.Get())
            ui->OpenPanel<CampaignPanel>(true, false);
        if (TutoManager* tutorial = TutoManager::Instance())
            tutorial->Init();
        return;
    }
    Wait();
    // The same way in as the first login: without a backend the loading fails again, as it
    // would without a network, and the screen stays ready for another touch.
    AApplicationServices& services = ApplicationManager::services();
    services.BackendInitialise(services.playerID());
}

void LoadingPanel::OnActivated()
{
    AUIPanel::OnActivated();
    // Shown again for an account reload, the screen must not keep the ready state of the login
    // before it: a touch would enter the hub on the half-cleared account.
    Wait();
}

void LoadingPanel::Wait()
{
    m_initComplete = false;
    if (m_progressBar)
        m_progressBar->SetActive(true);
    SetStatus(kLoadingTerm);
    if (m_modalCloseButton)
        m_modalCloseButton->SetInteractable(false);
}

void LoadingPanel::SetStatus(const char* term)
{
    if (m_loadingTextLocalisation)
        m_loadingTextLocalisation->SetTerm(term);
}

} // namespace ostrel
