#include "engine/render/Image.h"

#include "engine/io/Assert.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Image::Image(int width_, int height_, Color fill) : width(width_), height(height_)
{
    OSTREL_REQUIRE(width > 0 && width <= 4096 && height > 0 && height <= 4096,
                   "an image is 1 to 4096 pixels a side");
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(x, y, fill);
}

void Image::SetPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[at] = ToByte(color.r);
    rgba[at + 1] = ToByte(color.g);
    rgba[at + 2] = ToByte(color.b);
    rgba[at + 3] = ToByte(color.a);
}

void Image::BlendPixel(int x, int y, Color color)
{
    const Color under = GetPixel(x, y);
    const float alpha = color.a + under.a * (1.0f - color.a);
    if (alpha <= 0.0f)
        return SetPixel(x, y, Color::Clear());
    const auto mix = [&](float top, float bottom)
    { return (top * color.a + bottom * under.a * (1.0f - color.a)) / alpha; };
    SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha});
}

Color Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

} // namespace ostrel
