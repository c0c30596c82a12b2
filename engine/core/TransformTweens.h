// Tweens of a transform's position, rotation and scale, run by the tween manager of the
// transform's engine. Each targets the transform (for KillAll(&transform)) and dies with its object.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"

namespace ostrel
{

// World position to `to` over `duration` seconds.
Tween TweenPosition(Transform& transform, Vec3 to, float duration);
// World x only; y and z stay free for anything else that moves them.
Tween TweenPositionX(Transform& transform, float to, float duration);
Tween TweenLocalPosition(Transform& transform, Vec3 to, float duration);
// Local scale.
Tween TweenScale(Transform& transform, Vec3 to, float duration);
Tween TweenScale(Transform& transform, float uniform, float duration);
// Local z rotation in degrees, counter-clockwise; no wrapping, so 0 to 360 is one full turn.
Tween TweenRotation(Transform& transform, float toDegrees, float duration);
// Hops to a world position (see TweenManager::Jump).
Tween JumpPosition(Transform& transform, Vec3 to, float height, int jumpCount, float duration);
// A scale punch around the current local scale (see TweenManager::Punch).
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

} // namespace ostrel
