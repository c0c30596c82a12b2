#include "app/Scenes.h"

#include "app/GameServices.h"
#include "app/MediationAdAgentOverlay.h"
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
#include "screens/campaign/GiveFeedbackPopup.h"
#include "screens/campaign/HeroesPanelLink.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/InventoryPopupLink.h"
#include "screens/campaign/LeaveGamePopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/LoadingPanelBuilder.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/LosePopupBuilder.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/MainMenuTopCanvasBuilder.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/MoneyTopCanvasBuilder.h"
#include "screens/campaign/NetworkAlertPopup.h"
#include "screens/campaign/NetworkAlertPopupBuilder.h"
#include "screens/campaign/OfflineEarningNotificationPopup.h"
#include "screens/campaign/OptionsTopCanvas.h"
#include "screens/campaign/OptionsTopCanvasBuilder.h"
#include "screens/campaign/PausePopup.h"
#include "screens/campaign/PausePopupBuilder.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "screens/campaign/PlayerInfoTopCanvasBuilder.h"
#include "screens/campaign/PreGameFightButton.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/PreGamePanelBuilder.h"
#include "screens/campaign/RatingPopup.h"
#include "screens/campaign/RatingPopupBuilder.h"
#include "screens/campaign/SettingsPopup.h"
#include "screens/campaign/SettingsPopupBuilder.h"
#include "screens/campaign/ShopPanel.h"
#include "screens/campaign/ShopPanelBuilder.h"
#include "screens/campaign/SmallPopupsBuilder.h"
#include "screens/campaign/TopBars.h"
#include "screens/campaign/TopBarsBuilder.h"
#include "screens/campaign/VaultPanel.h"
#include "screens/campaign/VaultPanelBuilder.h"
#include "screens/campaign/WinPanel.h"
#include "screens/campaign/WinPanelBuilder.h"
// The quests and the offline earnings.
#include "screens/campaign/AFKEarningPopup.h"
#include "screens/campaign/AFKEarningPopupBuilder.h"
#include "screens/campaign/QuestPopup.h"
#include "screens/campaign/QuestPopupBuilder.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/CharacterShowcasePanelBuilder.h"
#include "screens/heroes/CharacterStatsPopup.h"
#include "screens/heroes/CharacterStatsPopupBuilder.h"
#include "screens/heroes/ConfirmResetHeroPopup.h"
#include "screens/heroes/ConfirmResetHeroPopupBuilder.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/HeroesPanel.h"
#include "screens/heroes/HeroesPanelBuilder.h"
#include "screens/heroes/InventoryPopup.h"
#include "screens/heroes/InventoryPopupBuilder.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemSelectPopupBuilder.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/ItemShowPopupBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "screens/heroes/RewardClaimPopupBuilder.h"
#include "staging/BattlefieldBuilder.h"
#include "staging/CombatStatsPopup.h"
#include "staging/CombatStatsPopupBuilder.h"

#include "engine/io/ContentFolder.h"
#include "screens/campaign/TutoContent.h"
#include "screens/campaign/TutoManager.h"
#include "screens/campaign/TutoManagerBuilder.h"
#include "staging/Grid.h"

namespace ostrel
{

namespace
{

// The store dialog names a product as the shop does: by the locName of the catalog's offer for
// it, asked when the dialog opens since the catalog comes with each main scene.
std::string OfferLocName(const std::string& productId)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return {};
    for (const InAppDefinition& offer : catalog->inAppsDefinition)
        if (offer.name == productId)
            return offer.locName;
    return {};
}

void BuildRoot(Engine& engine, GameServices& services, bool adsOnScreen)
{
    Object* root = engine.CreateObject("ApplicationManager");
    root->AddComponent<GameServicesPump>()->services = &services;
    services.SetPurchaseConfirmation(root->AddComponent<PurchasingManagerDialog>(OfferLocName));
    if (adsOnScreen)
        root->AddComponent<MediationAdAgentOverlay>(services.mediation());
    auto* application = root->AddComponent<ApplicationManager>();
    application->m_services = &services;
    application->m_GDPRPopup = &GDPRPopupBuilder::Build(*root);
}

// The hero screens' panels: the collection, the hero panel with its tabs and the new-hero
// showcase, under the top bars.
struct HeroPanels
{
    HeroesPanel& collection;
    HeroPanel& hero;
    CharacterShowcasePanel& showcase;
};

HeroPanels BuildHeroPanels(Object& ui, const GameAssets& assets)
{
    HeroesPanel& collection = HeroesPanelBuilder::Build(ui, assets);
    // The tabs are given the popups they open later: popups are built over the top bars.
    HeroPanelBuilder::Tabs tabs;
    tabs.equipment = [](Object& area, const GameAssets& registry) -> HeroSubPanel&
    { return HeroEquipmentPanelBuilder::Build(area, registry, nullptr); };
    tabs.ascension = [](Object& area, const GameAssets& registry) -> HeroSubPanel&
    { return HeroAscensionPanelBuilder::Build(area, registry, nullptr); };
    HeroPanel& hero = HeroPanelBuilder::Build(ui, assets, tabs);
    return {collection, hero, CharacterShowcasePanelBuilder::Build(ui, assets)};
}

// The screens the win panel hands over to: the new hero's showcase and the feedback offer.
void WireResultPanels(WinPanel& win, const HeroPanels& heroes, GiveFeedbackPopup& feedback)
{
    win.m_showcase = &heroes.showcase;
    win.m_feedbackPopup = &feedback;
}

// The hero screens' popups, over the top bars, and the panels' links to them and to the bars.
struct HeroPopups
{
    RewardClaimPopup& rewards;
    CharacterStatsPopup& stats;
    LevelUpConfirmPopup& levelUp;
    AscensionConfirmPopup& ascension;
};

HeroPopups BuildHeroPopups(Object& ui, const GameAssets& assets, const HeroPanels& panels, TopBars& bars,
                           MoneyTopCanvas& money)
{
    const HeroPopups popups{
        RewardClaimPopupBuilder::Build(ui, assets), CharacterStatsPopupBuilder::Build(ui, assets),
        LevelUpConfirmPopupBuilder::Build(ui), AscensionConfirmPopupBuilder::Build(ui, assets)};
    Object& hero = panels.hero.GetObject();
    for (HeroEquipmentPanel* tab : hero.GetComponentsInChildren<HeroEquipmentPanel>(true))
        tab->m_levelUpConfirmPopup = &popups.levelUp;
    for (HeroAscensionPanel* tab : hero.GetComponentsInChildren<HeroAscensionPanel>(true))
        tab->m_ascensionConfirmPopup = &popups.ascension;
    for (Ref<ATopBars>* slot :
         {&panels.collection.m_topBars, &panels.hero.m_topBars, &panels.showcase.m_topBars})
        *slot = Ref<ATopBars>(&bars, &bars);
    for (Ref<AMoneyTopBar>* slot : {&panels.collection.m_moneyTopBar, &panels.hero.m_moneyTopBar})
        *slot = Ref<AMoneyTopBar>(&money, &money);
    return popups;
}

// The hub's quest popup and offline-earnings popup, over the top bars; the quests' go buttons
// open the earnings and the hero collection.
void BuildQuestsAndEarnings(Object& ui, MainSceneUIManager& uiManager, const GameAssets& assets,
                            CampaignPanel& hub, Ref<AHeroesPanel> heroes)
{
    AFKEarningPopup& earnings = AFKEarningPopupBuilder::Build(ui, assets);
    QuestPopup& quests = QuestPopupBuilder::Build(ui, assets);
    quests.m_afkEarningPopup = Ref<AAFKEarningPopup>(&earnings, &earnings);
    quests.m_heroesPanel = heroes;
    hub.m_afkEarningPopup = Ref<AAFKEarningPopup>(&earnings, &earnings);
    hub.m_questPopup = Ref<AQuestPopup>(&quests, &quests);
    uiManager.m_popups.insert(uiManager.m_popups.end(), {&earnings, &quests});
}

// The shop: a panel drawn under the top bars, opened by the shop tab, the hub's store offer and
// the lose panel.
struct ShopLinks
{
    MoneyTopCanvas& money;
    TopBars& bars;
    MainMenuTopCanvas& mainMenu;
    IAPFocusPopup& offer;
    LosePopup& lose;
};

void BuildShop(Object& ui, const GameAssets& assets, MainSceneUIManager& uiManager, const ShopLinks& links)
{
    ShopPanel& shop = ShopPanelBuilder::Build(ui, assets);
    shop.GetObject().SetSiblingIndex(links.money.GetObject().GetSiblingIndex());
    uiManager.m_panels.push_back(&shop);
    shop.m_topBars = Ref<ATopBars>(&links.bars, &links.bars);
    shop.m_moneyTopBar = Ref<AMoneyTopBar>(&links.money, &links.money);
    for (Ref<AShopPanel>* slot :
         {&links.mainMenu.m_shopPanel, &links.offer.m_shopPanel, &links.lose.m_shopPanel})
        *slot = Ref<AShopPanel>(&shop, &shop);
}

// The tutorial over the built screens, whose controls its steps highlight; the grid asks it
// whether a step blocks the player's touches.
void BuildTutorial(Engine& engine, Object& ui)
{
    JsonProblems problems;
    const TutoContent content = TutoContent::Load(ContentFolder::Path(), problems);
    TutoManager& tutorial = TutoManagerBuilder::Build(engine, ui, content, problems);
    for (const std::string& line : problems.Lines())
        Log::Error("Tutorial content - " + line);
    if (Grid* grid = engine.FindFirstOfType<Grid>(true))
        grid->m_tutorial = &tutorial;
}

// The vault: a panel under the top bars, opened by the Vault tab, coming back from the showcase.
void BuildVault(Object& ui, const GameAssets& assets, MainSceneUIManager& uiManager, TopBars& bars,
                MoneyTopCanvas& money, MainMenuTopCanvas& mainMenu, CharacterShowcasePanel& showcase)
{
    VaultPanel& vault = VaultPanelBuilder::Build(ui, assets);
    // Under the top bars: the panel goes before them in the canvas.
    vault.GetObject().SetSiblingIndex(showcase.GetObject().GetSiblingIndex() + 1);
    uiManager.m_panels.push_back(&vault);
    vault.m_topBars = Ref<ATopBars>(&bars, &bars);
    vault.m_moneyTopBar = Ref<AMoneyTopBar>(&money, &money);
    vault.m_showcase = &showcase;
    mainMenu.m_vaultPanel = Ref<AVaultPanel>(&vault, &vault);
    showcase.m_vault = Ref<AVaultReturn>(&vault, &vault);
}

// The item popups (the inventory, the chooser, the item popup) and the reset question, over the
// top bars; the hub opens the inventory and the equipment tabs open the others.
void BuildItemPopups(Object& ui, const GameAssets& assets, const HeroPanels& panels, CampaignPanel& hub,
                     AUIManager& uiManager)
{
    ConfirmResetHeroPopup& reset = ConfirmResetHeroPopupBuilder::Build(ui);
    ItemSelectPopup& chooser = ItemSelectPopupBuilder::Build(ui, assets);
    ItemShowPopup& item = ItemShowPopupBuilder::Build(ui, assets);
    InventoryPopup& inventory = InventoryPopupBuilder::Build(ui, assets);
    item.m_itemSelectPopup = &chooser;
    inventory.m_itemShowPopup = &item;
    auto* link = hub.GetObject().AddComponent<InventoryPopupLink>();
    link->m_inventoryPopup = &inventory;
    hub.m_inventoryPopup = Ref<AInventoryPopup>(link, link);
    for (HeroEquipmentPanel* tab : panels.hero.GetObject().GetComponentsInChildren<HeroEquipmentPanel>(true))
    {
        tab->m_confirmResetHeroPopup = &reset;
        tab->m_itemSelectPopup = &chooser;
        tab->m_itemShowPopup = &item;
    }
    uiManager.m_popups.insert(uiManager.m_popups.end(), {&reset, &chooser, &item, &inventory});
}

void BuildMainContent(Engine& engine, GameServices& services)
{
    // The battlefield and its fight managers exist from the first frame: the root's start-up
    // reads the combat manager's debug mode before it logs in.
    JsonProblems problems;
    BattlefieldBuilder::RegisterTemplates(engine, services.assets(), services.models(), problems);
    for (const std::string& line : problems.Lines())
        Log::Error("Battlefield content - " + line);
    // Team set-up's fight button is static: the combat manager listens to it before the panel is built.
    static PreGameFightButton fightButton;
    BattlefieldBuilder::Build(engine, {services.assets(), services.models(), services.combatContent(),
                                       services.datas(), services.fight(), &fightButton});
    engine.CreateObject("CatalogManager")->AddComponent<CatalogManager>();
    engine.CreateObject("PlayerProfileManager")->AddComponent<PlayerProfileManager>();
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    // The sound service is there before any sound, with the saved volumes applied; a later
    // scene's copy gives way to the one kept across loads.
    engine.CreateObject("SoundManager")->AddComponent<SoundManager>();

    Canvas& canvas = UiFactory::CreateCanvas(engine, "MainCanvas", UiTheme::kScreenSize);
    Object& ui = canvas.GetObject();
    auto* uiManager = ui.AddComponent<MainSceneUIManager>();

    LoadingPanel& loading = LoadingPanelBuilder::Build(ui);
    const CampaignPanelBuilder::Hub hub = CampaignPanelBuilder::Build(ui, services.assets());
    PreGamePanel& preGame = PreGamePanelBuilder::Build(ui, services.assets());
    hub.panel.m_preGamePanel = Ref<APreGamePanel>(&preGame, &preGame);
    const HeroPanels heroes = BuildHeroPanels(ui, services.assets());
    uiManager->m_panels = {&loading,           &hub.panel,   &preGame,
                           &heroes.collection, &heroes.hero, &heroes.showcase};
    // The fight's panels, over the battlefield and below the top bars.
    GamePanel& fightPanel = GamePanelBuilder::Build(ui, services.assets(), services.datas());
    WinPanel& winPanel = WinPanelBuilder::Build(ui, services.assets());
    LosePopup& losePanel = LosePopupBuilder::Build(ui, services.assets());
    EventPanel& eventPanel = EventPanelBuilder::Build(ui);
    uiManager->m_panels.insert(uiManager->m_panels.end(), {&fightPanel, &winPanel, &losePanel, &eventPanel});
    // The top bars: above the panels, below the popups.
    MoneyTopCanvas& money = MoneyTopCanvasBuilder::Build(ui, services.assets());
    PlayerInfoTopCanvas& playerInfo =
        PlayerInfoTopCanvasBuilder::Build(ui, services.assets(), services.datas());
    MainMenuTopCanvas& mainMenu = MainMenuTopCanvasBuilder::Build(ui);
    OptionsTopCanvas& options = OptionsTopCanvasBuilder::Build(ui);
    uiManager->m_topCanvases = {&money, &playerInfo, &mainMenu, &options};
    TopBars& bars = TopBarsBuilder::Build(ui, money, playerInfo, mainMenu);
    hub.panel.m_topBars = Ref<ATopBars>(&bars, &bars);
    hub.panel.m_moneyTopCanvas = &money;
    const HeroPopups heroPopups = BuildHeroPopups(ui, services.assets(), heroes, bars, money);
    auto* heroesTab = mainMenu.GetObject().AddComponent<HeroesPanelLink>();
    heroesTab->m_UIManager = uiManager;
    mainMenu.m_heroesPanel = Ref<AHeroesPanel>(heroesTab, heroesTab);
    BuildVault(ui, services.assets(), *uiManager, bars, money, mainMenu, heroes.showcase);
    preGame.m_topBars = Ref<ATopBars>(&bars, &bars);
    ConfirmBetaPopup& beta = ConfirmBetaPopupBuilder::Build(ui);
    ChangelogPopup& changelog = ChangelogPopupBuilder::Build(ui);
    InformationPopup& information = InformationPopupBuilder::Build(ui);
    uiManager->m_popups = {&beta,
                           &changelog,
                           &information,
                           &hub.offerPopup,
                           &heroPopups.rewards,
                           &heroPopups.stats,
                           &heroPopups.levelUp,
                           &heroPopups.ascension};
    // Settings, the avatar choice and the small questions.
    const SettingsPopupBuilder::Built settings =
        SettingsPopupBuilder::Build(ui, services.assets(), services.datas());
    playerInfo.m_settingsPopup = Ref<ASettingsPopup>(&settings.settings, &settings.settings);
    AvatarSelectionPopup::onAvatarChanged.Add(playerInfo, [&playerInfo] { playerInfo.RefreshAvatarUI(); });
    const SmallPopupsBuilder::Built questions = SmallPopupsBuilder::Build(ui, services.datas());
    uiManager->m_popups.insert(uiManager->m_popups.end(),
                               {&settings.settings, &settings.avatars, &questions.leaveGame,
                                &questions.giveFeedback, &questions.offlineEarningNotification,
                                &RatingPopupBuilder::Build(ui, services.datas()),
                                &NetworkAlertPopupBuilder::Build(ui)});
    BuildQuestsAndEarnings(ui, *uiManager, services.assets(), hub.panel, mainMenu.m_heroesPanel);
    BuildItemPopups(ui, services.assets(), heroes, hub.panel, *uiManager);
    uiManager->m_leaveGamePopupType = typeid(LeaveGamePopup);
    WireResultPanels(winPanel, heroes, questions.giveFeedback);
    fightPanel.m_topBars = Ref<ATopBars>(&bars, &bars);
    preGame.m_gamePanel = Ref<AGamePanel>(&fightPanel, &fightPanel);
    eventPanel.m_topBars = Ref<ATopBars>(&bars, &bars);
    // The fight's popups: the pause and the statistics both result panels show.
    PausePopup& pause = PausePopupBuilder::Build(ui);
    pause.m_gamePanel = &fightPanel;
    CombatStatsPopup& stats = CombatStatsPopupBuilder::Build(ui, &services.assets());
    winPanel.m_statsPopup = &stats;
    losePanel.m_statsPopup = &stats;
    uiManager->m_popups.insert(uiManager->m_popups.end(), {&pause, &stats});
    uiManager->m_informationPopup = &information;
    uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(ui);
    BuildShop(ui, services.assets(), *uiManager, {money, bars, mainMenu, hub.offerPopup, losePanel});
    BuildTutorial(engine, ui);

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

void RegisterScenes(Engine& engine, GameServices& services, bool adsOnScreen)
{
    engine.scenes().Register("InitScene",
                             [&services, adsOnScreen](Engine& built)
                             {
                                 BuildRoot(built, services, adsOnScreen);
                                 BuildMainContent(built, services);
                             });
    engine.scenes().Register("MainScene", [&services](Engine& built) { BuildMainContent(built, services); });
}

} // namespace ostrel
