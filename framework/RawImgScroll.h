// Scrolls a raw image's texture at a steady speed in real time (moving backgrounds).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace ostrel
{

class RawImgScroll : public Component
{
public:
    Ref<RawImage> _img;
    // Texture widths and heights per second of real time.
    float scroolSpeedX = 2.0f;
    float scroolSpeedY = 2.0f;

protected:
    void OnFrame() override;
};

} // namespace ostrel
