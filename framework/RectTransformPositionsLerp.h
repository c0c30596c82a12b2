// A panel that slides between preset anchored positions (the options bar: 0 hidden, 1 shown),
// closing in on its target by a damped step each frame of game time and snapping once close.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace ostrel
{

class RectTransformPositionsLerp : public Component
{
public:
    Ref<RectTransform> m_rect;
    std::vector<Vec2> m_poses;
    // Share of the remaining distance covered per second of game time.
    float m_damp = 3.0f;
    // Canvas units from the target at which the slide snaps and ends.
    float m_minOffsetToValidate = 0.05f;

    // Instant: stops any slide and puts the panel at once at position `index`. Otherwise slides
    // there (a running slide heads for the new index); nothing when `index` is already the
    // target or the panel is inactive. An index outside m_poses is logged and ignored.
    void SetPos(int index, bool instant);

    int currentIndex() const { return m_currentIndex; }
    bool isInLerp() const { return m_isInLerp; }

protected:
    // Stops the slide and leaves the panel exactly at its target.
    void OnDeactivated() override;

private:
    Routine Slide();
    void SnapToTarget();

    float m_currentOffset = 999.0f;
    int m_currentIndex = -1;
    bool m_isInLerp = false;
};

} // namespace ostrel
