// Builds the shop's cards as rows of its list: a frame, the reward's card on the left, the name
// and the counters in the middle, the button (or the sold-out word) on the right; product cards
// hold a line of reward cards under their name.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class CurrencyShopCard;
class FreeShopCard;
class GameAssets;
class Object;
class RVCharacterShopCard;
class RVShopCard;
class ShopCard;

struct ShopCardsBuilder
{
    // A row card's size, and a product card's (canvas units).
    static constexpr Vec2 kCardSize{500.0f, 140.0f};
    static constexpr Vec2 kProductCardSize{500.0f, 210.0f};

    // Each makes one card as the last child of the UI node `parent`; `assets` must outlive it.
    static FreeShopCard& BuildFreeCard(Object& parent, const GameAssets& assets);
    static RVShopCard& BuildRVCard(Object& parent, const GameAssets& assets);
    static RVCharacterShopCard& BuildCharacterCard(Object& parent, const GameAssets& assets);
    static CurrencyShopCard& BuildCurrencyCard(Object& parent, const GameAssets& assets);
    static ShopCard& BuildProductCard(Object& parent, const GameAssets& assets);
};

} // namespace ostrel
