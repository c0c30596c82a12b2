/*
 * Lays out one chooser row and connects its parts to the ItemSelectCard component. The background
 * image's node is the row's root, and the card, power line, portrait and buttons hang under it.
 * The portrait and Replace form the worn group and Equip the free group, which
 * ItemSelectCard::Init switches between.
 */
#include "screens/heroes/ItemSelectCardBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/ItemSelectCard.h"

namespace ostrel
{

namespace
{

constexpr const char* kEquipTerm = "EQUIP";
constexpr const char* kReplaceTerm = "REPLACE";
// Measured from the centre of a 500 wide row. The card, 120 wide, covers -240 to -120; the power
// line runs from -110 to 130 and the portrait from 165 to 225, so the three stay apart.
constexpr Vec2 kCardPosition{-180.0f, 0.0f};
constexpr Vec2 kPowerSize{240.0f, 30.0f};
constexpr Vec2 kPowerPosition{10.0f, 45.0f};
constexpr Vec2 kWearerSize{60.0f, 60.0f};
constexpr Vec2 kWearerPosition{195.0f, 45.0f};
constexpr Vec2 kButtonPosition{90.0f, -40.0f};

} // namespace

ItemSelectCard& ItemSelectCardBuilder::Build(Object& parent, const std::string& name,
                                             const GameAssets& assets, Vec2 position)
{
    // The row wires its buttons when created: every field is set before that.
    Engine::BuildScope build(parent.engine());
    UiImage& background = UiBuilder::AddImage(parent, name, kRowSize, position, UiTheme::kPopupFrame);
    Object& root = background.GetObject();
    auto& row = *root.AddComponent<ItemSelectCard>();
    row.m_assets = &assets;
    row.itemCard = &ItemCardBuilder::Build(root, "ItemCard", assets, kCardPosition);
    row.m_itemAttributeText = &CardArt::AddText(root, "Power", kPowerSize, kPowerPosition, 22);

    ZembrinImage& wearer = CardArt::AddImage(root, "Wearer", kWearerSize, kWearerPosition, "");
    row.m_alreadyEquipedCharacter = &wearer;
    // Both buttons take the same place, which works because Init shows one and hides the other.
    PushButton& equip = UiBuilder::AddButton(root, "EquipButton", kEquipTerm, kButtonPosition);
    PushButton& replace = UiBuilder::AddButton(root, "ReplaceButton", kReplaceTerm, kButtonPosition);
    row.m_equipBtn = &equip;
    row.m_replaceBtn = &replace;
    row.m_equippedListGO = {Ref<Object>(&wearer.GetObject()), Ref<Object>(&replace.GetObject())};
    row.m_nonEquippedListGO = {Ref<Object>(&equip.GetObject())};
    return row;
}

} // namespace ostrel
