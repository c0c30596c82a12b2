/*
 * Lays out one earnings row from left to right as icon, amount and rate on a card-coloured strip,
 * and hands the two texts to the row component, which fills them later.
 */
#include "screens/heroes/EarningUIBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/EarningUI.h"

namespace ostrel
{

namespace
{

constexpr Vec2 kIconSize{48.0f, 48.0f};
// Positions are centres measured from the row's centre. In a row from -230 to 230 the icon covers
// -220 to -172, the amount -160 to 20 and the rate 40 to 220, so 10 units stay free at each end.
constexpr Vec2 kIconPosition{-196.0f, 0.0f};
constexpr Vec2 kValueSize{180.0f, 40.0f};
constexpr Vec2 kValuePosition{-70.0f, 0.0f};
constexpr Vec2 kSpeedSize{180.0f, 40.0f};
constexpr Vec2 kSpeedPosition{130.0f, 0.0f};
constexpr Color kSpeed = Color::FromRgb(0xB8C2DC);

} // namespace

EarningUI& EarningUIBuilder::Build(Object& parent, const std::string& name, const std::string& icon,
                                   Vec2 position)
{
    Object& root = UiBuilder::AddImage(parent, name, kRowSize, position, CardArt::kCardInside).GetObject();
    auto& row = *root.AddComponent<EarningUI>();
    CardArt::AddImage(root, "Icon", kIconSize, kIconPosition, icon);
    row.m_earningValue = &CardArt::AddText(root, "Value", kValueSize, kValuePosition, 26);
    row.m_earningSpeedValue = &CardArt::AddText(root, "Speed", kSpeedSize, kSpeedPosition, 20, kSpeed);
    return row;
}

} // namespace ostrel
