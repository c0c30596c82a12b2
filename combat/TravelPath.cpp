#include "combat/TravelPath.h"

#include "engine/core/Transform.h"
#include "framework/Math2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace ostrel
{

namespace
{

constexpr float kSkyHeight = 18.0f;
constexpr float kGradientDelta = 0.01f;

Vec3 AxisOf(float degrees, bool up)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return up ? Vec3{-s, c, 0.0f} : Vec3{c, s, 0.0f};
}

Vec3 UnitOrZero(Vec3 v)
{
    const float length = v.Length();
    if (!(length > 1e-5f))
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

float Clamp01(float t)
{
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
}

} // namespace

float TravelPath::GetEaseGradient(Ease ease, float time, float delta)
{
    if (!(delta > 0.0f))
        return 0.035f;
    // Read across the start too: a curve clamped at 0 would be flat there, and every flight
    // would set off at the slowest speed.
    const float slope =
        (EvaluateEaseUnclamped(ease, time) - EvaluateEaseUnclamped(ease, time - delta)) / delta;
    return std::isfinite(slope) ? std::max(slope, 0.035f) : 0.035f;
}

Ease TravelPath::EaseFromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Ease>, 21> kNames{{
        {"Linear", Ease::Linear},         {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
    }};
    for (const auto& [text, ease] : kNames)
        if (text == name)
            return ease;
    return Ease::Linear;
}

Vec3 TravelPath::Travel(const TravelingInfo* path, Transform& projectile, Vec3 goal, bool goalIsTarget,
                        float speed, float travelLength, float travelled, float dt)
{
    if (!path)
        return {};
    if (path->kind == TravelingInfo::Kind::SkywardTraveling)
        return Skyward(*path, projectile, goal, goalIsTarget, speed, travelled, dt);
    return Direct(*path, projectile, goal, speed, travelLength, travelled, dt);
}

Vec3 TravelPath::Along(const TravelingInfo& path, Transform& projectile, Vec3 goal, float step)
{
    const Vec3 position = projectile.GetPosition();
    switch (path.lookAtTarget)
    {
    case TravelingInfo::LookAtTarget::Up:
        projectile.SetRotation(Math2D::LookAt2D(position, goal));
        return AxisOf(projectile.GetRotation(), true) * step;
    case TravelingInfo::LookAtTarget::Right:
        projectile.SetRotation(Math2D::LookAt2DRight(position, goal));
        return AxisOf(projectile.GetRotation(), false) * step;
    case TravelingInfo::LookAtTarget::None:
        return UnitOrZero(goal - position) * step;
    }
    return {};
}

Vec3 TravelPath::Direct(const TravelingInfo& path, Transform& projectile, Vec3 goal, float speed,
                        float travelLength, float travelled, float dt)
{
    const float t = travelLength > 0.0f ? Clamp01(travelled / travelLength) : 1.0f;
    const float velocity = speed * GetEaseGradient(EaseFromName(path.easeCurve), t, kGradientDelta);
    return Along(path, projectile, goal, velocity * dt);
}

Vec3 TravelPath::Skyward(const TravelingInfo& path, Transform& projectile, Vec3 goal, bool goalIsTarget,
                         float speed, float travelled, float dt)
{
    const float rise = (kSkyHeight - goal.y) * 2.0f;
    const float half = rise / 2.0f;
    const Vec3 position = projectile.GetPosition();
    if (travelled < half)
    {
        projectile.SetRotation(0.0f);
        const float t = half > 0.0f ? Clamp01(travelled / half) : 1.0f;
        const float step = speed * path.upwardRatio *
                           GetEaseGradient(EaseFromName(path.upwardEaseCurve), t, kGradientDelta) * dt;
        return {0.0f, step, 0.0f};
    }
    const float distance = Vec3::Distance(position, goal);
    if (distance >= rise * 0.33f && std::abs(position.x - goal.x) > 0.1f)
        return Vec3{goal.x, goal.y + half, goal.z} - position;
    const float t = half > 0.0f ? Clamp01(1.0f - distance / half) : 1.0f;
    const float step = speed * path.downwardRatio *
                       GetEaseGradient(EaseFromName(path.downwardEaseCurve), t, kGradientDelta) * dt;
    if (goalIsTarget && path.lookAtTarget != TravelingInfo::LookAtTarget::None)
        return Along(path, projectile, goal, step);
    projectile.SetRotation(180.0f);
    if (goalIsTarget)
        return UnitOrZero(goal - position) * step;
    return {0.0f, -step, 0.0f};
}

} // namespace ostrel
