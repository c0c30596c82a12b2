// An authored curve: keys with tangents, evaluated with cubic Hermite segments between keys.
// Tweens use one as their ease over normalised time; views may sample one directly.
#pragma once

#include <vector>

namespace ostrel
{

class AnimationCurve
{
public:
    // One key: `inTangent` is the slope arriving at the key, `outTangent` the slope leaving it
    // (value units per time unit).
    struct Key
    {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Key> keys);

    // A straight line from (0, 0) to (1, 1), and a flat line at `value`.
    static AnimationCurve Linear();
    static AnimationCurve Constant(float value);

    // The curve's value at `time`. Before the first key it holds the first value, after the last key
    // the last value; an empty curve is 0. Between two keys of the same time the later key holds.
    float Evaluate(float time) const;

    const std::vector<Key>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

private:
    std::vector<Key> m_keys;
};

} // namespace ostrel
