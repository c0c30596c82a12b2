// Text laid out the same way by every backend: the rich-text subset read into runs, lines
// broken at spaces to fit the rectangle, and each line's pieces placed by the alignment. The
// backend supplies the measure of a string, so layout and drawing agree.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

struct TextRun
{
    std::string text;
    Color color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// Reads `<color=#RRGGBB>` (or #RRGGBBAA), `</color>`, `<b>` and `</b>`, nested; any other or
// malformed tag is kept as text, and an unmatched closing tag is ignored. Runs that come out
// empty are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

struct TextLayout
{
    struct Piece
    {
        std::string text;
        Color color;
        bool bold = false;
        Vec2 position; // top-left, canvas pixels
        float width = 0.0f;
    };

    // Width in canvas pixels of `text` at the command's size, bold or not.
    using Measure = std::function<float(std::string_view text, bool bold)>;

    std::vector<Piece> pieces;
    // The widest line and the height of all lines.
    Vec2 size;
    int lineCount = 0;

    // `lineHeight` in canvas pixels. A word wider than the rectangle stands alone on its line.
    static TextLayout Build(const TextCommand& command, const Measure& measure, float lineHeight);
};

// The number of code points in UTF-8 text (a stray continuation byte counts as one).
std::size_t Utf8Length(std::string_view text);

} // namespace ostrel
