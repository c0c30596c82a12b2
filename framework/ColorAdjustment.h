// Hue shift, saturation, value and grayscale as our recolouring images and sprites apply them,
// computed on the CPU for the game's flat art: the colour goes to HSV, its hue turns by
// `hueShift` (in turns: 0.5 is the opposite colour, any value wraps), its saturation and value
// are scaled, then it is mixed towards its grey by `grayscale`. Alpha is never touched.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace ostrel
{

struct ColorAdjustment
{
    float hueShift = 0.0f;
    float saturation = 1.0f;
    float value = 1.0f;
    float grayscale = 0.0f;

    constexpr bool operator==(const ColorAdjustment&) const = default;
    // Changes no colour.
    bool IsNeutral() const;

    // The adjusted colour. Scaled saturation and value are kept in [0, 1], grayscale counts in
    // [0, 1]; a field that is not a finite number counts as its neutral value.
    Color Apply(Color color) const;
    // Every pixel of `image` multiplied by `before`, adjusted, then multiplied by `after` (alpha
    // included in both products).
    Image Apply(const Image& image, Color before = Color::White(), Color after = Color::White()) const;

    // The grey of a colour (weights 0.299, 0.587, 0.114).
    static float Luminance(Color color);
};

} // namespace ostrel
