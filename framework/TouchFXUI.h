// A touch effect: each frame in which the first touch begins, a copy of the effect template
// appears at the touch's position (canvas pixels, as (x, y, 0)) as a child of this object, which
// lives on a screen-space overlay where screen and object positions coincide.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace ostrel
{

class TouchFXUI : public Component
{
public:
    // Authored: the name of the particle effect template. An unknown name is a content error:
    // it is logged once and nothing spawns.
    std::string m_onTouchPS;

protected:
    void OnFrame() override;

private:
    bool m_reportedMissing = false;
};

} // namespace ostrel
