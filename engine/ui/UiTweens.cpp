#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace ostrel
{

namespace
{

template <typename Value, typename Get, typename Set>
Tween Run(Component& owner, Get get, Set set, Value to, float duration)
{
    return owner.GetEngine()
        .tweens()
        .To(std::function<Value()>(get), std::function<void(Value)>(set), to, duration, &owner.GetObject())
        .LinkTo(owner.handleId());
}

} // namespace

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 to, float duration)
{
    return Run<Vec2>(
        rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 v) { rect.anchoredPosition = v; }, to,
        duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float to, float duration)
{
    return Run<float>(
        rect, [&rect] { return rect.anchoredPosition.x; }, [&rect](float v) { rect.anchoredPosition.x = v; },
        to, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float to, float duration)
{
    return Run<float>(
        rect, [&rect] { return rect.anchoredPosition.y; }, [&rect](float v) { rect.anchoredPosition.y = v; },
        to, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float to, float duration)
{
    return Run<float>(
        group, [&group] { return group.alpha(); }, [&group](float v) { group.SetAlpha(v); }, to, duration);
}

Tween UiTweens::Fade(AGraphic& graphic, float to, float duration)
{
    return Run<float>(
        graphic, [&graphic] { return graphic.color.a; }, [&graphic](float v) { graphic.color.a = v; }, to,
        duration);
}

Tween UiTweens::ColorTo(AGraphic& graphic, Color to, float duration)
{
    return Run<Color>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color v) { graphic.color = v; }, to,
        duration);
}

Tween UiTweens::FillAmount(UiImage& image, float to, float duration)
{
    return Run<float>(
        image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to,
        duration);
}

} // namespace ostrel
