// The scene's one publisher of the sorters' shared values: each late frame, before any sorter
// applies its step, it writes the step size and the camera's height.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace ostrel
{

class IsometricSpriteSorterManager : public Component
{
public:
    // The camera the steps are counted from; without one the last published height stays.
    Ref<Camera> m_camera;
    // Drawing orders per step.
    std::int32_t m_sortingStep = 50;

    // Before the sorters, so they apply this frame's values.
    int ExecutionPriority() const override { return -100; }

protected:
    void OnLateFrame() override;
};

} // namespace ostrel
