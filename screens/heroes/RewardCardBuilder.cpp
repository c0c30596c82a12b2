/*
 * Assembles the card's node tree and wires each part into the RewardCard, which Init can then
 * fill. The card's asset pointer is set here because Init requires it.
 */
#include "screens/heroes/RewardCardBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/RewardCard.h"

namespace ostrel
{

namespace
{

// Offsets from the card's centre, with y upwards. On the 130 high card the icon spans y -30 to 54
// and the count -61 to -35, so they do not touch, while the marker overlaps the icon's top right
// corner.
constexpr Vec2 kIconSize{84.0f, 84.0f};
constexpr Vec2 kIconPosition{0.0f, 12.0f};
constexpr Vec2 kPieceSize{30.0f, 30.0f};
constexpr Vec2 kPiecePosition{36.0f, 46.0f};
constexpr Vec2 kCountSize{102.0f, 26.0f};
constexpr Vec2 kCountPosition{0.0f, -48.0f};

} // namespace

RewardCard& RewardCardBuilder::Build(Object& parent, const std::string& name, const GameAssets& assets,
                                     Vec2 position)
{
    // Runs for every card, so it has to bear repeated calls with the same assets.
    CardArt::RegisterPlaceholderArt(assets);
    RectTransform& node = UiFactory::CreateNode(parent, name, kCardSize);
    node.anchoredPosition = position;
    Object& root = node.GetObject();
    auto& card = *root.AddComponent<RewardCard>();
    card.m_assets = &assets;
    card.m_backgroundImage = &CardArt::AddFrame(root, kCardSize);
    card.m_icon = &CardArt::AddImage(root, "Icon", kIconSize, kIconPosition, "");
    Object& piece =
        CardArt::AddImage(root, "CharacterPiece", kPieceSize, kPiecePosition, "ui/circle", CardArt::kBonus)
            .GetObject();
    // A child of the marker, so hiding the marker hides the plus sign too.
    CardArt::AddText(piece, "Mark", kPieceSize, {}, 16, CardArt::kCardInside).SetText("+");
    card.m_characterPiece = &piece;
    card.m_countText = &CardArt::AddText(root, "Count", kCountSize, kCountPosition, 20);
    return card;
}

} // namespace ostrel
