#include "framework/MathHelper.h"

#include "engine/io/Assert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace ostrel
{

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                     int decimalCount, std::string_view decimalSeparator)
{
    const std::string digits = std::to_string(value);
    const int count = static_cast<int>(digits.size());
    if (count <= significantNumbers)
        return digits;

    const int lead = count % 3 == 0 ? 3 : count % 3;
    std::string cut = digits.substr(0, static_cast<std::size_t>(lead));
    const int decimals = std::max(0, std::min(significantNumbers - lead, decimalCount));
    if (decimals > 0)
        cut += '.' + digits.substr(static_cast<std::size_t>(lead), static_cast<std::size_t>(decimals));

    // Read back as a float and written in the shortest form, so "1.00" shows as "1".
    float shortened = 0.0f;
    std::from_chars(cut.data(), cut.data() + cut.size(), shortened);
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shortened);
    std::string text(buffer.data(), written.ptr);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text + std::string(EndLetters[static_cast<std::size_t>((count - 1) / 3)]);
}

float MathHelper::GetMedian(std::span<const float> numbers)
{
    if (numbers.empty())
        throw std::invalid_argument("Median of empty array not defined.");
    std::vector<float> sorted(numbers.begin(), numbers.end());
    // NaN first, as a strict weak order: a plain < on NaN would break the sort.
    std::sort(sorted.begin(), sorted.end(),
              [](float a, float b) { return (std::isnan(a) && !std::isnan(b)) || a < b; });
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) / 2.0f;
}

float MathHelper::MapBetween(float value, float valueMin, float valueMax, float resultMin, float resultMax)
{
    if (valueMax == valueMin)
        return resultMax;
    return (value - valueMax) * ((resultMax - resultMin) / (valueMax - valueMin)) + resultMax;
}

int MathHelper::GetRandomWeightedIndex(std::span<const int> weights, const RangeDraw& draw)
{
    OSTREL_REQUIRE(!weights.empty(), "a weighted pick needs at least one weight");
    std::vector<std::int64_t> cumulative;
    cumulative.reserve(weights.size());
    std::int64_t sum = 0;
    for (const int weight : weights)
    {
        sum += weight;
        cumulative.push_back(sum);
    }
    OSTREL_REQUIRE(sum <= std::numeric_limits<int>::max(), "the weights must add up within the int range");
    if (sum <= 0)
        return 0;
    const int r = draw(0, static_cast<int>(sum));
    for (std::size_t i = 0; i < cumulative.size(); ++i)
        if (r < cumulative[i])
            return static_cast<int>(i);
    return 0;
}

int MathHelper::GetRandomWeightedIndex(std::span<const int> weights, Random& random)
{
    return GetRandomWeightedIndex(weights, [&random](int minInclusive, int maxExclusive)
                                  { return random.Range(minInclusive, maxExclusive); });
}

std::uint64_t MathHelper::Fibonnaci(int lv)
{
    if (lv < 0)
        return 0;
    if (lv == 0)
        return 1;
    // F(93) is the last Fibonacci number within 64 bits.
    if (lv > 93)
        return std::numeric_limits<std::uint64_t>::max();
    std::uint64_t previous = 0;
    std::uint64_t current = 1;
    for (int i = 1; i < lv; ++i)
    {
        const std::uint64_t next = previous + current;
        previous = current;
        current = next;
    }
    return current;
}

} // namespace ostrel
