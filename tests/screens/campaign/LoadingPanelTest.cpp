/*
 * Drives the loading panel without a real backend, in a small scene built by hand from the panel,
 * the hub and the popups around them. The tests stand in for the backend by invoking its progress
 * and finished events themselves, then read the panel's texts, button and popups. Profile fields
 * set before the finished event decide which popup opens. Open has to come first, since it puts
 * the panel on screen and steps the engine once.
 */
#include "screens/campaign/LoadingPanel.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/InformationPopup.h"
#include "framework/InformationPopupBuilder.h"
#include "framework/MainSceneManager.h"
#include "framework/ProcessingPopup.h"
#include "framework/ProcessingPopupBuilder.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/CampaignPanelBuilder.h"
#include "screens/campaign/ChangelogPopup.h"
#include "screens/campaign/ChangelogPopupBuilder.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/ConfirmBetaPopupBuilder.h"
#include "screens/campaign/LoadingPanelBuilder.h"
#include "tests/framework/FakeApplicationServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel
{
namespace
{

// Keeps the requests the backend client sends and never answers them.
class SilentTransport final : public ABackendTransport
{
public:
    // The completion is dropped, so no request gets an answer and the loading moves on only when a
    // test invokes an event.
    void Send(BackendRequest request, Completion) override { sent.push_back(request); }
    void Update(std::uint64_t) override {}
    std::size_t PendingCount() const override { return sent.size(); }

    std::vector<BackendRequest> sent;
};

class LoadingPanelTest : public ::testing::Test
{
protected:
    LoadingPanelTest()
    {
        // These statics outlive a single test, so they are cleared before anything is built on
        // them and again in the destructor.
        ApplicationManager::ResetStatics();
        BackendManager::Reset();
        BackendManager::SetTransport(&transport);
        fake.version = "1.4";
        Engine::BuildScope build(engine);
        auto* root = engine.CreateObject("ApplicationManager")->AddComponent<ApplicationManager>();
        root->m_services = &fake;
        fake.debugFight = true;
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();

        Object& ui = UiFactory::CreateCanvas(engine, "UI").GetObject();
        uiManager = ui.AddComponent<MainSceneUIManager>();
        panel = &LoadingPanelBuilder::Build(ui);
        button = panel->m_modalCloseButton.Get();
        // The tests call OnClick directly without letting time pass, so the wait between clicks is
        // taken out.
        button->delayBeforeClickingAgain = 0.0f;
        status = panel->m_loadingTextLocalisation.Get();
        panel->m_storePageUrl = "https://example.invalid/store";
        campaign = &CampaignPanelBuilder::Build(ui, assets).panel;
        // The hub panel is registered next to the loading panel because the touch after a finished
        // loading has to find it.
        uiManager->m_panels = {panel, campaign};
        beta = &ConfirmBetaPopupBuilder::Build(ui);
        changelog = &ChangelogPopupBuilder::Build(ui);
        information = &InformationPopupBuilder::Build(ui);
        uiManager->m_popups = {beta, changelog, information};
        uiManager->m_informationPopup = information;
        uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(ui);
    }

    ~LoadingPanelTest() override
    {
        // Members are destroyed in reverse order, so the fake services and the transport go before
        // the engine. The engine therefore quits here, while both are still alive, and the static
        // pointer to the transport is cleared before the transport is gone.
        engine.Quit();
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        ApplicationManager::ResetStatics();
    }

    // The main scene's first panel, started.
    void Open()
    {
        uiManager->OpenPanel<LoadingPanel>();
        engine.Step();
    }

    static bool Shown(const Component* component) { return component->GetObject().activeSelf(); }
    bool BarShown() const { return panel->m_progressBar->activeSelf(); }

    // Declared before the engine, and so destroyed after it, because the hub panel is built with
    // these assets.
    GameAssets assets;
    Engine engine;
    SilentTransport transport;
    testing::FakeApplicationServices fake;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    MainSceneUIManager* uiManager = nullptr;
    LoadingPanel* panel = nullptr;
    PushButton* button = nullptr;
    LocalizedText* status = nullptr;
    CampaignPanel* campaign = nullptr;
    ConfirmBetaPopup* beta = nullptr;
    ChangelogPopup* changelog = nullptr;
    InformationPopup* information = nullptr;
};

TEST_F(LoadingPanelTest, ShowsTheProgressAndTheVersionAndTakesNoTouchWhileLoading)
{
    Open();
    EXPECT_EQ(panel->m_versionText->text(), "Version 1.4-beta");
    EXPECT_FALSE(button->isInteractable());

    // A total of zero must give an empty bar, not a division by zero. The second call gives 3 / 4
    // = 0.75.
    BackendManager::onLoadingProgress.Invoke(0, 0);
    EXPECT_EQ(panel->m_progressText->text(), "0/0");
    EXPECT_EQ(panel->m_loadingSlider->fillAmount(), 0.0f);
    BackendManager::onLoadingProgress.Invoke(3, 4);
    EXPECT_EQ(panel->m_progressText->text(), "3/4");
    EXPECT_FLOAT_EQ(panel->m_loadingSlider->fillAmount(), 0.75f);
}

TEST_F(LoadingPanelTest, ANewAccountGetsTheBetaPopupAndTheTouchOpensTheHub)
{
    Open();
    // Starts without a saved id, so the id found afterwards can only come from the finished event.
    fake.id = "";
    // Phase 0 marks the new account: it gets the beta popup and not the changelog.
    profile->tutoStepIndex = 0;
    BackendManager::onLoadingFinished.Invoke(true, "new-account");
    EXPECT_EQ(fake.id, "new-account");
    EXPECT_TRUE(button->isInteractable());
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(status->term(), LoadingPanel::kTouchToStartTerm);
    EXPECT_TRUE(Shown(beta));
    EXPECT_FALSE(Shown(changelog));

    beta->m_acceptButton = nullptr;
    beta->Close();
    EXPECT_TRUE(engine.quitRequested()) << "closing the beta popup without a choice declines it";

    // The quit above is only requested, so the panel still works and its button can be tried in
    // the same test.
    button->OnClick();
    EXPECT_EQ(uiManager->currentPanel(), campaign);
}

TEST_F(LoadingPanelTest, ChangelogShowsOnlyPastTheFirstPhaseBeforeTheFirstWin)
{
    struct Case
    {
        int tutoStep;
        int world;
        int level;
        bool changelog;
    };
    // The changelog needs a phase past 0 and no level won. Phase 1 at world 0, level 0 shows it.
    // Level 1 of the first world rules it out, and so does level 0 of the second world, which
    // shows that the level alone does not decide.
    for (const Case c : {Case{1, 0, 0, true}, Case{3, 0, 1, false}, Case{3, 1, 0, false}})
    {
        profile->tutoStepIndex = c.tutoStep;
        profile->currentWorld = c.world;
        profile->currentLevel = c.level;
        // The panel stays open from one case to the next, so it is opened only when it is not on
        // screen.
        if (!Shown(panel))
            Open();
        BackendManager::onLoadingFinished.Invoke(true, "player");
        EXPECT_EQ(Shown(changelog), c.changelog) << c.tutoStep << " " << c.world << " " << c.level;
        EXPECT_FALSE(Shown(beta));
        // Without this the changelog of the first case would still be open and make the next case
        // fail.
        uiManager->CloseActivePopup(true);
    }
}

// A loading that finishes again during play (a check-in that opens a pack, a login after the
// session expired) finishes behind the screen the player is on: the loading's popups stay shut.
TEST_F(LoadingPanelTest, ALoadingFinishedAgainOverTheHubOpensNoLoadingPopup)
{
    Open();
    profile->tutoStepIndex = 0;
    BackendManager::onLoadingFinished.Invoke(true, "new-account");
    ASSERT_TRUE(Shown(beta));
    // The popup is shut before the hub opens, so a beta popup seen later would have to be newly
    // opened.
    uiManager->CloseActivePopup(true);
    button->OnClick();
    ASSERT_EQ(uiManager->currentPanel(), campaign);

    // Over the loading panel, phase 0 brings the beta popup and phase 1 can bring the changelog,
    // so both paths are tried from the hub.
    for (const int tutoStep : {0, 1})
    {
        profile->tutoStepIndex = tutoStep;
        BackendManager::onLoadingFinished.Invoke(true, "new-account");
        EXPECT_FALSE(Shown(beta)) << tutoStep;
        EXPECT_FALSE(Shown(changelog)) << tutoStep;
        EXPECT_EQ(uiManager->activePopup(), nullptr) << tutoStep;
        EXPECT_EQ(uiManager->currentPanel(), campaign);
    }
}

TEST_F(LoadingPanelTest, AFailedLoadingKeepsTheSavedIdAndTheTouchLogsInAgainWithIt)
{
    Open();
    // A failure arrives with an empty id, which must not overwrite the saved one: the retry below
    // needs it.
    BackendManager::onLoadingFinished.Invoke(false, "");
    EXPECT_EQ(fake.id, "saved-id");
    EXPECT_EQ(status->term(), LoadingPanel::kConnectionFailedTerm);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_FALSE(Shown(beta));

    // After a failure the same button logs in again instead of opening the hub. Bar, text and
    // button return to their loading state, and exactly one login is recorded.
    button->OnClick();
    EXPECT_EQ(status->term(), LoadingPanel::kLoadingTerm);
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(button->isInteractable());
    EXPECT_EQ(uiManager->currentPanel(), panel);
    EXPECT_EQ(fake.logins, std::vector<std::string>{"saved-id"});
}

TEST_F(LoadingPanelTest, AVersionMismatchMakesEveryLoadingFailAndItsPopupOpensTheStorePage)
{
    Open();
    catalog->onVersionMissmatch.Invoke();
    EXPECT_TRUE(panel->versionMissmatch());
    ASSERT_TRUE(Shown(information));
    EXPECT_EQ(information->m_title->term(), "VERSION_MISSMACH_TITLE");
    EXPECT_EQ(information->m_message->term(), "VERSION_MISSMACH_MESSAGE");
    // The mismatch is remembered, so even a loading reported as successful ends as a failed
    // connection.
    BackendManager::onLoadingFinished.Invoke(true, "player");
    EXPECT_FALSE(panel->initComplete());
    EXPECT_EQ(status->term(), LoadingPanel::kConnectionFailedTerm);

    // Closing the notice is what opens the store page.
    information->Close();
    // The cast to a reference throws if the platform's opener is not the recording one, which
    // fails the test. The list must hold an entry before back() may be called on it.
    const auto& opened = dynamic_cast<RecordingUrlOpener&>(Platform::urlOpener()).opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://example.invalid/store");
}

} // namespace
} // namespace ostrel
