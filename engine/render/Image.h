// A picture in memory: straight-alpha RGBA, 8 bits a channel, rows top to bottom.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace ostrel
{

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    Image() = default;
    // A precondition: both sizes between 1 and 4096.
    Image(int width, int height, Color fill = Color::Clear());

    // Out-of-range points are ignored by SetPixel and read as clear by GetPixel.
    void SetPixel(int x, int y, Color color);
    // Draws `color` over the pixel with straight-alpha blending.
    void BlendPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
};

} // namespace ostrel
