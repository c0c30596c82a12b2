#include "framework/PreGameScrollViewFade.h"

#include "engine/io/Log.h"
#include "engine/ui/UiTweens.h"

namespace ostrel
{

namespace
{

constexpr float kFadeSeconds = 0.5f;

} // namespace

void PreGameScrollViewFade::OnActivated()
{
    Component::OnActivated();
    FadeShadows(0.0f, 1.0f);
    UpdateFade();
}

void PreGameScrollViewFade::UpdateFade()
{
    Log::Debug("update fade");
    if (!m_scrollRect)
        return;
    const float position = m_scrollRect->horizontalNormalizedPosition();
    m_leftTween.Kill();
    m_rightTween.Kill();
    if (position > 0.07f && position < 0.93f)
        FadeShadows(1.0f, 1.0f);
    else if (position > 0.93f)
        FadeShadows(1.0f, 0.0f);
    else if (position < 0.07f)
        FadeShadows(0.0f, 1.0f);
}

void PreGameScrollViewFade::FadeShadows(float left, float right)
{
    m_leftTween.Kill();
    m_rightTween.Kill();
    isLeftFade = left > 0.0f;
    isRightFade = right > 0.0f;
    if (m_leftFade)
        m_leftTween = UiTweens::Fade(*m_leftFade, left, kFadeSeconds);
    if (m_rightFade)
        m_rightTween = UiTweens::Fade(*m_rightFade, right, kFadeSeconds);
}

} // namespace ostrel
