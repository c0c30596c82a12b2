// The cards' placeholder art and shared pieces: every picture name the asset registry gives the
// cards (hero pictures, class, faction and rarity icons, item and currency sprites) painted by
// name, and the recolourable images, texts and frames the card builders put together.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "framework/UiTheme.h"

#include <string>
#include <string_view>

namespace ostrel
{

class GameAssets;
class Object;
class Text;
class ZembrinImage;

struct CardArt
{
    static constexpr Color kCardInside = Color::FromRgb(0x20263A);
    static constexpr Color kBadge = Color::FromRgb(0x10131C, 0.85f);
    static constexpr Color kBonus = Color::FromRgb(0xFFD75A);

    // Registers a placeholder under every sprite name of the registry's heroes, classes,
    // factions, rarities, items, currencies and stats that has no picture yet: heroes as their disc,
    // currencies as their own picture (CurrencyArt), the others as glyph icons. A registry is
    // walked once: calling again with it changes nothing, until its lists are read anew.
    static void RegisterPlaceholderArt(const GameAssets& assets);

    // The picture of a currency ("SC", or "XP" for experience) from the registry's list, which
    // builders can read before the content's lookups are ready; empty when the registry has none.
    // Every screen that shows a currency takes its picture from here.
    static std::string CurrencySprite(const GameAssets& assets, std::string_view currencyCode);

    // A recolourable image (greyed with its card) of `size` at `position` from the parent's
    // centre, showing `sprite` (empty: a plain fill) in `color`.
    static ZembrinImage& AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 position,
                                  const std::string& sprite, Color color = Color::White());
    // A centred text of the theme's font at `fontSize`, written by the card's logic.
    static Text& AddText(Object& parent, const std::string& name, Vec2 size, Vec2 position, int fontSize,
                         Color color = UiTheme::kText);
    // A card's outer frame and inside: returns the frame, which takes the rarity colour.
    static ZembrinImage& AddFrame(Object& card, Vec2 size);
};

} // namespace ostrel
