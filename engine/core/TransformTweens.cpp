#include "engine/core/TransformTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"

namespace ostrel
{

namespace
{

TweenManager& TweensOf(Transform& transform)
{
    return transform.object().engine().tweens();
}

Tween Linked(Transform& transform, Tween tween)
{
    // The lambdas hold the transform by address; the link ends them before its object is freed.
    return tween.LinkTo(transform.object().handleId());
}

} // namespace

Tween TweenPosition(Transform& transform, Vec3 to, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).To([t] { return t->GetPosition(); },
                                                    [t](Vec3 v) { t->SetPosition(v); }, to, duration, t));
}

Tween TweenPositionX(Transform& transform, float to, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).To([t] { return t->GetPosition().x; },
                                                    [t](float x)
                                                    {
                                                        Vec3 position = t->GetPosition();
                                                        position.x = x;
                                                        t->SetPosition(position);
                                                    },
                                                    to, duration, t));
}

Tween TweenLocalPosition(Transform& transform, Vec3 to, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).To([t] { return t->localPosition; },
                                                    [t](Vec3 v) { t->localPosition = v; }, to, duration, t));
}

Tween TweenScale(Transform& transform, Vec3 to, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).To([t] { return t->localScale; },
                                                    [t](Vec3 v) { t->localScale = v; }, to, duration, t));
}

Tween TweenScale(Transform& transform, float uniform, float duration)
{
    return TweenScale(transform, Vec3{uniform, uniform, uniform}, duration);
}

Tween TweenRotation(Transform& transform, float toDegrees, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).To([t] { return t->localRotation; },
                                                    [t](float degrees) { t->localRotation = degrees; },
                                                    toDegrees, duration, t));
}

Tween JumpPosition(Transform& transform, Vec3 to, float height, int jumpCount, float duration)
{
    Transform* t = &transform;
    return Linked(transform, TweensOf(transform).Jump([t] { return t->GetPosition(); },
                                                      [t](Vec3 v) { t->SetPosition(v); }, to, height,
                                                      jumpCount, duration, t));
}

Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity)
{
    Transform* t = &transform;
    return Linked(transform,
                  TweensOf(transform).Punch([t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; },
                                            punch, duration, vibrato, elasticity, t));
}

} // namespace ostrel
