// The tutorial's pointing hand: it rests beside the highlighted control and moves back and forth
// along the diagonal towards it, without end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

class HandPointerTuto : public Component
{
public:
    // Where the hand rests, from the point it is placed on (canvas units): the fingertip's offset.
    static constexpr Vec2 kRestOffset{-26.87f, -43.8407f};

    // Authored: how far the hand moves (canvas units) and how long one way takes (seconds).
    float animationDistance = 30.0f;
    float animationLength = 0.5f;
    Ref<RectTransform> rectTransform;

    // Completes the running move, shifts the hand by kRestOffset and starts the endless move
    // from there, down and to the left by animationDistance along the diagonal and back.
    void DoHandAnimation();
    // Stops the running move, places the hand's point on `point` (canvas units of its parent),
    // raised where the hand would leave the bottom of its parent at the end of its move, and starts
    // the move again from there.
    void PointAt(Vec2 point);

    bool animating() const { return m_animTween.IsActive(); }

protected:
    void OnDestroyed() override;

private:
    Tween m_animTween;
};

} // namespace ostrel
