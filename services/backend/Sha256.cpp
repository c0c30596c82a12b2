#include "services/backend/Sha256.h"

#include <cstring>

namespace ostrel
{
namespace
{

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t RotateRight(std::uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void Sha256::Update(std::string_view bytes)
{
    m_totalBytes += bytes.size();
    for (const char c : bytes)
    {
        m_block[m_blockSize++] = static_cast<std::uint8_t>(c);
        if (m_blockSize == m_block.size())
        {
            Compress(m_block.data());
            m_blockSize = 0;
        }
    }
}

Sha256::Digest Sha256::Finish()
{
    const std::uint64_t bitLength = m_totalBytes * 8;
    m_block[m_blockSize++] = 0x80;
    if (m_blockSize > 56)
    {
        std::memset(m_block.data() + m_blockSize, 0, m_block.size() - m_blockSize);
        Compress(m_block.data());
        m_blockSize = 0;
    }
    std::memset(m_block.data() + m_blockSize, 0, 56 - m_blockSize);
    for (int i = 0; i < 8; ++i)
        m_block[56 + i] = static_cast<std::uint8_t>(bitLength >> (56 - 8 * i));
    Compress(m_block.data());

    Digest digest{};
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            digest[i * 4 + b] = static_cast<std::uint8_t>(m_state[i] >> (24 - 8 * b));
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view bytes)
{
    Sha256 hash;
    hash.Update(bytes);
    return hash.Finish();
}

void Sha256::Compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t)
        w[t] = (std::uint32_t{block[t * 4]} << 24) | (std::uint32_t{block[t * 4 + 1]} << 16) |
               (std::uint32_t{block[t * 4 + 2]} << 8) | std::uint32_t{block[t * 4 + 3]};
    for (std::size_t t = 16; t < 64; ++t)
    {
        const std::uint32_t s0 = RotateRight(w[t - 15], 7) ^ RotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = RotateRight(w[t - 2], 17) ^ RotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    std::uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
    for (std::size_t t = 0; t < 64; ++t)
    {
        const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + kRoundConstants[t] + w[t];
        const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    m_state[5] += f;
    m_state[6] += g;
    m_state[7] += h;
}

Sha256::Digest HmacSha256(std::string_view key, std::string_view message)
{
    constexpr std::size_t kBlockSize = 64;
    std::array<std::uint8_t, kBlockSize> keyBlock{};
    if (key.size() > kBlockSize)
    {
        const Sha256::Digest hashedKey = Sha256::Of(key);
        std::memcpy(keyBlock.data(), hashedKey.data(), hashedKey.size());
    }
    else
    {
        std::memcpy(keyBlock.data(), key.data(), key.size());
    }
    std::string innerPad(kBlockSize, '\0');
    std::string outerPad(kBlockSize, '\0');
    for (std::size_t i = 0; i < kBlockSize; ++i)
    {
        innerPad[i] = static_cast<char>(keyBlock[i] ^ 0x36);
        outerPad[i] = static_cast<char>(keyBlock[i] ^ 0x5c);
    }
    Sha256 inner;
    inner.Update(innerPad);
    inner.Update(message);
    const Sha256::Digest innerDigest = inner.Finish();

    Sha256 outer;
    outer.Update(outerPad);
    outer.Update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return outer.Finish();
}

std::string ToHex(const Sha256::Digest& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest)
    {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |=
            static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return difference == 0;
}

} // namespace ostrel
