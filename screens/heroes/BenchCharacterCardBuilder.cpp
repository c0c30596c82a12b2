#include "screens/heroes/BenchCharacterCardBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "screens/heroes/BenchCharacterCard.h"

namespace ostrel
{

namespace
{

constexpr Color kPickedGlow = Color::FromRgb(0xF2C94C, 0.35f);
constexpr Color kOnGridShade = Color::FromRgb(0x000000, 0.45f);
constexpr Color kReadyBar = Color::FromRgb(0x4CAF50);
constexpr Vec2 kPictureSize{96.0f, 96.0f};
constexpr Vec2 kPictureCentre{0.0f, 14.0f};

UiImage& AddLook(Object& card, const std::string& name, Vec2 size, Vec2 position, Color color)
{
    UiImage& image = UiBuilder::AddImage(card, name, size, position, color);
    image.raycastTarget = false;
    return image;
}

} // namespace

BenchCharacterCard& BenchCharacterCardBuilder::Build(Object& parent, const GameAssets& assets,
                                                     const std::string& heroId)
{
    UiImage& frame = UiBuilder::AddImage(parent, "BenchCard_" + heroId, kCardSize, {}, UiTheme::kPopupFrame);
    frame.sprite.texture = "ui/rounded";
    frame.type = UiImage::Type::Sliced;
    Object& object = frame.GetObject();
    auto* card = object.AddComponent<BenchCharacterCard>();
    card->m_assets = &assets;

    UiImage& mask = UiBuilder::AddImage(object, "Mask", kPictureSize, kPictureCentre, Color::White());
    mask.sprite.texture = "ui/rounded";
    mask.type = UiImage::Type::Sliced;
    card->m_maskImage = &mask;
    UiImage& picture = AddLook(mask.GetObject(), "Picture", kPictureSize * 0.9f, {}, Color::White());
    picture.sprite.texture = "hero/" + heroId;
    picture.preserveAspect = true;

    card->m_enabledImage =
        &AddLook(object, "Enabled", {kCardSize.x - 16.0f, 6.0f}, {0.0f, -40.0f}, kReadyBar);
    UiBuilder::AddText(object, "Name", heroId, UiTheme::kFootnote, {0.0f, -56.0f}, {kCardSize.x, 24.0f});
    card->m_draggedImage = &AddLook(object, "Dragged", kCardSize, {}, kPickedGlow);
    card->m_disabledImage = &AddLook(object, "Disabled", kCardSize, {}, kOnGridShade);
    return *card;
}

} // namespace ostrel
