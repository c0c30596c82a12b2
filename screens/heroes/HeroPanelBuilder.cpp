#include "screens/heroes/HeroPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroStoryPanel.h"
#include "screens/heroes/HeroStoryPanelBuilder.h"
#include "screens/heroes/HeroSubPanel.h"

#include <array>
#include <cstddef>

namespace ostrel
{

namespace
{

constexpr std::array<const char*, HeroSubPanel::kHeroPanelTypeCount> kTabNames{"EquipmentTab", "AscensionTab",
                                                                               "StoryTab"};
constexpr std::array<const char*, HeroSubPanel::kHeroPanelTypeCount> kTabTerms{
    "HERO_PANEL_EQUIPMENT", "HERO_PANEL_ASCENSION", "HERO_PANEL_STORY"};
constexpr const char* kBackTerm = "HERO_PANEL_BACK";

// Canvas units from the screen's centre, y up: the tab bar under the money bar, back at the
// bottom.
constexpr float kTabBarY = 380.0f;
constexpr float kTabStep = 175.0f;
constexpr Vec2 kTabButtonSize{165.0f, 60.0f};
constexpr float kBackY = -430.0f;
constexpr Vec2 kBadgeSize{22.0f, 22.0f};
constexpr Vec2 kBadgePosition{kTabButtonSize.x / 2.0f - 8.0f, kTabButtonSize.y / 2.0f - 8.0f};
constexpr Color kBadgeColor = Color::FromRgb(0xE04040);
constexpr Vec2 kOpenMarkSize{kTabButtonSize.x, 6.0f};
constexpr Vec2 kOpenMarkPosition{0.0f, -kTabButtonSize.y / 2.0f - 6.0f};
constexpr Color kOpenMarkColor = Color::FromRgb(0xF2C94C);

void AddTab(HeroPanel& panel, Object& tabArea, const GameAssets& assets,
            const HeroPanelBuilder::TabBuilder& build)
{
    if (!build)
        return;
    HeroSubPanel& tab = build(tabArea, assets);
    tab.GetObject().SetActive(false);
    panel.SetTab(tab);
}

} // namespace

HeroPanel& HeroPanelBuilder::Build(Object& canvas, const GameAssets& assets, const Tabs& tabs)
{
    // The panel takes every touch without hiding the hero model its tabs stand in the world
    // behind it; a tab without a model brings its own backdrop.
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "HeroPanel", UiTheme::kTouchArea).GetObject();
    // Built inactive, so that the panel's set-up waits for its first showing, with its tabs in
    // place.
    panelObject.SetActive(false);
    auto& panel = *panelObject.AddComponent<HeroPanel>();
    Object& tabArea = UiBuilder::AddBackdrop(panelObject, "Tabs", UiTheme::kTouchArea).GetObject();
    AddTab(panel, tabArea, assets, tabs.equipment);
    AddTab(panel, tabArea, assets, tabs.ascension);
    AddTab(panel, tabArea, assets,
           [](Object& area, const GameAssets& registry) -> HeroSubPanel&
           { return HeroStoryPanelBuilder::Build(area, registry); });

    for (std::size_t i = 0; i < kTabNames.size(); ++i)
    {
        const float x = (static_cast<float>(i) - 1.0f) * kTabStep;
        PushButton& button = UiBuilder::AddButton(panelObject, kTabNames[i], kTabTerms[i], {x, kTabBarY});
        button.GetObject().GetComponent<RectTransform>()->sizeDelta = kTabButtonSize;
        button.delayBeforeClickingAgain = 0.0f;
        // The badge: a red dot at the button's corner, hidden until the panel shows it.
        UiImage& badge =
            UiBuilder::AddImage(button.GetObject(), "Badge", kBadgeSize, kBadgePosition, kBadgeColor);
        badge.raycastTarget = false;
        badge.GetObject().SetActive(false);
        button.m_useNotification = true;
        button.m_notificationParent = &badge.GetObject();
        // The open tab's button takes no taps: it shows a gold bar under it while so.
        UiImage& open =
            UiBuilder::AddImage(button.GetObject(), "Open", kOpenMarkSize, kOpenMarkPosition, kOpenMarkColor);
        open.raycastTarget = false;
        open.GetObject().SetActive(false);
        button.m_blackVeilObject = &open.GetObject();
        panel.m_tabButtons[i] = &button;
    }
    panel.m_backButton = &UiBuilder::AddButton(panelObject, "Back", kBackTerm, {0.0f, kBackY});
    return panel;
}

} // namespace ostrel
