#include "screens/campaign/HandPointerTuto.h"

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

void HandPointerTuto::DoHandAnimation()
{
    RectTransform* rect = rectTransform.Get();
    if (!rect)
        return;
    m_animTween.Kill(true);
    const float side = 1.0f / std::sqrt(2.0f);
    const Vec2 rest = rect->anchoredPosition + kRestOffset;
    rect->anchoredPosition = rest;
    const Vec2 away = rest - Vec2{side, side} * animationDistance;
    m_animTween = UiTweens::AnchorPos(*rect, away, animationLength);
    m_animTween.SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo).SetEase(Ease::OutQuad);
}

void HandPointerTuto::PointAt(Vec2 point)
{
    RectTransform* rect = rectTransform.Get();
    if (!rect)
        return;
    m_animTween.Kill();
    // The hand hangs below its point (its pivot is its top), then moves down by up to the
    // distance: a point low on the screen would take it out of sight.
    const float lowest = -kRestOffset.y + rect->size().y * rect->pivot.y + animationDistance;
    rect->anchoredPosition = {point.x, std::max(point.y, lowest)};
    DoHandAnimation();
}

void HandPointerTuto::OnDestroyed()
{
    m_animTween.Kill();
}

} // namespace ostrel
