#include "engine/core/Random.h"

#include "engine/io/Assert.h"

#include <limits>
#include <utility>

namespace ostrel
{

namespace
{

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

} // namespace

Random::Random(std::uint64_t seed, std::uint64_t stream)
{
    Seed(seed, stream);
}

void Random::Seed(std::uint64_t seed, std::uint64_t stream)
{
    // The reference seeding of PCG32, so the raw numbers match the published generator.
    m_state = 0;
    m_increment = (stream << 1u) | 1u;
    NextUInt32();
    m_state += seed;
    NextUInt32();
    m_drawCount = 0;
}

std::uint32_t Random::NextUInt32()
{
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    ++m_drawCount;
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t span)
{
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span)
    {
        // Rejecting the few low products that would favour some results keeps every value equally likely.
        const std::uint32_t threshold = static_cast<std::uint32_t>(0u - span) % span;
        while (low < threshold)
        {
            product = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int a, int b)
{
    if (a == b)
    {
        // Drawing anyway keeps the stream in step whatever the bounds are.
        NextUInt32();
        return a;
    }
    if (a > b)
        std::swap(a, b);
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Range(float a, float b)
{
    if (a > b)
        std::swap(a, b);
    // 24 bits divided by 2^24 - 1 reach both 0 and 1 exactly, and are exact in a float.
    constexpr float kTop = 16777215.0f;
    const auto bits = static_cast<float>(NextUInt32() >> 8u);
    if (bits == kTop)
        return b;
    const float value = a + (b - a) * (bits / kTop);
    return value > b ? b : value;
}

std::size_t Random::Index(std::size_t n)
{
    OSTREL_REQUIRE(n >= 1, "an index is drawn from a list of at least one element");
    OSTREL_REQUIRE(n <= std::numeric_limits<std::uint32_t>::max(), "an index is drawn below 2^32");
    return Below(static_cast<std::uint32_t>(n));
}

} // namespace ostrel
