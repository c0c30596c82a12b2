// Moves an object from one local position to another over and over (a looping slide), pausing
// while switched off and starting over when switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"

#include <vector>

namespace ostrel
{

class AutoMoveObject : public Component
{
public:
    // Seconds of game time before each run, and of each run.
    float m_delay = 0.0f;
    float m_duration = 0.5f;
    Ease m_ease = Ease::Linear;
    Ref<Object> m_target;
    // The first two are used: from, to. With fewer nothing moves.
    std::vector<Vec3> m_localPoses;

    const Tween& tween() const { return m_tween; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Run();

    Tween m_tween;
};

} // namespace ostrel
