/*
 * Lays out the bottom tab bar and connects it to MainMenuTopCanvas. Tabs are created from a table
 * whose order becomes the order of m_listTab, which the component reads by TabType value. Each tab
 * gets a hidden veil, and the last one also a hidden badge.
 */
#include "screens/campaign/MainMenuTopCanvasBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/MainMenuTopCanvas.h"

#include <string>

namespace ostrel
{

namespace
{

// A tab's object name and the localisation term of its label.
struct TabSpec
{
    const char* name;
    const char* labelTerm;
};

// In TabType order.
constexpr TabSpec kTabs[] = {
    {"ShopTab", "SHOP"}, {"HeroesTab", "HEROES"}, {"CampaignTab", "CAMPAIGN"}, {"VaultTab", "VAULT"}};
constexpr Vec2 kBarSize{540.0f, 100.0f};
constexpr float kBarY = -430.0f;
constexpr Vec2 kTabSize{128.0f, 76.0f};
// Tabs are 128 wide, so a step of 134 leaves gaps of 6.
constexpr float kTabStep = 134.0f;
constexpr Vec2 kBadgeSize{22.0f, 22.0f};
constexpr Vec2 kBadgePosition{54.0f, 30.0f};
constexpr Color kBarColor = Color::FromRgb(0x141A28);
constexpr Color kBadgeColor = Color::FromRgb(0xE03A3A);
// Darkens the marked tab, which takes no taps.
constexpr Color kMarkedVeil = Color::FromRgb(0x000000, 0.45f);

PushButton& AddTab(Object& bar, const TabSpec& spec, float x)
{
    PushButton& tab = UiBuilder::AddButton(bar, spec.name, spec.labelTerm, {x, 0.0f});
    tab.GetObject().GetComponent<RectTransform>()->sizeDelta = kTabSize;
    // Tabs change screens: one tap, then the screen's own cool-down is enough.
    tab.delayBeforeClickingAgain = 0.2f;
    // Starts hidden and is handed to the button as its veil, covering the whole tab.
    Object& veil = UiBuilder::AddImage(tab.GetObject(), "MarkedVeil", kTabSize, {}, kMarkedVeil).GetObject();
    veil.SetActive(false);
    tab.m_blackVeilObject = &veil;
    return tab;
}

void AddBadge(PushButton& tab)
{
    Object& badge =
        UiBuilder::AddImage(tab.GetObject(), "Badge", kBadgeSize, kBadgePosition, kBadgeColor).GetObject();
    badge.GetComponent<UiImage>()->sprite.texture = "ui/circle";
    badge.SetActive(false);
    // The button needs both the flag and the object; MainMenuTopCanvas then shows and hides the
    // badge through the button's notification calls.
    tab.m_useNotification = true;
    tab.m_notificationParent = &badge;
}

} // namespace

MainMenuTopCanvas& MainMenuTopCanvasBuilder::Build(Object& canvas)
{
    Object& bar = UiBuilder::AddImage(canvas, "TabBar", kBarSize, {0.0f, kBarY}, kBarColor).GetObject();
    auto* menu = bar.AddComponent<MainMenuTopCanvas>();
    // Centres four tabs on the bar: x runs -201, -67, 67, 201. The outer edges lie at 265, inside
    // the bar's half width of 270. A fifth tab would need a new start value and a wider bar.
    float x = -1.5f * kTabStep;
    for (const TabSpec& spec : kTabs)
    {
        menu->m_listTab.push_back(&AddTab(bar, spec, x));
        x += kTabStep;
    }
    // The Vault tab is the last entry of kTabs, so back() finds it; adding a tab after it would
    // move the badge.
    AddBadge(*menu->m_listTab.back());
    bar.SetActive(false);
    return *menu;
}

} // namespace ostrel
