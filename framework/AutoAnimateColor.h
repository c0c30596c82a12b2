// Animates an image's colour between two colours along an authored curve of game time.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace ostrel
{

class AutoAnimateColor : public Component
{
public:
    Ref<AGraphic> img;
    // The first two are used; with fewer nothing changes.
    std::vector<Color> colors;
    AnimationCurve curve;
    float speed = 0.0f;

protected:
    // colour = first blended toward second by curve(game time since start x speed), in [0, 1].
    void OnFrame() override;
};

} // namespace ostrel
