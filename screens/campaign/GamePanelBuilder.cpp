#include "screens/campaign/GamePanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/GamePanel.h"

namespace ostrel
{

namespace
{

constexpr float kTopRowY = 430.0f;
constexpr Vec2 kPauseSize{150.0f, 60.0f};
constexpr Vec2 kToggleSize{100.0f, 60.0f};
constexpr Vec2 kMarkSize{16.0f, 16.0f};
constexpr float kCardsY = -370.0f;
// Five cards of the card family's width fit the screen's width at this scale.
constexpr float kCardsScale = 0.76f;
constexpr float kFocusY = 250.0f;
constexpr Color kBannerStrip = Color::FromRgb(0x8E2A2A, 0.85f);
constexpr Color kFocusStrip = Color::FromRgb(0x000000, 0.6f);
constexpr Color kToggleOn = Color::FromRgb(0xE0B040);
constexpr Color kToggleOff = Color::FromRgb(0x000000, 0.45f);

PushButton& AddSmallButton(Object& parent, const std::string& name, const std::string& term, Vec2 position,
                           Vec2 size)
{
    PushButton& button = UiBuilder::AddButton(parent, name, term, position);
    if (auto* rect = button.GetObject().GetComponent<RectTransform>())
        rect->sizeDelta = size;
    return button;
}

// A toggle: a button with a lit mark in its corner when on, and a dimming veil when off.
AutoToggleButton& AddToggle(Object& parent, const std::string& name, const std::string& term, Vec2 position,
                            AutoToggleButton::ToggleType type, GameDatas& datas)
{
    PushButton& button = AddSmallButton(parent, name, term, position, kToggleSize);
    Object& object = button.GetObject();
    UiImage& off = UiBuilder::AddImage(object, "Off", kToggleSize, {}, kToggleOff);
    UiImage& on = UiBuilder::AddImage(
        object, "On", kMarkSize,
        {0.5f * (kToggleSize.x - kMarkSize.x) - 4.0f, 0.5f * (kToggleSize.y - kMarkSize.y) - 4.0f},
        kToggleOn);
    auto* toggle = object.AddComponent<AutoToggleButton>();
    toggle->m_toggleType = type;
    toggle->m_pushButton = &button;
    toggle->m_onGraphic = &on.GetObject();
    toggle->m_offGraphic = &off.GetObject();
    toggle->datas = &datas;
    return *toggle;
}

void BuildBanner(GamePanel& panel)
{
    RectTransform& banner = UiFactory::CreateNode(panel.GetObject(), "FightBanner", UiTheme::kScreenSize);
    panel.m_fightBanner = banner.GetObject().AddComponent<CanvasGroup>();
    UiImage& strip =
        UiBuilder::AddImage(banner.GetObject(), "Strip", {UiTheme::kScreenSize.x, 0.0f}, {}, kBannerStrip);
    panel.m_fightBannerStrip = strip.GetObject().GetComponent<RectTransform>();
    UiBuilder::AddLocalizedText(banner.GetObject(), "FightText", "FIGHT", UiTheme::kProductTitle, {});
    banner.GetObject().SetActive(false);
}

void BuildSpellFocus(GamePanel& panel)
{
    RectTransform& focus =
        UiFactory::CreateNode(panel.GetObject(), "SpellFocus", {UiTheme::kScreenSize.x, 90.0f});
    focus.anchoredPosition = {0.0f, kFocusY};
    panel.m_spellFocus = focus.GetObject().AddComponent<CanvasGroup>();
    UiBuilder::AddImage(focus.GetObject(), "Strip", {UiTheme::kScreenSize.x, 90.0f}, {}, kFocusStrip);
    // Each focus names its hero's spell; until the first, the first hero's.
    panel.m_spellNameText = &UiBuilder::AddLocalizedText(
        focus.GetObject(), "SpellName", GamePanel::SpellNameTerm("Kops"), UiTheme::kScreenTitle, {});
    focus.GetObject().SetActive(false);
}

} // namespace

GamePanel& GamePanelBuilder::Build(Object& canvas, const GameAssets& assets, GameDatas& datas)
{
    // Clear: the battlefield shows through.
    Object& panelObject = UiFactory::CreateNode(canvas, "GamePanel", UiTheme::kScreenSize).GetObject();
    auto* panel = panelObject.AddComponent<GamePanel>();
    panel->m_assets = &assets;
    panel->m_datas = &datas;
    panel->m_pauseButton = &AddSmallButton(panelObject, "Pause", "PAUSE", {-185.0f, kTopRowY}, kPauseSize);
    panel->m_timerText = &UiBuilder::AddText(panelObject, "Timer", GamePanel::TimerText(90.0f),
                                             UiTheme::kStatus, {0.0f, kTopRowY}, {140.0f, 60.0f});
    panel->m_x2Toggle = &AddToggle(panelObject, "X2Toggle", "SPEED_X2", {105.0f, kTopRowY},
                                   AutoToggleButton::ToggleType::x2, datas);
    panel->m_autoToggle = &AddToggle(panelObject, "AutoToggle", "AUTO", {215.0f, kTopRowY},
                                     AutoToggleButton::ToggleType::Auto, datas);
    RectTransform& cards = UiFactory::CreateNode(panelObject, "Cards", {UiTheme::kScreenSize.x, 220.0f});
    cards.anchoredPosition = {0.0f, kCardsY};
    cards.SetLocalScale({kCardsScale, kCardsScale});
    panel->m_cardsParent = &cards.GetObject();
    BuildBanner(*panel);
    BuildSpellFocus(*panel);
    return *panel;
}

} // namespace ostrel
