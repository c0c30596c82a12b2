#include "screens/campaign/GamePanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
constexpr Color kFocusBackgroundText = Color::FromRgb(0xFFFFFF, 0.12f);
constexpr Vec2 kFocusSize{UiTheme::kScreenSize.x, 150.0f};
constexpr Vec2 kFocusGraphicsSize{150.0f, 150.0f};
constexpr Vec2 kFocusIconSize{70.0f, 70.0f};
constexpr Vec2 kFocusPictureSize{110.0f, 110.0f};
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
    RectTransform& focus = UiFactory::CreateNode(panel.GetObject(), "SpellFocus", kFocusSize);
    focus.anchoredPosition = {0.0f, kFocusY};
    Object& root = focus.GetObject();
    panel.m_spellFocus = root.AddComponent<CanvasGroup>();
    UiBuilder::AddImage(root, "Strip", kFocusSize, {}, kFocusStrip);
    Text& behind = UiBuilder::AddText(root, "BackgroundText", "", UiTheme::kProductTitle, {}, kFocusSize);
    behind.color = kFocusBackgroundText;
    panel.m_backgroundText = &behind;
    RectTransform& graphics = UiFactory::CreateNode(root, "FocusGraphics", kFocusGraphicsSize);
    panel.m_focusGraphics = &graphics;
    panel.m_focusIcon =
        &UiBuilder::AddImage(graphics.GetObject(), "ClassIcon", kFocusIconSize, {}, Color::White());
    panel.m_renderFocus =
        &UiBuilder::AddImage(graphics.GetObject(), "Caster", kFocusPictureSize, {}, Color::White());
    panel.m_spellName = &UiBuilder::AddText(root, "SpellName", "", UiTheme::kScreenTitle, {});
    // Quick in, slow across the middle where it can be read, quick out.
    panel.m_spellNameCurve =
        AnimationCurve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.5f, 0.5f, 0.3f, 0.3f}, {1.0f, 1.0f, 2.5f, 0.0f}});
    root.SetActive(false);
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
