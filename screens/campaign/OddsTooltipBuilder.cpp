/*
 * Assembles the tooltip from the outside in: a touch-catching backdrop that carries the component,
 * a bubble inside it, and in the bubble a description above a vertical stack of rarity lines.
 * AddLine hands each line and its chance text to the component's arrays, so that Init can later
 * fill them by index. The chances stay empty until Init runs.
 */
#include "screens/campaign/OddsTooltipBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/OddsTooltip.h"

#include <array>

namespace ostrel
{

namespace
{

constexpr Vec2 kBubbleSize{400.0f, 400.0f};
constexpr float kDescriptionY = 150.0f;
constexpr Vec2 kDescriptionSize{360.0f, 70.0f};
constexpr float kLinesY = -40.0f;
constexpr Vec2 kLineSize{300.0f, 40.0f};
constexpr float kLineSpacing = 6.0f;
constexpr float kNameX = -60.0f;
constexpr float kChanceX = 100.0f;
constexpr Vec2 kNameSize{180.0f, 40.0f};
constexpr Vec2 kChanceSize{100.0f, 40.0f};

// Indexed by rarity like the component's arrays and cast to RarityType in AddLine, so the three
// orders must agree.
constexpr std::array<const char*, OddsTooltip::kRarityCount> kRarityTerms = {"COMMON", "UNCOMMON",  "RARE",
                                                                             "EPIC",   "LEGENDARY", "MYTHIC"};

void AddLine(OddsTooltip& tooltip, Object& lines, std::size_t rarity, const GameAssets& assets)
{
    Object& line =
        UiFactory::CreateNode(lines, std::string("Odds_") + kRarityTerms[rarity], kLineSize).GetObject();
    auto* element = line.AddComponent<LayoutElement>();
    element->preferredWidth = kLineSize.x;
    element->preferredHeight = kLineSize.y;
    UiTheme::TextStyle nameStyle = UiTheme::kMessage;
    nameStyle.color = assets.GetRarity(static_cast<RarityType>(rarity)).rarityColor;
    UiBuilder::AddLocalizedText(line, "Rarity", kRarityTerms[rarity], nameStyle, {kNameX, 0.0f}, kNameSize);
    tooltip.m_rarityTexts[rarity] =
        &UiBuilder::AddText(line, "Chance", "", UiTheme::kMessage, {kChanceX, 0.0f}, kChanceSize);
    tooltip.m_raritySections[rarity] = &line;
}

} // namespace

OddsTooltip& OddsTooltipBuilder::Build(Object& screen, const GameAssets& assets)
{
    Object& catcher = UiBuilder::AddBackdrop(screen, "OddsTooltip", UiTheme::kTouchArea).GetObject();
    auto& tooltip = *catcher.AddComponent<OddsTooltip>();
    Object& bubble =
        UiBuilder::AddImage(catcher, "Bubble", kBubbleSize, {}, UiTheme::kPopupFrame).GetObject();
    // The term here is only a start value; Init replaces it with the description it is given.
    tooltip.m_description = &UiBuilder::AddLocalizedText(
        bubble, "Description", "VAULT_ODDS", UiTheme::kCounter, {0.0f, kDescriptionY}, kDescriptionSize);
    // Tall enough for all the lines at once: (40 + 6) x 6 = 276 units.
    RectTransform& lines = UiFactory::CreateNode(
        bubble, "Lines", {kLineSize.x, (kLineSize.y + kLineSpacing) * kRarityTerms.size()});
    lines.anchoredPosition = {0.0f, kLinesY};
    auto* layout = lines.GetObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = kLineSpacing;
    // With control and expansion off, the group only places the lines: each keeps its 300 x 40
    // size, and when some are hidden the others stay packed at the top instead of spreading over
    // the free height.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    for (std::size_t rarity = 0; rarity < OddsTooltip::kRarityCount; ++rarity)
        AddLine(tooltip, lines.GetObject(), rarity, assets);
    catcher.SetActive(false);
    return tooltip;
}

} // namespace ostrel
