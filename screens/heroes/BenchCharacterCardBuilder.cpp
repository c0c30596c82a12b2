#include "screens/heroes/BenchCharacterCardBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "screens/heroes/BenchCharacterCard.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"

namespace ostrel
{

namespace
{

constexpr Color kReadyBar = Color::FromRgb(0x4CAF50);
constexpr Color kPickedGlow = Color::FromRgb(0xF2C94C, 0.35f);
constexpr Color kOnGridShade = Color::FromRgb(0x000000, 0.5f);
constexpr Vec2 kReadyBarSize{CharacterCardBuilder::kCardSize.x - 24.0f, 5.0f};
constexpr float kReadyBarY = -CharacterCardBuilder::kCardSize.y / 2.0f + 8.0f;

// A look over the card that lets touches through to the frame.
UiImage& AddLook(Object& card, const std::string& name, Vec2 size, float y, Color color)
{
    UiImage& image = CardArt::AddImage(card, name, size, {0.0f, y}, "", color);
    image.raycastTarget = false;
    return image;
}

} // namespace

BenchCharacterCard& BenchCharacterCardBuilder::Build(Object& parent, const GameAssets& assets,
                                                     const std::string& heroId)
{
    auto& card = CharacterCardBuilder::Build<BenchCharacterCard>(parent, "BenchCard_" + heroId, assets);
    Object& root = card.GetObject();
    // The frame under the picture keeps taking touches when the mask stops (a hero on the grid),
    // so the card can still be tapped to take the hero back.
    card.m_maskImage = card.m_charImageList.front();
    card.m_enabledImage = &AddLook(root, "Enabled", kReadyBarSize, kReadyBarY, kReadyBar);
    card.m_draggedImage = &AddLook(root, "Dragged", CharacterCardBuilder::kCardSize, 0.0f, kPickedGlow);
    card.m_disabledImage = &AddLook(root, "Disabled", CharacterCardBuilder::kCardSize, 0.0f, kOnGridShade);
    return card;
}

} // namespace ostrel
