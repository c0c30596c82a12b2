/*
 * Extends the hero card made by CharacterCardBuilder with the looks a fight needs, and stores each
 * new image in the card's Ref fields so that the card can drive it. Order matters throughout:
 * siblings are drawn in order, so the sequence of the calls, with two explicit moves, decides what
 * covers what. AddLook makes a plain image that ignores touches, and AddBar turns such an image
 * into a fillable bar.
 */
#include "screens/heroes/CombatCharacterCardBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/UiTheme.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "screens/heroes/CombatCharacterCard.h"

namespace ostrel
{

namespace
{

constexpr Color kGlow = Color::FromRgb(0xFFE082);
constexpr Color kSpellReady = Color::FromRgb(0xFFB300);
constexpr Color kFlame = Color::FromRgb(0xFF7043);
constexpr Color kHealth = Color::FromRgb(0x43A047);
constexpr Color kHealthOverlay = Color::FromRgb(0xFFFFFF, 0.25f);
constexpr Color kEnergy = Color::FromRgb(0x42A5F5);
constexpr Vec2 kCard = CharacterCardBuilder::kCardSize;
constexpr Vec2 kGlowSize{kCard.x + 24.0f, kCard.y + 24.0f};
constexpr Vec2 kHealthSize{kCard.x, 12.0f};
constexpr Vec2 kEnergySize{kCard.x, 7.0f};
// Both bar heights are centres measured from the card's centre. The health bar is 12 high and
// centred 10 under the card's edge, so it covers 4 to 16 under it; the energy bar, 7 high and
// centred 23 under, covers 19.5 to 26.5. Both stay within kBarsHeight.
constexpr float kHealthY = -kCard.y / 2.0f - 10.0f;
constexpr float kEnergyY = kHealthY - 13.0f;

// A look that lets touches through to the card.
UiImage& AddLook(Object& parent, const std::string& name, Vec2 size, Vec2 position, const std::string& sprite,
                 Color color)
{
    UiImage& image = CardArt::AddImage(parent, name, size, position, sprite, color);
    image.raycastTarget = false;
    return image;
}

// A horizontal bar that fills from the left.
UiImage& AddBar(Object& parent, const std::string& name, Vec2 size, float y, Color color)
{
    UiImage& bar = AddLook(parent, name, size, {0.0f, y}, "", color);
    bar.type = UiImage::Type::Filled;
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    return bar;
}

} // namespace

CombatCharacterCard& CombatCharacterCardBuilder::Build(Object& parent, const GameAssets& assets,
                                                       const std::string& heroId, Vec2 position)
{
    // The card's creation hook reads the looks set below.
    const Engine::BuildScope build(parent.engine());
    auto& card =
        CharacterCardBuilder::Build<CombatCharacterCard>(parent, "CombatCard_" + heroId, assets, position);
    Object& root = card.GetObject();
    card.m_rectTransform = root.GetComponent<RectTransform>();
    // The list must already hold a picture here: neither front() nor the dereference is checked.
    UiImage& picture = *card.m_charImageList.front();
    card.m_characterImage = &picture;
    if (Object* inside = root.FindChild("Inside"))
        card.m_backgroundImage = inside->GetComponent<UiImage>();

    // The glow is 24 units larger than the card each way, so a rim of 12 shows on every side once
    // it lies behind.
    UiImage& glow = AddLook(root, "Glow", kGlowSize, {}, "ui/rounded", kGlow);
    glow.type = UiImage::Type::Sliced;
    glow.GetObject().SetAsFirstSibling();
    card.m_glowImage = &glow;

    const RectTransform& pictureRect = *picture.GetObject().GetComponent<RectTransform>();
    UiImage& ready = AddLook(root, "SpellReadyBackground", pictureRect.sizeDelta,
                             pictureRect.anchoredPosition, "ui/circle", kSpellReady);
    // Taking the picture's own index puts the circle just before the picture, so it is drawn right
    // behind it and not over it.
    ready.GetObject().SetSiblingIndex(picture.GetObject().GetSiblingIndex());
    card.m_backgroundSpellReady = &ready;
    // The flame stays after the picture and is a tenth larger, so it covers the picture and
    // reaches past its edge.
    card.m_flameSpellReady = &AddLook(root, "Flame", pictureRect.sizeDelta * 1.1f,
                                      pictureRect.anchoredPosition, "ui/circle", kFlame);

    // The four health images share one place and size, so their order is their layering: track,
    // feedback, health, overlay. The feedback shows only where it is filled further than the
    // health bar above it.
    AddLook(root, "HealthTrack", kHealthSize, {0.0f, kHealthY}, "", UiTheme::kBarTrack);
    card.m_healthBarFeedback =
        &AddBar(root, "HealthFeedback", kHealthSize, kHealthY, card.m_damageFeedbackColor);
    card.m_healthBar = &AddBar(root, "Health", kHealthSize, kHealthY, kHealth);
    card.m_healthBarOverlay = &AddBar(root, "HealthOverlay", kHealthSize, kHealthY, kHealthOverlay);
    AddLook(root, "EnergyTrack", kEnergySize, {0.0f, kEnergyY}, "", UiTheme::kBarTrack);
    card.m_energyBarOverlay = &AddBar(root, "EnergyOverlay", kEnergySize, kEnergyY, kEnergy);
    card.m_energyBar = &AddBar(root, "Energy", kEnergySize, kEnergyY, kEnergy);
    return card;
}

} // namespace ostrel
