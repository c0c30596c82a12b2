#include "framework/RawImgScroll.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace ostrel
{

void RawImgScroll::OnFrame()
{
    if (!_img)
        return;
    const double time = GetEngine().time().unscaledTime;
    // The texture repeats every whole unit: keeping only the fraction keeps the precision of a
    // float over long sessions.
    _img->uvRect.x = static_cast<float>(std::fmod(time * scroolSpeedX, 1.0));
    _img->uvRect.y = static_cast<float>(std::fmod(time * scroolSpeedY, 1.0));
}

} // namespace ostrel
