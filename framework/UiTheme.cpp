#include "framework/UiTheme.h"

#include "engine/ui/Text.h"

namespace ostrel
{

void UiTheme::Apply(Text& text, TextStyle style)
{
    text.font = kFont;
    text.fontSize = style.fontSize;
    text.color = style.color;
    text.alignment = TextAnchor::MiddleCenter;
}

} // namespace ostrel
