#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear()
{
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::Constant(float value)
{
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    if (!(time > m_keys.front().time))
        return m_keys.front().value;
    if (!(time < m_keys.back().time))
        return m_keys.back().value;

    // The first key strictly after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (!(span > 0.0f))
        return k1.value;

    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace ostrel
