// A seedable stream of random numbers that gives the same numbers on every machine for the same
// seed: a PCG32 generator with our own mappings to ranges (fights own one stream each, the
// presentation another, so visual randomness never shifts a fight).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostrel
{

class Random
{
public:
    // `stream` picks one of 2^63 independent sequences for the same seed.
    explicit Random(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream);

    // Restarts the stream and clears the draw count.
    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // The next raw 32-bit number; every mapping below is built on it, and draws at least once.
    std::uint32_t NextUInt32();

    // An integer in [a, b), uniform (no modulo bias). a == b gives a (still one draw);
    // a > b draws from [b, a).
    int Range(int a, int b);
    // An integer in [0, 99].
    int Int0to99() { return Range(0, 100); }
    // A float in [a, b], both ends included (24 bits of resolution). a > b draws from [b, a].
    float Range(float a, float b);
    // A float in [0, 100], both ends included.
    float Float0to100Inclusive() { return Range(0.0f, 100.0f); }
    // An index in [0, n); n must be at least 1 and fit 32 bits.
    std::size_t Index(std::size_t n);

    // How many raw 32-bit numbers were drawn since the last seeding.
    std::uint64_t DrawCount() const { return m_drawCount; }

    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

private:
    // A uniform number in [0, span) for span >= 1, by multiply-and-reject.
    std::uint32_t Below(std::uint32_t span);

    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
    std::uint64_t m_drawCount = 0;
};

} // namespace ostrel
