#include "services/backend/ServerHelpers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "engine/io/Assert.h"
#include "services/backend/SecureRandom.h"

namespace ostrel
{
namespace
{

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Months since 1970-01 of a day count (the civil calendar of the proleptic Gregorian rules).
struct CivilDate
{
    std::int64_t year;
    std::int64_t month; // 1 to 12
    std::int64_t day;   // 1 to 31
};

CivilDate CivilFromDays(std::int64_t days)
{
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDivide(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, dayOfYear - (153 * shiftedMonth + 2) / 5 + 1};
}

std::int64_t MonthIndex(std::int64_t days)
{
    const CivilDate date = CivilFromDays(days);
    return date.year * 12 + (date.month - 1);
}

} // namespace

ServerHelpers::ResetsPassed ServerHelpers::ResetsBetween(std::int64_t lastMs, std::int64_t nowMs)
{
    ResetsPassed passed;
    if (nowMs <= lastMs)
        return passed;
    const std::int64_t lastDay = FloorDivide(lastMs, kMillisecondsPerDay);
    const std::int64_t nowDay = FloorDivide(nowMs, kMillisecondsPerDay);
    passed.daily = nowDay > lastDay;
    // 1970-01-01 was a Thursday: adding 4 makes weeks start on Sundays.
    passed.weekly = FloorDivide(nowDay + 4, 7) > FloorDivide(lastDay + 4, 7);
    passed.monthly = MonthIndex(nowDay) > MonthIndex(lastDay);
    return passed;
}

std::string ServerHelpers::IsoUtc(std::int64_t ms)
{
    const std::int64_t days = FloorDivide(ms, kMillisecondsPerDay);
    const std::int64_t inDay = ms - days * kMillisecondsPerDay;
    const CivilDate date = CivilFromDays(days);
    char text[40];
    std::snprintf(text, sizeof(text), "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(date.year), static_cast<long long>(date.month),
                  static_cast<long long>(date.day), static_cast<long long>(inDay / 3'600'000),
                  static_cast<long long>(inDay / 60'000 % 60), static_cast<long long>(inDay / 1000 % 60),
                  static_cast<long long>(inDay % 1000));
    return text;
}

std::optional<std::size_t> ServerHelpers::CleanTextLength(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = lead;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1, point = lead & 0x1f;
        else if (lead >= 0xe0 && lead <= 0xef)
            extra = 2, point = lead & 0x0f;
        else if (lead >= 0xf0 && lead <= 0xf4)
            extra = 3, point = lead & 0x07;
        else
            return std::nullopt;
        if (i + extra >= text.size())
            return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and control characters are refused.
        const bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
        if (overlong || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff) || point < 0x20 ||
            (point >= 0x7f && point < 0xa0))
            return std::nullopt;
        i += extra + 1;
        ++characters;
    }
    return characters;
}

std::size_t ServerHelpers::UniformIndex(const RandomSource& random, std::size_t count)
{
    OSTREL_REQUIRE(count > 0, "a uniform index needs at least one choice");
    const std::uint64_t range = count;
    // Values below `limit` map evenly onto the range; the few above it are drawn again.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
    std::uint64_t value = random();
    while (value > limit)
        value = random();
    return static_cast<std::size_t>(value % range);
}

std::size_t ServerHelpers::WeightedIndex(const RandomSource& random, const std::vector<std::int64_t>& weights)
{
    std::uint64_t total = 0;
    for (const std::int64_t weight : weights)
    {
        OSTREL_REQUIRE(weight >= 0 && weight <= 1'000'000'000, "a draw weight is 0 to 1e9");
        total += static_cast<std::uint64_t>(weight);
    }
    OSTREL_REQUIRE(total > 0, "a weighted draw needs a weight above 0");
    std::uint64_t pick = UniformIndex(random, static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        const auto weight = static_cast<std::uint64_t>(weights[i]);
        if (pick < weight)
            return i;
        pick -= weight;
    }
    return weights.size() - 1;
}

RandomSource ServerHelpers::SystemRandom()
{
    const std::optional<std::string> bytes = SecureRandomBytes(sizeof(std::uint64_t));
    OSTREL_REQUIRE(bytes.has_value(), "/dev/urandom could not be read");
    std::uint64_t seed = 0;
    std::memcpy(&seed, bytes->data(), sizeof(seed));
    return SeededRandom(seed);
}

RandomSource ServerHelpers::SeededRandom(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return (*engine)(); };
}

} // namespace ostrel
