// Clocks the engine reads: the frame clock (real in a window, manual in tests and headless
// runs) and the UTC wall clock (whole seconds), each replaceable for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrel
{

// Seconds since an arbitrary origin, never going back.
class AFrameClock
{
public:
    virtual ~AFrameClock() = default;
    virtual double NowSeconds() = 0;
};

// The machine's steady clock.
class RealFrameClock final : public AFrameClock
{
public:
    double NowSeconds() override;
};

// Moves only when told: each engine frame on the manual clock advances it by the frame step.
class ManualFrameClock final : public AFrameClock
{
public:
    double NowSeconds() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

// UTC seconds since 1970-01-01, as a 32-bit unsigned number (valid until 2106).
class AUtcClock
{
public:
    virtual ~AUtcClock() = default;
    virtual std::uint32_t NowSeconds() const = 0;
};

class SystemUtcClock final : public AUtcClock
{
public:
    std::uint32_t NowSeconds() const override;
};

class ManualUtcClock final : public AUtcClock
{
public:
    explicit ManualUtcClock(std::uint32_t now = 0) : m_now(now) {}
    std::uint32_t NowSeconds() const override { return m_now; }
    void Set(std::uint32_t now) { m_now = now; }
    void Advance(std::uint32_t seconds) { m_now += seconds; }

private:
    std::uint32_t m_now;
};

// Calendar fields of a UTC instant (proleptic Gregorian).
struct UtcDate
{
    int year = 1970;
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int dayOfYear = 1; // 1..366
    int weekday = 4;   // 0 = Sunday .. 6 = Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;

    static UtcDate FromSeconds(std::uint32_t utcSeconds);
};

// The UTC seconds of a calendar day's midnight.
std::uint32_t UtcMidnight(int year, int month, int day);

// The UTC seconds of an ISO 8601 instant as the backend writes it, "2026-12-29T14:00:00.000Z":
// whole seconds, years 1970 to 2105, anything between the seconds and the closing "Z" (the
// fraction) not read. Nothing for any other text.
std::optional<std::int64_t> ParseIsoUtc(std::string_view text);

} // namespace ostrel
