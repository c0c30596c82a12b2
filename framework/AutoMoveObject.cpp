#include "framework/AutoMoveObject.h"

#include "engine/core/TransformTweens.h"

namespace ostrel
{

void AutoMoveObject::OnActivated()
{
    Run();
}

void AutoMoveObject::OnDeactivated()
{
    m_tween.Pause();
}

void AutoMoveObject::Run()
{
    m_tween.Kill();
    if (!m_target || m_localPoses.size() < 2)
        return;
    Transform& transform = m_target->transform();
    transform.localPosition = m_localPoses[0];
    const Ref<AutoMoveObject> self(this);
    m_tween = TweenLocalPosition(transform, m_localPoses[1], m_duration)
                  .SetDelay(m_delay)
                  .SetEase(m_ease)
                  .LinkTo(handleId())
                  .OnComplete(
                      [self]
                      {
                          if (self && self->IsActiveAndEnabled())
                              self->Run();
                      });
}

} // namespace ostrel
