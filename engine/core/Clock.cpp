#include "engine/core/Clock.h"

#include <charconv>
#include <chrono>

namespace ostrel
{

double RealFrameClock::NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t SystemUtcClock::NowSeconds() const
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

UtcDate UtcDate::FromSeconds(std::uint32_t utcSeconds)
{
    using namespace std::chrono;
    const sys_seconds instant{seconds{utcSeconds}};
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss clock{instant - day};
    const sys_days newYear{ymd.year() / January / 1};

    UtcDate date;
    date.year = static_cast<int>(ymd.year());
    date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    date.dayOfYear = static_cast<int>((day - newYear).count()) + 1;
    date.weekday = static_cast<int>(std::chrono::weekday{day}.c_encoding());
    date.hour = static_cast<int>(clock.hours().count());
    date.minute = static_cast<int>(clock.minutes().count());
    date.second = static_cast<int>(clock.seconds().count());
    return date;
}

std::uint32_t UtcMidnight(int year, int month, int day)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return static_cast<std::uint32_t>(date.time_since_epoch().count() * 86400LL);
}

std::optional<std::int64_t> ParseIsoUtc(std::string_view text)
{
    const auto field = [text](std::size_t at, std::size_t length, int low, int high) -> std::optional<int>
    {
        if (at + length > text.size())
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        if (error != std::errc() || end != text.data() + at + length || value < low || value > high)
            return std::nullopt;
        return value;
    };
    const auto year = field(0, 4, 1970, 2105), month = field(5, 2, 1, 12), day = field(8, 2, 1, 31);
    const auto hour = field(11, 2, 0, 23), minute = field(14, 2, 0, 59), second = field(17, 2, 0, 60);
    const bool separators = text.size() >= 20 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                            text[13] == ':' && text[16] == ':' && text.back() == 'Z';
    if (!year || !month || !day || !hour || !minute || !second || !separators)
        return std::nullopt;
    return static_cast<std::int64_t>(UtcMidnight(*year, *month, *day)) + *hour * 3600 + *minute * 60 +
           *second;
}

} // namespace ostrel
