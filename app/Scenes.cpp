#include "app/Scenes.h"

#include "app/GameServices.h"
#include "app/PurchasingManagerDialog.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/InformationPopup.h"
#include "framework/MainSceneManager.h"
#include "framework/ProcessingPopup.h"
#include "framework/PushButton.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ChangelogPopup.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/TutoManager.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr Vec2 kScreen{540.0f, 960.0f};
constexpr const char* kPrivacyPolicyLink = "https://ostrelfane.invalid/privacy";
constexpr const char* kStorePageLink = "https://ostrelfane.invalid/store";

UiImage& AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 position, Color color)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    node.anchoredPosition = position;
    auto* image = node.GetObject().AddComponent<UiImage>();
    image->color = color;
    return *image;
}

Text& AddText(Object& parent, const std::string& name, const std::string& text, int fontSize, Vec2 position)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, {kScreen.x, 60.0f});
    node.anchoredPosition = position;
    auto* label = node.GetObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    return *label;
}

PushButton& AddButton(Object& parent, const std::string& name, const std::string& label, Vec2 position)
{
    UiImage& image = AddImage(parent, name, {220.0f, 70.0f}, position, Color::FromRgb(0x2F6B3A));
    AddText(image.GetObject(), "Label", label, 24, {});
    return *image.GetObject().AddComponent<PushButton>();
}

// The consent popup, under the root so that it stays across scene loads.
GDPRPopup& BuildConsentPopup(Object& root)
{
    Canvas& canvas = UiFactory::CreateCanvas(root.engine(), "GDPRCanvas", kScreen);
    canvas.GetObject().SetParent(&root);
    canvas.sortingOrder = 100;
    UiImage& back = AddImage(canvas.GetObject(), "GDPRPopup", kScreen, {}, Color::FromRgb(0x000000, 0.8f));
    Object& popupObject = back.GetObject();
    auto* popup = popupObject.AddComponent<GDPRPopup>();
    AddText(popupObject, "Title", "Your privacy", 32, {0.0f, 200.0f});
    popup->m_acceptButton = &AddButton(popupObject, "Accept", "Accept", {0.0f, 0.0f});
    popup->m_declineButton = &AddButton(popupObject, "Decline", "Decline", {0.0f, -100.0f});
    popup->m_privacyPolicyLinkButton =
        &AddButton(popupObject, "PrivacyPolicy", "Privacy policy", {0.0f, -200.0f});
    popup->m_privacyPolicyLink = kPrivacyPolicyLink;
    canvas.GetObject().SetActive(true);
    popupObject.SetActive(false);
    return *popup;
}

void BuildRoot(Engine& engine, GameServices& services)
{
    Object* root = engine.CreateObject("ApplicationManager");
    root->AddComponent<GameServicesPump>()->services = &services;
    services.SetPurchaseConfirmation(root->AddComponent<PurchasingManagerDialog>());
    auto* application = root->AddComponent<ApplicationManager>();
    application->m_services = &services;
    application->m_GDPRPopup = &BuildConsentPopup(*root);
}

LoadingPanel& BuildLoadingPanel(Object& canvas)
{
    UiImage& background = AddImage(canvas, "LoadingPanel", kScreen, {}, Color::FromRgb(0x1B2233));
    Object& panelObject = background.GetObject();
    auto* panel = panelObject.AddComponent<LoadingPanel>();
    AddText(panelObject, "Title", "ostrelfane", 48, {0.0f, 260.0f});

    RectTransform& bar = UiFactory::CreateNode(panelObject, "ProgressBar", {400.0f, 80.0f});
    bar.anchoredPosition = {0.0f, -200.0f};
    AddImage(bar.GetObject(), "Track", {400.0f, 24.0f}, {}, Color::FromRgb(0x3A3F4F));
    UiImage& fill = AddImage(bar.GetObject(), "Fill", {400.0f, 24.0f}, {}, Color::FromRgb(0xE0B040));
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    panel->m_loadingSlider = &fill;
    panel->m_progressText = &AddText(bar.GetObject(), "Counter", "0/0", 20, {0.0f, 36.0f});
    panel->m_progressBar = &bar.GetObject();

    Text& status = AddText(panelObject, "Status", LoadingPanel::kLoadingTerm, 28, {0.0f, -300.0f});
    auto* localised = status.GetObject().AddComponent<LocalizedText>();
    localised->SetTerm(LoadingPanel::kLoadingTerm);
    panel->m_loadingTextLocalisation = localised;
    panel->m_versionText = &AddText(panelObject, "Version", "", 16, {0.0f, -440.0f});

    // The whole screen takes the touch, drawn clear above everything else of the panel.
    UiImage& modal = AddImage(panelObject, "TouchArea", kScreen, {}, Color::FromRgb(0x000000, 0.0f));
    panel->m_modalCloseButton = modal.GetObject().AddComponent<PushButton>();
    panel->m_storePageUrl = kStorePageLink;
    return *panel;
}

template <typename T>
T& BuildPlainPanel(Object& canvas, const std::string& name, const std::string& title, Color color)
{
    UiImage& background = AddImage(canvas, name, kScreen, {}, color);
    AddText(background.GetObject(), "Title", title, 36, {0.0f, 300.0f});
    return *background.GetObject().AddComponent<T>();
}

template <typename T>
T& BuildPopup(Object& canvas, const std::string& name, const std::string& title)
{
    UiImage& frame = AddImage(canvas, name, {460.0f, 420.0f}, {}, Color::FromRgb(0x2B3245));
    AddText(frame.GetObject(), "Title", title, 28, {0.0f, 150.0f});
    return *frame.GetObject().AddComponent<T>();
}

void BuildMainContent(Engine& engine, GameServices& services)
{
    // The fight managers exist from the first frame: the root's start-up reads the combat
    // manager's debug mode before it logs in.
    engine.CreateObject("CombatManager")
        ->AddComponent<CombatManager>(services.fight(), CombatManager::Ports{});
    engine.CreateObject("CatalogManager")->AddComponent<CatalogManager>();
    engine.CreateObject("PlayerProfileManager")->AddComponent<PlayerProfileManager>();
    engine.CreateObject("TutoManager")->AddComponent<TutoManager>();
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();

    Canvas& canvas = UiFactory::CreateCanvas(engine, "MainCanvas", kScreen);
    Object& ui = canvas.GetObject();
    auto* uiManager = ui.AddComponent<MainSceneUIManager>();

    LoadingPanel& loading = BuildLoadingPanel(ui);
    auto& campaign =
        BuildPlainPanel<CampaignPanel>(ui, "CampaignPanel", "Campaign", Color::FromRgb(0x264D2E));
    uiManager->m_panels = {&loading, &campaign};

    auto& beta = BuildPopup<ConfirmBetaPopup>(ui, "ConfirmBetaPopup", "Welcome to the beta");
    // Named after their labels: every button a player may meet on one screen has its own name, so
    // scripted players click "Play" here and "Accept" on the consent popup above it.
    beta.m_acceptButton = &AddButton(beta.GetObject(), "Play", "Play", {0.0f, 0.0f});
    beta.m_declineButton = &AddButton(beta.GetObject(), "Quit", "Quit", {0.0f, -100.0f});
    auto& changelog = BuildPopup<ChangelogPopup>(ui, "ChangelogPopup", "What's new");
    changelog.m_closeButton = &AddButton(changelog.GetObject(), "Close", "Close", {0.0f, -120.0f});
    auto& information = BuildPopup<InformationPopup>(ui, "InformationPopup", "");
    information.m_closeButton = &AddButton(information.GetObject(), "Close", "OK", {0.0f, -120.0f});
    uiManager->m_popups = {&beta, &changelog, &information};
    uiManager->m_informationPopup = &information;

    RectTransform& busyNode = UiFactory::CreateNode(ui, "ProcessingPopup", kScreen);
    auto* busy = busyNode.GetObject().AddComponent<ProcessingPopup>();
    busyNode.GetObject().SetActive(false);
    uiManager->m_processingPopup = busy;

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
