/*
 * Assembles one item card as a small tree of UI nodes and registers the changeable parts in the
 * ItemCard's element lists, so the card can draw an item without knowing the layout. Each of those
 * lists gets exactly one element here. Build makes the frame and the contents first, then the worn
 * mark and the two whole-card overlays, and last the button on the root.
 */
#include "screens/heroes/ItemCardBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/ItemCard.h"

namespace ostrel
{

namespace
{

// Offsets run from the card's centre, so a 120 by 160 card reaches 60 to each side and 80 up and
// down. The picture, 80 high and centred at 20, covers -20 to 60, so the level badge (56 to 76)
// and the count (-28 to -8) overlap its edges a little.
constexpr Vec2 kPictureSize{80.0f, 80.0f};
constexpr Vec2 kPicturePosition{0.0f, 20.0f};
constexpr Vec2 kLevelSize{52.0f, 20.0f};
constexpr Vec2 kLevelPosition{-28.0f, 66.0f};
constexpr Vec2 kWornSize{22.0f, 22.0f};
constexpr Vec2 kWornPosition{42.0f, 66.0f};
constexpr Vec2 kCountSize{44.0f, 20.0f};
constexpr Vec2 kCountPosition{34.0f, -18.0f};
constexpr Vec2 kRarityGemSize{18.0f, 18.0f};
constexpr Vec2 kRarityGemPosition{-44.0f, -18.0f};
constexpr Vec2 kExpSize{104.0f, 14.0f};
constexpr Vec2 kExpPosition{0.0f, -34.0f};
constexpr Vec2 kLineSize{116.0f, 18.0f};
constexpr float kNameY = -52.0f;
constexpr float kRarityY = -68.0f;
constexpr Color kWorn = Color::FromRgb(0x3FAE5A);
// The alpha of 0.6 keeps the item visible under the tint.
constexpr Color kPicked = Color::FromRgb(0x1B5E9E, 0.6f);
constexpr Color kEmptySlot = Color::FromRgb(0x2A3044);
constexpr Color kEmptyMark = Color::FromRgb(0x6A7390);

// A look that lies over the whole card and lets touches through to it.
Object& AddOverlay(Object& card, const std::string& name, Color color, const std::string& mark, int markSize,
                   Color markColor)
{
    UiImage& overlay = UiBuilder::AddImage(card, name, ItemCardBuilder::kCardSize, {}, color);
    overlay.raycastTarget = false;
    CardArt::AddText(overlay.GetObject(), "Mark", ItemCardBuilder::kCardSize, {}, markSize, markColor)
        .SetText(mark);
    return overlay.GetObject();
}

// The fill and the figures are children of the track and share its size, so moving the track moves
// the whole bar.
void AddExperienceBar(ItemCard& card, Object& root)
{
    Object& bar =
        UiBuilder::AddImage(root, "Experience", kExpSize, kExpPosition, UiTheme::kBarTrack).GetObject();
    UiImage& fill = UiBuilder::AddImage(bar, "Fill", kExpSize, {}, UiTheme::kBarFill);
    fill.type = UiImage::Type::Filled;
    // Empty until an owned equipment's experience fills it.
    fill.SetFillAmount(0.0f);
    card.m_expFillImageList.emplace_back(&fill);
    card.m_expTextList.emplace_back(&CardArt::AddText(bar, "Figures", kExpSize, {}, 11));
}

} // namespace

ItemCard& ItemCardBuilder::Build(Object& parent, const std::string& name, const GameAssets& assets,
                                 Vec2 position)
{
    // Runs before the first image is added, since pieces below ask for their art by name, such as
    // "ui/rounded".
    CardArt::RegisterPlaceholderArt(assets);
    RectTransform& node = UiFactory::CreateNode(parent, name, kCardSize);
    node.anchoredPosition = position;
    Object& root = node.GetObject();
    auto& card = *root.AddComponent<ItemCard>();
    card.m_assets = &assets;
    card.m_rarityColorImageList.emplace_back(&CardArt::AddFrame(root, kCardSize));
    card.m_itemImageList.emplace_back(
        &CardArt::AddImage(root, "Picture", kPictureSize, kPicturePosition, ""));
    card.m_levelTextList.emplace_back(&CardArt::AddText(root, "Level", kLevelSize, kLevelPosition, 14));
    card.m_countTextList.emplace_back(&CardArt::AddText(root, "Count", kCountSize, kCountPosition, 16));
    card.m_raritySpriteImageList.emplace_back(
        &CardArt::AddImage(root, "RarityGem", kRarityGemSize, kRarityGemPosition, "ui/rounded"));
    AddExperienceBar(card, root);
    card.m_itemTextList.emplace_back(&CardArt::AddText(root, "Name", kLineSize, {0.0f, kNameY}, 11));
    card.m_rarityTextList.emplace_back(&CardArt::AddText(root, "Rarity", kLineSize, {0.0f, kRarityY}, 11));

    Object& worn = CardArt::AddImage(root, "Worn", kWornSize, kWornPosition, "ui/circle", kWorn).GetObject();
    CardArt::AddText(worn, "Mark", kWornSize, {}, 13).SetText("E");
    // The worn, picked and empty looks all start hidden, so a fresh card shows none of them until
    // it is drawn.
    worn.SetActive(false);
    card.m_equippedGOList.emplace_back(&worn);
    Object& picked = AddOverlay(root, "Picked", kPicked, "\u2714", 48, UiTheme::kText);
    picked.SetActive(false);
    card.m_selectedGOList.emplace_back(&picked);
    Object& empty = AddOverlay(root, "Empty", kEmptySlot, "+", 48, kEmptyMark);
    empty.SetActive(false);
    card.m_emptyGOList.emplace_back(&empty);
    // The button sits on the root and the overlays give up touches, so a tap still counts on a
    // card that shows as picked or empty.
    card.pushButton = root.AddComponent<PushButton>();
    return card;
}

} // namespace ostrel
