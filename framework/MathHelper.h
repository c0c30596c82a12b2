// Number helpers shared by the screens and the fight: large numbers with letter suffixes
// ("1.23K"), the median, a linear map, a weighted random pick and Fibonacci numbers.
#pragma once

#include "engine/core/Random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ostrel
{

class MathHelper
{
public:
    // Suffix by (number of digits - 1) / 3.
    static constexpr std::array<std::string_view, 14> EndLetters = {
        "", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du",
    };

    // `value` whole when it has at most `significantNumbers` digits; otherwise its leading
    // group of one to three digits, then up to min(significantNumbers - lead, decimalCount)
    // further digits (cut, not rounded) after the culture's decimal separator, trailing zeros
    // dropped, and the suffix of its size: 1234 with (3, 2) gives "1.23K", 1005 gives "1K".
    // `decimalSeparator` is the current culture's (Culture::decimalSeparator()).
    static std::string ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                    int decimalCount, std::string_view decimalSeparator);

    // The middle of a sorted copy; the mean of the two middle numbers for an even count.
    // Throws std::invalid_argument "Median of empty array not defined." for an empty list.
    static float GetMedian(std::span<const float> numbers);

    // The linear map of [valueMin, valueMax] onto [resultMin, resultMax], anchored at the
    // maxima. An empty range (valueMin == valueMax) gives resultMax.
    static float MapBetween(float value, float valueMin, float valueMax, float resultMin, float resultMax);

    // Draws an integer in [minInclusive, maxExclusive).
    using RangeDraw = std::function<int(int minInclusive, int maxExclusive)>;
    // An index picked with chances proportional to `weights`: r is drawn in [0, sum) and the
    // first index whose running sum exceeds r wins; 0 when none does (all weights 0, nothing
    // drawn then). The list must not be empty and its sum must fit an int.
    static int GetRandomWeightedIndex(std::span<const int> weights, const RangeDraw& draw);
    static int GetRandomWeightedIndex(std::span<const int> weights, Random& random);

    // 1 for lv 0, the lv-th Fibonacci number from F(1) = F(2) = 1 above, 0 for a negative lv;
    // the largest 64-bit value once the number no longer fits (from lv 94).
    static std::uint64_t Fibonnaci(int lv);
};

} // namespace ostrel
