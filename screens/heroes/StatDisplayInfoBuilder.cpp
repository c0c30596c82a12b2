/*
 * Builds one stat row and hands its parts to the StatDisplayInfo component. The background image's
 * own object is the root of the row, so moving or hiding it takes the icon and texts along.
 */
#include "screens/heroes/StatDisplayInfoBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/StatDisplayInfo.h"

namespace ostrel
{

namespace
{

// Offsets from the row's centre. Horizontally the icon spans -225 to -191, the name -180 to 20,
// the base value 30 to 120 and the plus sign 120 to 144, with the bonus starting at 145; widening
// one part means shifting its neighbours.
constexpr Vec2 kIconSize{34.0f, 34.0f};
constexpr Vec2 kIconPosition{-208.0f, 0.0f};
constexpr Vec2 kNameSize{200.0f, 36.0f};
constexpr Vec2 kNamePosition{-80.0f, 0.0f};
constexpr Vec2 kValueSize{90.0f, 36.0f};
constexpr Vec2 kBasePosition{75.0f, 0.0f};
constexpr Vec2 kPlusSize{24.0f, 36.0f};
constexpr Vec2 kPlusPosition{132.0f, 0.0f};
constexpr Vec2 kBonusPosition{190.0f, 0.0f};
constexpr Color kBonusColor = Color::FromRgb(0x6BE07A);

} // namespace

StatDisplayInfo& StatDisplayInfoBuilder::Build(Object& parent, const std::string& name, Vec2 position)
{
    UiImage& background = UiBuilder::AddImage(parent, name, kRowSize, position, CardArt::kCardInside);
    Object& root = background.GetObject();
    auto& row = *root.AddComponent<StatDisplayInfo>();
    row.background = &background;
    row.statIcon = Ref<UiImage>(&CardArt::AddImage(root, "Icon", kIconSize, kIconPosition, ""));
    row.statName = &CardArt::AddText(root, "Name", kNameSize, kNamePosition, 20);
    row.baseStat = &CardArt::AddText(root, "Base", kValueSize, kBasePosition, 20);
    // The plus sign shares the bonus value's colour, so the two read as one addition to the base.
    row.plus = &CardArt::AddText(root, "Plus", kPlusSize, kPlusPosition, 20, kBonusColor);
    row.bonusStat = &CardArt::AddText(root, "Bonus", kValueSize, kBonusPosition, 20, kBonusColor);
    return row;
}

} // namespace ostrel
