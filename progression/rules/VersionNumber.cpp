#include "progression/rules/VersionNumber.h"

#include <cstdint>

namespace ostrel
{

namespace
{

constexpr std::uint64_t kMaxPart = 4294967295u;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads the parts one at a time; once the text is used up every further part is 0.
class PartReader
{
public:
    explicit PartReader(std::string_view text) : m_rest(Trim(text)), m_done(m_rest.empty()) {}

    bool Done() const { return m_done; }

    std::uint64_t Next()
    {
        if (m_done)
            return 0;
        const std::size_t dot = m_rest.find('.');
        const std::string_view part = m_rest.substr(0, dot);
        if (dot == std::string_view::npos)
            m_done = true;
        else
            m_rest.remove_prefix(dot + 1);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < part.size() && IsDigit(part[i]); ++i)
        {
            value = value * 10 + static_cast<std::uint64_t>(part[i] - '0');
            if (value > kMaxPart)
                return kMaxPart;
        }
        return value;
    }

private:
    std::string_view m_rest;
    bool m_done;
};

} // namespace

int VersionNumber::Compare(std::string_view left, std::string_view right)
{
    PartReader leftParts(left);
    PartReader rightParts(right);
    while (!leftParts.Done() || !rightParts.Done())
    {
        const std::uint64_t a = leftParts.Next();
        const std::uint64_t b = rightParts.Next();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool VersionNumber::IsOlder(std::string_view installed, std::string_view required)
{
    return Compare(installed, required) < 0;
}

bool VersionNumber::IsWellFormed(std::string_view text)
{
    if (text.empty())
        return false;
    std::uint64_t value = 0;
    bool partHasDigit = false;
    for (const char c : text)
    {
        if (c == '.')
        {
            if (!partHasDigit)
                return false;
            partHasDigit = false;
            value = 0;
            continue;
        }
        if (!IsDigit(c))
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kMaxPart)
            return false;
        partHasDigit = true;
    }
    return partHasDigit;
}

} // namespace ostrel
