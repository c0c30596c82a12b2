// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), for receipt signatures and stored credentials.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel
{

class Sha256
{
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    // Feeds bytes; may be called any number of times before `Finish`.
    void Update(std::string_view bytes);
    // Pads and returns the digest; the object must not be used afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockSize = 0;
    std::uint64_t m_totalBytes = 0;
};

Sha256::Digest HmacSha256(std::string_view key, std::string_view message);

// Lower-case hexadecimal, two digits a byte.
std::string ToHex(const Sha256::Digest& digest);
// Compares two texts in a time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace ostrel
