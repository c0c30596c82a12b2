// Keeps an object looking along a fixed world axis, whatever its parents do. Our scenes are
// flat and face the camera, so looking along an axis with the world's up as up leaves the
// object upright on screen: its world rotation about z is held at 0 after every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace ostrel
{

class LockAxisWorld : public Component
{
public:
    // The direction looked along (the world's down by default); only its screen roll matters.
    Vec3 m_axis{0.0f, -1.0f, 0.0f};

protected:
    void OnLateFrame() override;
};

} // namespace ostrel
