/*
 * Copies one style onto whichever of the text, outline and icon parts exist, resolving the icon's
 * name to a sprite on the way.
 */
#include "staging/IndicatorStyle.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "framework/ZembrinImage.h"

namespace ostrel
{

std::string IndicatorIconSprite(const std::string& icon)
{
    // Painted names ("ui/circle") and registered sprites draw as they are.
    if (icon.empty() || icon.find('/') != std::string::npos || SpriteRegistry::Get().Revision(icon) != 0)
        return icon;
    // A plain unregistered name such as "burn" becomes "icon/burn", while "ui/circle" has already
    // returned unchanged.
    return "icon/" + icon;
}

void ApplyIndicatorStyle(const IndicatorStyle& style, const IndicatorParts& parts, bool hideIconWithout)
{
    if (parts.text)
        parts.text->color = style.color;
    if (parts.outlineText)
        parts.outlineText->color = style.outlineColor;
    ZembrinImage* icon = parts.icon;
    if (!icon)
        return;
    // Must precede the empty-icon return, or a style without an icon would leave the previous one
    // showing. With the flag off, visibility is left alone.
    if (hideIconWithout)
        icon->GetObject().SetActive(!style.icon.empty());
    if (style.icon.empty())
        return;
    icon->sprite.texture = IndicatorIconSprite(style.icon);
    icon->color = style.color;
    icon->gradientType = ZembrinImage::GradientType::Vertical;
    icon->gradientColor = style.secondaryColor;
    icon->outlineColor = style.outlineColor;
}

} // namespace ostrel
