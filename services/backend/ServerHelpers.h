// Rules every backend request and server function shares besides the reward rules of
// progression/rules: the UTC reset instants, checked texts and the weighted draw of rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

// 64 random bits a call. The backend seeds one from the system; tests pass a seeded one.
using RandomSource = std::function<std::uint64_t()>;
// Milliseconds since 1970-01-01 00:00 UTC.
using UtcClock = std::function<std::int64_t()>;

class ServerHelpers
{
public:
    struct ResetsPassed
    {
        bool daily = false;
        bool weekly = false;
        bool monthly = false;
    };
    // Which reset instants lie in (`lastMs`, `nowMs`]: each 00:00 UTC (daily), each Sunday 00:00
    // UTC (weekly), each 1st of a month 00:00 UTC (monthly). None when the clock went back.
    static ResetsPassed ResetsBetween(std::int64_t lastMs, std::int64_t nowMs);

    // "YYYY-MM-DDTHH:MM:SS.mmmZ" of a UTC time in milliseconds.
    static std::string IsoUtc(std::int64_t ms);
    // Unicode characters of valid UTF-8 text holding no control character (NUL included);
    // nothing for any other text.
    static std::optional<std::size_t> CleanTextLength(std::string_view text);

    // A uniform index in [0, count) without modulo bias; `count` must be above 0.
    static std::size_t UniformIndex(const RandomSource& random, std::size_t count);
    // An index picked with chances proportional to `weights` (each at least 0, the sum above 0).
    static std::size_t WeightedIndex(const RandomSource& random, const std::vector<std::int64_t>& weights);

    // A random source seeded from the system's entropy.
    static RandomSource SystemRandom();
    // A reproducible random source for tests and replays.
    static RandomSource SeededRandom(std::uint64_t seed);
};

} // namespace ostrel
