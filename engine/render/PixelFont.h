// A built-in 5 x 7 pixel font (A-Z, 0-9 and a few signs) for the placeholder art's initials and
// icon glyphs, so generated sprites look the same with or without a font library.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <string_view>

namespace ostrel
{

class PixelFont
{
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // True when the pixel (column 0..4, row 0..6) of `glyph` is lit. Lower-case letters use the
    // capitals; characters without a glyph light nothing.
    static bool IsLit(char glyph, int column, int row);
    static bool HasGlyph(char glyph);
    // Draws `text` with its top-left corner at (x, y), each font pixel `scale` image pixels, one
    // font pixel between glyphs.
    static void Draw(Image& image, std::string_view text, int x, int y, int scale, Color color);
    // Width in image pixels of `text` drawn at `scale`.
    static int Width(std::string_view text, int scale);
};

} // namespace ostrel
