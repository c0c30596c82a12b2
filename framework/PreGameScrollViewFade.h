// Edge shadows on a horizontal scroll view: a shadow shows on each side that has more to scroll
// to. UpdateFade is also bound to the scroll view's value change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace ostrel
{

class PreGameScrollViewFade : public Component
{
public:
    // Authored.
    Ref<ScrollRect> m_scrollRect;
    Ref<UiImage> m_leftFade;
    Ref<UiImage> m_rightFade;

    bool isLeftFade = false;
    bool isRightFade = false;

    // Fades the shadows (0.5 s each) for the horizontal position: both inside (0.07, 0.93), only
    // the left past 0.93, only the right below 0.07; exactly 0.07 or 0.93 changes nothing.
    void UpdateFade();

protected:
    void OnActivated() override;

private:
    void FadeShadows(float left, float right);

    Tween m_leftTween;
    Tween m_rightTween;
};

} // namespace ostrel
