#include "staging/UnmirroredSprite.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace ostrel
{

void UnmirroredSprite::OnLateFrame()
{
    if (auto* sprite = GetObject().GetComponent<SpriteRenderer>())
        sprite->flipX = GetObject().transform().GetLossyScale().x < 0.0f;
}

} // namespace ostrel
