#include "framework/ColorAdjustment.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

struct Hsv
{
    float h = 0.0f; // turns, [0, 1)
    float s = 0.0f;
    float v = 0.0f;
};

Hsv ToHsv(Color c)
{
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv hsv{0.0f, max > 0.0f ? delta / max : 0.0f, max};
    if (delta <= 0.0f)
        return hsv;
    float sixths = 0.0f;
    if (max == c.r)
        sixths = (c.g - c.b) / delta;
    else if (max == c.g)
        sixths = 2.0f + (c.b - c.r) / delta;
    else
        sixths = 4.0f + (c.r - c.g) / delta;
    hsv.h = sixths / 6.0f;
    hsv.h -= std::floor(hsv.h);
    return hsv;
}

Color FromHsv(Hsv hsv, float alpha)
{
    const float sixths = hsv.h * 6.0f;
    const float sector = std::floor(sixths);
    const float f = sixths - sector;
    const float p = hsv.v * (1.0f - hsv.s);
    const float q = hsv.v * (1.0f - hsv.s * f);
    const float t = hsv.v * (1.0f - hsv.s * (1.0f - f));
    switch (static_cast<int>(sector) % 6)
    {
    case 0:
        return {hsv.v, t, p, alpha};
    case 1:
        return {q, hsv.v, p, alpha};
    case 2:
        return {p, hsv.v, t, alpha};
    case 3:
        return {p, q, hsv.v, alpha};
    case 4:
        return {t, p, hsv.v, alpha};
    default:
        return {hsv.v, p, q, alpha};
    }
}

float Finite(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

bool ColorAdjustment::IsNeutral() const
{
    const float hue = Finite(hueShift, 0.0f);
    return hue == std::floor(hue) && Finite(saturation, 1.0f) == 1.0f && Finite(value, 1.0f) == 1.0f &&
           !(Finite(grayscale, 0.0f) > 0.0f);
}

Color ColorAdjustment::Apply(Color color) const
{
    const float hue = Finite(hueShift, 0.0f);
    const float sat = std::max(0.0f, Finite(saturation, 1.0f));
    const float val = std::max(0.0f, Finite(value, 1.0f));
    const float gray = std::clamp(Finite(grayscale, 0.0f), 0.0f, 1.0f);
    const Color clamped{std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                        std::clamp(color.b, 0.0f, 1.0f), color.a};

    Hsv hsv = ToHsv(clamped);
    hsv.h += hue;
    hsv.h -= std::floor(hsv.h);
    hsv.s = std::min(1.0f, hsv.s * sat);
    hsv.v = std::min(1.0f, hsv.v * val);
    const Color shifted = FromHsv(hsv, color.a);
    const float grey = Luminance(shifted);
    return Color::Lerp(shifted, {grey, grey, grey, color.a}, gray);
}

Image ColorAdjustment::Apply(const Image& image, Color before, Color after) const
{
    Image out = image;
    const bool neutral = IsNeutral();
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4)
    {
        std::uint8_t* pixel = &out.rgba[i];
        Color c = Color{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f} * before;
        if (!neutral)
            c = Apply(c);
        c = c * after;
        pixel[0] = ToByte(c.r);
        pixel[1] = ToByte(c.g);
        pixel[2] = ToByte(c.b);
        pixel[3] = ToByte(c.a);
    }
    return out;
}

float ColorAdjustment::Luminance(Color color)
{
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

} // namespace ostrel
