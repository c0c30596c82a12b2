// Keeps a sprite that carries writing (a hero's initials) readable when its model is mirrored
// to face left: the sprite is drawn flipped back whenever its world x scale is negative.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class UnmirroredSprite : public Component
{
protected:
    // Late, so the facing set during the frame is the one drawn.
    void OnLateFrame() override;
};

} // namespace ostrel
