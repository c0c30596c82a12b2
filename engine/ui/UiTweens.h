// Tweens of UI properties over the engine's tween manager.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"

namespace ostrel
{

class AGraphic;
class CanvasGroup;
class UiImage;
class RectTransform;

// Tweens of UI properties over the engine's tween manager: anchored positions, canvas-group and
// graphic alphas, colours and fill amounts. Each tween targets the component's object (for
// TweenManager::KillAll) and is linked to the component, so it dies with it. Durations are
// seconds on the tween's clock (scaled unless SetClock says otherwise).
struct UiTweens
{
    static Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float to, float duration);
    static Tween AnchorPosY(RectTransform& rect, float to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    // The graphic colour's alpha only.
    static Tween Fade(AGraphic& graphic, float to, float duration);
    static Tween ColorTo(AGraphic& graphic, Color to, float duration);
    static Tween FillAmount(UiImage& image, float to, float duration);
};

} // namespace ostrel
