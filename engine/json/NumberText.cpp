/*
 * Turns text into numbers and flags by matching the whole text. Each parser trims its input, works
 * on a local value or copy, and writes the output only once its checks have passed; malformed and
 * out-of-range text both give false. The integer parsers leave grammar and range to from_chars,
 * while the float parser walks the grammar itself first.
 */
#include "engine/json/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ostrel
{

// Only spaces and tabs go, so a trailing line break makes the parsers refuse the text.
std::string_view NumberText::Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool NumberText::ParseInt(std::string_view text, std::int32_t& out)
{
    text = Trim(text);
    // from_chars rejects a leading '+', which the backend's own number reading accepts.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12a" instead of reading it as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

bool NumberText::ParseUInt(std::string_view text, std::uint32_t& out)
{
    text = Trim(text);
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    // Tested after the plus is stripped, so "+-5" is refused along with "-5" and "-0".
    if (text.empty() || text.front() == '-')
        return false;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

bool NumberText::ParseFloat(std::string_view text, float& out)
{
    text = Trim(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    // The grammar above is checked by hand so that strtod's locale and its hex and "inf" forms
    // never apply; from_chars then reads the digits exactly. It rejects a leading '+'.
    std::string_view digitsText = text;
    if (!digitsText.empty() && digitsText.front() == '+')
        digitsText.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), value);
    if (error != std::errc() || end != digitsText.data() + digitsText.size())
        return false;
    // Tested while the value is still a double, because casting one beyond the float range is
    // undefined: "1e39" is a finite double but is refused here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

bool NumberText::ParseFlag(std::string_view text, bool& out)
{
    text = Trim(text);
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true")
        out = true;
    else if (lower == "false")
        out = false;
    else
        return false;
    return true;
}

} // namespace ostrel
