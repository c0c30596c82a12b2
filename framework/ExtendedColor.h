// Named colours for the game's art and texts: the game's own QuillYellow and BestRed, then the
// classic web colours in alphabetical order, all opaque, with the names spelled as the game's
// content uses them.
#pragma once

#include "engine/core/Color.h"

#include <array>
#include <optional>
#include <string_view>

namespace ostrel
{

class ExtendedColor
{
public:
    struct Named
    {
        std::string_view name;
        Color color;
    };
    static constexpr Color QuillYellow = Color::FromRgb(0xFFC400);
    static constexpr Color BestRed = Color::FromRgb(0xFF1800);
    static constexpr Color AliceBlue = Color::FromRgb(0xF0F8FF);
    static constexpr Color AntiqueWhite = Color::FromRgb(0xFAEBD7);
    static constexpr Color Aqua = Color::FromRgb(0x00FFFF);
    static constexpr Color Aquamarine = Color::FromRgb(0x7FFFD4);
    static constexpr Color Azure = Color::FromRgb(0xF0FFFF);
    static constexpr Color Beige = Color::FromRgb(0xF5F5DC);
    static constexpr Color Bisque = Color::FromRgb(0xFFE4C4);
    static constexpr Color Black = Color::FromRgb(0x000000);
    static constexpr Color BlanchedAlmond = Color::FromRgb(0xFFEBCD);
    static constexpr Color Blue = Color::FromRgb(0x0000FF);
    static constexpr Color BlueViolet = Color::FromRgb(0x8A2BE2);
    static constexpr Color Brown = Color::FromRgb(0xA52A2A);
    static constexpr Color Burlywood = Color::FromRgb(0xDEB887);
    static constexpr Color CadetBlue = Color::FromRgb(0x5F9EA0);
    static constexpr Color Chartreuse = Color::FromRgb(0x7FFF00);
    static constexpr Color Chocolate = Color::FromRgb(0xD2691E);
    static constexpr Color Coral = Color::FromRgb(0xFF7F50);
    static constexpr Color CornflowerBlue = Color::FromRgb(0x6495ED);
    static constexpr Color Cornsilk = Color::FromRgb(0xFFF8DC);
    static constexpr Color Crimson = Color::FromRgb(0xDC143C);
    static constexpr Color Cyan = Color::FromRgb(0x00FFFF);
    static constexpr Color DarkBlue = Color::FromRgb(0x00008B);
    static constexpr Color DarkCyan = Color::FromRgb(0x008B8B);
    static constexpr Color DarkGoldenrod = Color::FromRgb(0xB8860B);
    static constexpr Color DarkGray = Color::FromRgb(0xA9A9A9);
    static constexpr Color DarkGreen = Color::FromRgb(0x006400);
    static constexpr Color DarkKhaki = Color::FromRgb(0xBDB76B);
    static constexpr Color DarkMagenta = Color::FromRgb(0x8B008B);
    static constexpr Color DarkOliveGreen = Color::FromRgb(0x556B2F);
    static constexpr Color DarkOrange = Color::FromRgb(0xFF8C00);
    static constexpr Color DarkOrchid = Color::FromRgb(0x9932CC);
    static constexpr Color DarkRed = Color::FromRgb(0x8B0000);
    static constexpr Color DarkSalmon = Color::FromRgb(0xE9967A);
    static constexpr Color DarkSeaGreen = Color::FromRgb(0x8FBC8F);
    static constexpr Color DarkSlateBlue = Color::FromRgb(0x483D8B);
    static constexpr Color DarkSlateGray = Color::FromRgb(0x2F4F4F);
    static constexpr Color DarkTurquoise = Color::FromRgb(0x00CED1);
    static constexpr Color DarkViolet = Color::FromRgb(0x9400D3);
    static constexpr Color DeepPink = Color::FromRgb(0xFF1493);
    static constexpr Color DeepSkyBlue = Color::FromRgb(0x00BFFF);
    static constexpr Color DimGray = Color::FromRgb(0x696969);
    static constexpr Color DodgerBlue = Color::FromRgb(0x1E90FF);
    static constexpr Color FireBrick = Color::FromRgb(0xB22222);
    static constexpr Color FloralWhite = Color::FromRgb(0xFFFAF0);
    static constexpr Color ForestGreen = Color::FromRgb(0x228B22);
    static constexpr Color Fuchsia = Color::FromRgb(0xFF00FF);
    static constexpr Color Gainsboro = Color::FromRgb(0xDCDCDC);
    static constexpr Color GhostWhite = Color::FromRgb(0xF8F8FF);
    static constexpr Color Gold = Color::FromRgb(0xFFD700);
    static constexpr Color Goldenrod = Color::FromRgb(0xDAA520);
    static constexpr Color Gray = Color::FromRgb(0x808080);
    static constexpr Color Green = Color::FromRgb(0x008000);
    static constexpr Color GreenYellow = Color::FromRgb(0xADFF2F);
    static constexpr Color Honeydew = Color::FromRgb(0xF0FFF0);
    static constexpr Color HotPink = Color::FromRgb(0xFF69B4);
    static constexpr Color IndianRed = Color::FromRgb(0xCD5C5C);
    static constexpr Color Indigo = Color::FromRgb(0x4B0082);
    static constexpr Color Ivory = Color::FromRgb(0xFFFFF0);
    static constexpr Color Khaki = Color::FromRgb(0xF0E68C);
    static constexpr Color Lavender = Color::FromRgb(0xE6E6FA);
    static constexpr Color Lavenderblush = Color::FromRgb(0xFFF0F5);
    static constexpr Color LawnGreen = Color::FromRgb(0x7CFC00);
    static constexpr Color LemonChiffon = Color::FromRgb(0xFFFACD);
    static constexpr Color LightBlue = Color::FromRgb(0xADD8E6);
    static constexpr Color LightCoral = Color::FromRgb(0xF08080);
    static constexpr Color LightCyan = Color::FromRgb(0xE0FFFF);
    static constexpr Color LightGoldenodYellow = Color::FromRgb(0xFAFAD2);
    static constexpr Color LightGray = Color::FromRgb(0xD3D3D3);
    static constexpr Color LightGreen = Color::FromRgb(0x90EE90);
    static constexpr Color LightPink = Color::FromRgb(0xFFB6C1);
    static constexpr Color LightSalmon = Color::FromRgb(0xFFA07A);
    static constexpr Color LightSeaGreen = Color::FromRgb(0x20B2AA);
    static constexpr Color LightSkyBlue = Color::FromRgb(0x87CEFA);
    static constexpr Color LightSlateGray = Color::FromRgb(0x778899);
    static constexpr Color LightSteelBlue = Color::FromRgb(0xB0C4DE);
    static constexpr Color LightYellow = Color::FromRgb(0xFFFFE0);
    static constexpr Color Lime = Color::FromRgb(0x00FF00);
    static constexpr Color LimeGreen = Color::FromRgb(0x32CD32);
    static constexpr Color Linen = Color::FromRgb(0xFAF0E6);
    static constexpr Color Magenta = Color::FromRgb(0xFF00FF);
    static constexpr Color Maroon = Color::FromRgb(0x800000);
    static constexpr Color MediumAquamarine = Color::FromRgb(0x66CDAA);
    static constexpr Color MediumBlue = Color::FromRgb(0x0000CD);
    static constexpr Color MediumOrchid = Color::FromRgb(0xBA55D3);
    static constexpr Color MediumPurple = Color::FromRgb(0x9370DB);
    static constexpr Color MediumSeaGreen = Color::FromRgb(0x3CB371);
    static constexpr Color MediumSlateBlue = Color::FromRgb(0x7B68EE);
    static constexpr Color MediumSpringGreen = Color::FromRgb(0x00FA9A);
    static constexpr Color MediumTurquoise = Color::FromRgb(0x48D1CC);
    static constexpr Color MediumVioletRed = Color::FromRgb(0xC71585);
    static constexpr Color MidnightBlue = Color::FromRgb(0x191970);
    static constexpr Color Mintcream = Color::FromRgb(0xF5FFFA);
    static constexpr Color MistyRose = Color::FromRgb(0xFFE4E1);
    static constexpr Color Moccasin = Color::FromRgb(0xFFE4B5);
    static constexpr Color NavajoWhite = Color::FromRgb(0xFFDEAD);
    static constexpr Color Navy = Color::FromRgb(0x000080);
    static constexpr Color OldLace = Color::FromRgb(0xFDF5E6);
    static constexpr Color Olive = Color::FromRgb(0x808000);
    static constexpr Color Olivedrab = Color::FromRgb(0x6B8E23);
    static constexpr Color Orange = Color::FromRgb(0xFFA500);
    static constexpr Color Orangered = Color::FromRgb(0xFF4500);
    static constexpr Color Orchid = Color::FromRgb(0xDA70D6);
    static constexpr Color PaleGoldenrod = Color::FromRgb(0xEEE8AA);
    static constexpr Color PaleGreen = Color::FromRgb(0x98FB98);
    static constexpr Color PaleTurquoise = Color::FromRgb(0xAFEEEE);
    static constexpr Color PaleVioletred = Color::FromRgb(0xDB7093);
    static constexpr Color PapayaWhip = Color::FromRgb(0xFFEFD5);
    static constexpr Color PeachPuff = Color::FromRgb(0xFFDAB9);
    static constexpr Color Peru = Color::FromRgb(0xCD853F);
    static constexpr Color Pink = Color::FromRgb(0xFFC0CB);
    static constexpr Color Plum = Color::FromRgb(0xDDA0DD);
    static constexpr Color PowderBlue = Color::FromRgb(0xB0E0E6);
    static constexpr Color Purple = Color::FromRgb(0x800080);
    static constexpr Color Red = Color::FromRgb(0xFF0000);
    static constexpr Color RosyBrown = Color::FromRgb(0xBC8F8F);
    static constexpr Color RoyalBlue = Color::FromRgb(0x4169E1);
    static constexpr Color SaddleBrown = Color::FromRgb(0x8B4513);
    static constexpr Color Salmon = Color::FromRgb(0xFA8072);
    static constexpr Color SandyBrown = Color::FromRgb(0xF4A460);
    static constexpr Color SeaGreen = Color::FromRgb(0x2E8B57);
    static constexpr Color SeaShell = Color::FromRgb(0xFFF5EE);
    static constexpr Color Sienna = Color::FromRgb(0xA0522D);
    static constexpr Color Silver = Color::FromRgb(0xC0C0C0);
    static constexpr Color SkyBlue = Color::FromRgb(0x87CEEB);
    static constexpr Color SlateBlue = Color::FromRgb(0x6A5ACD);
    static constexpr Color SlateGray = Color::FromRgb(0x708090);
    static constexpr Color Snow = Color::FromRgb(0xFFFAFA);
    static constexpr Color SpringGreen = Color::FromRgb(0x00FF7F);
    static constexpr Color SteelBlue = Color::FromRgb(0x4682B4);
    static constexpr Color Tan = Color::FromRgb(0xD2B48C);
    static constexpr Color Teal = Color::FromRgb(0x008080);
    static constexpr Color Thistle = Color::FromRgb(0xD8BFD8);
    static constexpr Color Tomato = Color::FromRgb(0xFF6347);
    static constexpr Color Turquoise = Color::FromRgb(0x40E0D0);
    static constexpr Color Violet = Color::FromRgb(0xEE82EE);
    static constexpr Color Wheat = Color::FromRgb(0xF5DEB3);
    static constexpr Color White = Color::FromRgb(0xFFFFFF);
    static constexpr Color WhiteSmoke = Color::FromRgb(0xF5F5F5);
    static constexpr Color Yellow = Color::FromRgb(0xFFFF00);
    static constexpr Color YellowGreen = Color::FromRgb(0x9ACD32);

    // Every named colour, QuillYellow and BestRed first, then the web colours in order.
    static const std::array<Named, 142>& All();
    // The colour of that exact name; nothing for an unknown one.
    [[nodiscard]] static std::optional<Color> Find(std::string_view name);
    // `color` with its alpha replaced.
    static constexpr Color Alphaise(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
};

} // namespace ostrel
