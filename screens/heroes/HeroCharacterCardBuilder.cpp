/*
 * Hangs the token bar under a card made by CharacterCardBuilder and stores its parts in the card,
 * for HeroCharacterCard::Init to fill. Track, fill, text and icon are children of one group, so a
 * single alpha hides them together.
 */
#include "screens/heroes/HeroCharacterCardBuilder.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "screens/heroes/HeroCharacterCard.h"

namespace ostrel
{

namespace
{

// Under the card: the card's half height and a gap.
constexpr Vec2 kBarPosition{-8.0f, -CharacterCardBuilder::kCardSize.y / 2.0f - 16.0f};
constexpr Vec2 kBarSize{108.0f, 20.0f};
constexpr Vec2 kIconSize{22.0f, 22.0f};
// 54 + 14 = 68 from the bar's centre: with a half width of 11, the icon begins 3 units past the
// bar's end.
constexpr Vec2 kIconPosition{kBarSize.x / 2.0f + 14.0f, 0.0f};

} // namespace

HeroCharacterCard& HeroCharacterCardBuilder::Build(Object& parent, const std::string& name,
                                                   const GameAssets& assets, Vec2 position)
{
    auto& card = CharacterCardBuilder::Build<HeroCharacterCard>(parent, name, assets, position);
    // The order must follow ProgressColor, as Init indexes this array with it.
    card.m_colors = {kFilling, kFull, kMaxed};
    RectTransform& progress = UiFactory::CreateNode(card.GetObject(), "Progression", kBarSize);
    progress.anchoredPosition = kBarPosition;
    card.m_progressionCanvasGroup = progress.GetObject().AddComponent<CanvasGroup>();
    Object& bar = progress.GetObject();
    // Plain images: the bar keeps its colours on the grey card of a hero not owned yet.
    UiBuilder::AddImage(bar, "Track", kBarSize, {}, UiTheme::kBarTrack);
    // White is only a start; Init replaces it with one of the three colours.
    UiImage& fill = UiBuilder::AddImage(bar, "Fill", kBarSize, {}, Color::White());
    fill.type = UiImage::Type::Filled;
    card.m_progressionFillImg = &fill;
    card.m_progressionText = &CardArt::AddText(bar, "Text", kBarSize, {}, 14);
    Object& icon =
        CardArt::AddImage(bar, "AscensionReady", kIconSize, kIconPosition, "ui/circle", kFull).GetObject();
    CardArt::AddText(icon, "Arrow", kIconSize, {}, 14).SetText("\u25B2");
    card.m_ascensionAvailableIcon = &icon;
    return card;
}

} // namespace ostrel
