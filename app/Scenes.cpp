#include "app/Scenes.h"

#include "app/GameServices.h"
#include "app/PurchasingManagerDialog.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/GDPRPopupBuilder.h"
#include "framework/InformationPopup.h"
#include "framework/InformationPopupBuilder.h"
#include "framework/MainSceneManager.h"
#include "framework/ProcessingPopup.h"
#include "framework/ProcessingPopupBuilder.h"
#include "framework/SoundManager.h"
#include "framework/UiTheme.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/CampaignPanelBuilder.h"
#include "screens/campaign/ChangelogPopup.h"
#include "screens/campaign/ChangelogPopupBuilder.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/ConfirmBetaPopupBuilder.h"
#include "screens/campaign/EventPanel.h"
#include "screens/campaign/EventPanelBuilder.h"
#include "screens/campaign/GamePanel.h"
#include "screens/campaign/GamePanelBuilder.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/LoadingPanelBuilder.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/LosePopupBuilder.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/MainMenuTopCanvasBuilder.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/MoneyTopCanvasBuilder.h"
#include "screens/campaign/OptionsTopCanvas.h"
#include "screens/campaign/OptionsTopCanvasBuilder.h"
#include "screens/campaign/PausePopup.h"
#include "screens/campaign/PausePopupBuilder.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "screens/campaign/PlayerInfoTopCanvasBuilder.h"
#include "screens/campaign/TopBars.h"
#include "screens/campaign/TopBarsBuilder.h"
#include "screens/campaign/TutoManager.h"
#include "screens/campaign/WinPanel.h"
#include "screens/campaign/WinPanelBuilder.h"
#include "staging/BattlefieldBuilder.h"
#include "staging/CombatStatsPopup.h"
#include "staging/CombatStatsPopupBuilder.h"

namespace ostrel
{

namespace
{

void BuildRoot(Engine& engine, GameServices& services)
{
    Object* root = engine.CreateObject("ApplicationManager");
    root->AddComponent<GameServicesPump>()->services = &services;
    services.SetPurchaseConfirmation(root->AddComponent<PurchasingManagerDialog>());
    auto* application = root->AddComponent<ApplicationManager>();
    application->m_services = &services;
    application->m_GDPRPopup = &GDPRPopupBuilder::Build(*root);
}

void BuildMainContent(Engine& engine, GameServices& services)
{
    // The battlefield and its fight managers exist from the first frame: the root's start-up
    // reads the combat manager's debug mode before it logs in.
    JsonProblems problems;
    BattlefieldBuilder::RegisterTemplates(engine, services.assets(), services.models(), problems);
    for (const std::string& line : problems.Lines())
        Log::Error("Battlefield content - " + line);
    BattlefieldBuilder::Build(engine, {services.assets(), services.models(), services.combatContent(),
                                       services.datas(), services.fight()});
    engine.CreateObject("CatalogManager")->AddComponent<CatalogManager>();
    engine.CreateObject("PlayerProfileManager")->AddComponent<PlayerProfileManager>();
    engine.CreateObject("TutoManager")->AddComponent<TutoManager>();
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    // The sound service is there before any sound, with the saved volumes applied; a later
    // scene's copy gives way to the one kept across loads.
    engine.CreateObject("SoundManager")->AddComponent<SoundManager>();

    Canvas& canvas = UiFactory::CreateCanvas(engine, "MainCanvas", UiTheme::kScreenSize);
    Object& ui = canvas.GetObject();
    auto* uiManager = ui.AddComponent<MainSceneUIManager>();

    LoadingPanel& loading = LoadingPanelBuilder::Build(ui);
    const CampaignPanelBuilder::Hub hub = CampaignPanelBuilder::Build(ui, services.assets());
    uiManager->m_panels = {&loading, &hub.panel};
    // The fight's panels, over the battlefield and below the top bars.
    GamePanel& fightPanel = GamePanelBuilder::Build(ui, services.assets(), services.datas());
    WinPanel& winPanel = WinPanelBuilder::Build(ui, services.assets());
    LosePopup& losePanel = LosePopupBuilder::Build(ui, services.assets());
    EventPanel& eventPanel = EventPanelBuilder::Build(ui);
    uiManager->m_panels.insert(uiManager->m_panels.end(), {&fightPanel, &winPanel, &losePanel, &eventPanel});
    // The top bars: above the panels, below the popups.
    MoneyTopCanvas& money = MoneyTopCanvasBuilder::Build(ui);
    PlayerInfoTopCanvas& playerInfo =
        PlayerInfoTopCanvasBuilder::Build(ui, services.assets(), services.datas());
    MainMenuTopCanvas& mainMenu = MainMenuTopCanvasBuilder::Build(ui);
    OptionsTopCanvas& options = OptionsTopCanvasBuilder::Build(ui);
    uiManager->m_topCanvases = {&money, &playerInfo, &mainMenu, &options};
    TopBars& bars = TopBarsBuilder::Build(ui, money, playerInfo, mainMenu);
    hub.panel.m_topBars = Ref<ATopBars>(&bars, &bars);
    hub.panel.m_moneyTopCanvas = &money;
    fightPanel.m_topBars = Ref<ATopBars>(&bars, &bars);
    eventPanel.m_topBars = Ref<ATopBars>(&bars, &bars);
    ConfirmBetaPopup& beta = ConfirmBetaPopupBuilder::Build(ui);
    ChangelogPopup& changelog = ChangelogPopupBuilder::Build(ui);
    InformationPopup& information = InformationPopupBuilder::Build(ui);
    uiManager->m_popups = {&beta, &changelog, &information, &hub.offerPopup};
    // The fight's popups: the pause and the statistics both result panels show.
    PausePopup& pause = PausePopupBuilder::Build(ui);
    pause.m_gamePanel = &fightPanel;
    CombatStatsPopup& stats = CombatStatsPopupBuilder::Build(ui, &services.assets());
    winPanel.m_statsPopup = &stats;
    losePanel.m_statsPopup = &stats;
    uiManager->m_popups.insert(uiManager->m_popups.end(), {&pause, &stats});
    uiManager->m_informationPopup = &information;
    uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(ui);

    auto* manager = engine.CreateObject("MainSceneManager")->AddComponent<MainSceneManager>();
    manager->m_UIManager = uiManager;
    manager->m_campaignPanelType = typeid(CampaignPanel);
    manager->m_loadingPanelType = typeid(LoadingPanel);
    manager->m_initTutorial = []
    {
        if (TutoManager* tutorial = TutoManager::Instance())
            tutorial->Init();
    };
}

} // namespace

void RegisterScenes(Engine& engine, GameServices& services)
{
    engine.scenes().Register("InitScene",
                             [&services](Engine& built)
                             {
                                 BuildRoot(built, services);
                                 BuildMainContent(built, services);
                             });
    engine.scenes().Register("MainScene", [&services](Engine& built) { BuildMainContent(built, services); });
}

} // namespace ostrel
