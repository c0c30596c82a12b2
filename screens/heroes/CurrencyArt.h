// The currencies' placeholder pictures, one shape a currency code: a coin for gold ("SC"), a cut
// gem for gems ("HC"), a drop for hero essence ("HE"), a star for quest points ("QP") and a badge
// for experience ("XP"), each painted in the colour the asset registry gives the currency.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <optional>
#include <string_view>

namespace ostrel
{

struct CurrencyArt
{
    // Width and height of every picture, in pixels.
    static constexpr int kSize = 64;

    // The picture of `code` in `color`; nothing for a code without a shape of its own.
    static std::optional<Image> Paint(std::string_view code, Color color);
};

} // namespace ostrel
