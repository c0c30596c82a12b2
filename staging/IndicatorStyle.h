// The styling the fight display's floating numbers, effect names and effect icons share: text
// colours with an outline pass, and an icon recoloured with a vertical gradient.
#pragma once

#include "engine/core/Color.h"

#include <string>

namespace ostrel
{

class Text;
class ZembrinImage;

struct IndicatorStyle
{
    Color color;          // the text's and icon's top colour
    Color secondaryColor; // their bottom colour
    Color outlineColor;
    std::string icon; // sprite name; empty for none
};

struct IndicatorParts
{
    Text* text = nullptr;        // may be null
    Text* outlineText = nullptr; // drawn behind the text; may be null
    ZembrinImage* icon = nullptr;
};

// The sprite an authored icon name draws: a painted or registered sprite of that name, else the
// placeholder glyph icon painted for it.
std::string IndicatorIconSprite(const std::string& icon);

// Our text draws in one colour: the style's top colour. The icon takes the style only when the
// style names one; with `hideIconWithout` it is also shown exactly when the style names one.
void ApplyIndicatorStyle(const IndicatorStyle& style, const IndicatorParts& parts,
                         bool hideIconWithout = true);

} // namespace ostrel
