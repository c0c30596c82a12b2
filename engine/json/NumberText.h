// Strict readers of the numbers and flags that title data and catalog custom data carry as text:
// decimal integers, decimal numbers with a '.' point (the "en-GB" reading the backend writes), and
// "True"/"False" in any case. Each refuses anything else and then leaves its output unchanged.
#pragma once

#include <cstdint>
#include <string_view>

namespace ostrel
{

class NumberText
{
public:
    // Optional sign and decimal digits only, within the 32-bit range; surrounding spaces allowed.
    static bool ParseInt(std::string_view text, std::int32_t& out);
    // Digits only, within the unsigned 32-bit range; surrounding spaces allowed.
    static bool ParseUInt(std::string_view text, std::uint32_t& out);
    // Optional sign, digits with at most one '.', optional exponent; the value must be finite as a
    // float. No thousands separators, no ',' decimal comma.
    static bool ParseFloat(std::string_view text, float& out);
    // "true" or "false" in any letter case.
    static bool ParseFlag(std::string_view text, bool& out);

private:
    static std::string_view Trim(std::string_view text);
};

} // namespace ostrel
