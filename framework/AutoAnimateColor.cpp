#include "framework/AutoAnimateColor.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace ostrel
{

void AutoAnimateColor::OnFrame()
{
    if (!img || colors.size() < 2)
        return;
    const float time = static_cast<float>(GetEngine().time().time) * speed;
    const float blend = std::clamp(curve.Evaluate(time), 0.0f, 1.0f);
    img->color = Color::Lerp(colors[0], colors[1], blend);
}

} // namespace ostrel
