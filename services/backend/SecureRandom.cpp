#include "services/backend/SecureRandom.h"

#include <fstream>

#include "engine/io/Assert.h"

namespace ostrel
{

std::optional<std::string> SecureRandomBytes(std::size_t count)
{
    std::ifstream source("/dev/urandom", std::ios::binary);
    std::string bytes(count, '\0');
    if (!source.read(bytes.data(), static_cast<std::streamsize>(count)))
        return std::nullopt;
    return bytes;
}

std::string SecureRandomHex(std::size_t byteCount)
{
    const std::optional<std::string> bytes = SecureRandomBytes(byteCount);
    OSTREL_REQUIRE(bytes.has_value(), "/dev/urandom could not be read");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(byteCount * 2);
    for (const char c : *bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

} // namespace ostrel
