#include "framework/ZembrinSpriteGroup.h"

#include "engine/core/Object.h"

namespace ostrel
{

void ZembrinSpriteGroup::FindAllSprites()
{
    m_zembrinSprites.clear();
    for (ZembrinSpriteRenderer* sprite : GetObject().GetComponentsInChildren<ZembrinSpriteRenderer>(true))
        m_zembrinSprites.emplace_back(sprite);
}

void ZembrinSpriteGroup::ApplySettings()
{
    for (const Ref<ZembrinSpriteRenderer>& sprite : m_zembrinSprites)
    {
        if (!sprite)
            continue;
        sprite->color = color;
        sprite->hueShift = hueShift;
        sprite->saturation = saturation;
        sprite->value = value;
        sprite->grayscale = grayscale;
        sprite->UpdatePropertyBlock(hueShift, saturation, value, grayscale, color);
    }
}

} // namespace ostrel
