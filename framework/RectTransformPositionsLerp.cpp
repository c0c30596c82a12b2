#include "framework/RectTransformPositionsLerp.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <string>

namespace ostrel
{

namespace
{

constexpr float kFarOffset = 999.0f;

} // namespace

void RectTransformPositionsLerp::SetPos(int index, bool instant)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_poses.size())
    {
        Log::Error("RectTransformPositionsLerp on " + GetObject().name() + ": no position " +
                   std::to_string(index));
        return;
    }
    if (instant)
    {
        StopAllRoutines();
        m_isInLerp = false;
        m_currentOffset = kFarOffset;
        m_currentIndex = index;
        SnapToTarget();
        return;
    }
    if (index == m_currentIndex || !IsActiveAndEnabled())
        return;
    m_currentOffset = kFarOffset;
    m_currentIndex = index;
    if (!m_isInLerp)
        StartRoutine(Slide());
}

void RectTransformPositionsLerp::SnapToTarget()
{
    if (m_rect && m_currentIndex >= 0)
        m_rect->anchoredPosition = m_poses[static_cast<std::size_t>(m_currentIndex)];
}

Routine RectTransformPositionsLerp::Slide()
{
    m_isInLerp = true;
    while (m_currentOffset > m_minOffsetToValidate && m_rect)
    {
        const Vec2 target = m_poses[static_cast<std::size_t>(m_currentIndex)];
        const Vec2 position = m_rect->anchoredPosition;
        m_currentOffset = Vec2::Distance(position, target);
        const float step = std::min(m_damp * GetEngine().time().deltaTime, 1.0f);
        m_rect->anchoredPosition = position + (target - position) * step;
        co_await NextFrame();
    }
    SnapToTarget();
    m_isInLerp = false;
}

void RectTransformPositionsLerp::OnDeactivated()
{
    StopAllRoutines();
    if (m_isInLerp)
        SnapToTarget();
    m_isInLerp = false;
}

} // namespace ostrel
