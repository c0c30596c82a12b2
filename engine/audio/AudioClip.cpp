#include "engine/audio/AudioClip.h"

#include "engine/io/Assert.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace ostrel
{

namespace
{

constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 8;

// Reads little-endian numbers from a byte span; every read is checked against its end.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_offset; }
    std::size_t offset() const { return m_offset; }
    bool Skip(std::size_t count)
    {
        if (count > remaining())
            return false;
        m_offset += count;
        return true;
    }
    bool Matches(std::string_view tag) const
    {
        return tag.size() <= remaining() &&
               std::memcmp(m_bytes.data() + m_offset, tag.data(), tag.size()) == 0;
    }
    std::optional<std::uint64_t> Read(std::size_t size)
    {
        if (size > remaining())
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t{m_bytes[m_offset + i]} << (8 * i);
        m_offset += size;
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

struct StreamInfo
{
    AudioClip::Format format = AudioClip::Format::Wav;
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;
};

struct ParseOutcome
{
    std::optional<StreamInfo> info;
    AudioClip::LoadError error = AudioClip::LoadError::None;
    std::string detail;
};

ParseOutcome Fail(AudioClip::LoadError error, std::string detail)
{
    return {std::nullopt, error, std::move(detail)};
}

bool ValidLayout(std::uint64_t sampleRate, std::uint64_t channels)
{
    return sampleRate >= 1 && sampleRate <= kMaxSampleRate && channels >= 1 && channels <= kMaxChannels;
}

ParseOutcome ParseWav(std::span<const std::uint8_t> bytes)
{
    using E = AudioClip::LoadError;
    ByteReader reader(bytes);
    if (!reader.Matches("RIFF") || !reader.Skip(8) || !reader.Matches("WAVE") || !reader.Skip(4))
        return Fail(E::Malformed, "no RIFF/WAVE header");

    std::optional<StreamInfo> format;
    std::uint64_t blockAlign = 0;
    while (reader.remaining() >= 8)
    {
        const bool isFormat = reader.Matches("fmt ");
        const bool isData = reader.Matches("data");
        reader.Skip(4);
        const std::uint64_t size = *reader.Read(4);
        if (size > reader.remaining())
            return Fail(E::Malformed, "a chunk runs past the end of the file");
        if (isFormat)
        {
            if (size < 16)
                return Fail(E::Malformed, "the format chunk is too short");
            ByteReader chunk(bytes.subspan(reader.offset(), size));
            std::uint64_t tag = *chunk.Read(2);
            const std::uint64_t channels = *chunk.Read(2);
            const std::uint64_t rate = *chunk.Read(4);
            chunk.Skip(4);
            blockAlign = *chunk.Read(2);
            const std::uint64_t bits = *chunk.Read(2);
            if (tag == 0xFFFE)
            {
                // Extensible format: the real tag is the first two bytes of the sub-format GUID.
                if (size < 40)
                    return Fail(E::Malformed, "the extensible format chunk is too short");
                chunk.Skip(8);
                tag = *chunk.Read(2);
            }
            const bool integerPcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatPcm = tag == 3 && bits == 32;
            if (!integerPcm && !floatPcm)
                return Fail(E::Unsupported, "only integer PCM or 32-bit float WAV files are played");
            if (!ValidLayout(rate, channels))
                return Fail(E::Unsupported, "unsupported sample rate or channel count");
            if (blockAlign != channels * bits / 8)
                return Fail(E::Malformed, "the block size does not match the channels and bits");
            format =
                StreamInfo{AudioClip::Format::Wav, static_cast<int>(rate), static_cast<int>(channels), 0};
        }
        else if (isData)
        {
            if (!format)
                return Fail(E::Malformed, "the data chunk comes before the format chunk");
            format->frames = size / blockAlign;
            return {format, E::None, {}};
        }
        // Chunks are padded to an even size; a last chunk may lack its pad byte.
        if (!reader.Skip(size + (size & 1u)))
            reader.Skip(size);
    }
    return Fail(E::Malformed, format ? "no data chunk" : "no format chunk");
}

ParseOutcome ParseOgg(std::span<const std::uint8_t> bytes)
{
    using E = AudioClip::LoadError;
    ByteReader reader(bytes);
    std::optional<StreamInfo> info;
    std::uint64_t serial = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    while (reader.remaining() > 0)
    {
        if (!reader.Matches("OggS"))
            return Fail(E::Malformed, "a page does not begin with OggS");
        reader.Skip(4);
        const auto version = reader.Read(1);
        const auto headerType = reader.Read(1);
        const auto granule = reader.Read(8);
        const auto pageSerial = reader.Read(4);
        if (!version || !headerType || !granule || !pageSerial || !reader.Skip(8) || *version != 0)
            return Fail(E::Malformed, "a page header is cut short");
        const auto segments = reader.Read(1);
        if (!segments || *segments > reader.remaining())
            return Fail(E::Malformed, "a page header is cut short");
        std::size_t bodySize = 0;
        for (std::uint64_t i = 0; i < *segments; ++i)
            bodySize += static_cast<std::size_t>(*reader.Read(1));
        if (bodySize > reader.remaining())
            return Fail(E::Malformed, "a page runs past the end of the file");
        const std::size_t bodyStart = reader.offset();
        if (first)
        {
            // The Vorbis identification packet: type 1, "vorbis", version 0, channels, rate.
            ByteReader packet(bytes.subspan(bodyStart, bodySize));
            if (!packet.Matches("\x01vorbis"))
                return Fail(E::Unsupported, "only Ogg Vorbis streams are played");
            packet.Skip(7);
            const auto vorbisVersion = packet.Read(4);
            const auto channels = packet.Read(1);
            const auto rate = packet.Read(4);
            if (!vorbisVersion || !channels || !rate || *vorbisVersion != 0)
                return Fail(E::Malformed, "the Vorbis identification header is cut short");
            if (!ValidLayout(*rate, *channels))
                return Fail(E::Unsupported, "unsupported sample rate or channel count");
            info =
                StreamInfo{AudioClip::Format::Ogg, static_cast<int>(*rate), static_cast<int>(*channels), 0};
            serial = *pageSerial;
            first = false;
        }
        // A granule of all ones marks a page on which no packet ends.
        if (*pageSerial == serial && *granule != ~std::uint64_t{0})
            lastGranule = std::max(lastGranule, *granule);
        reader.Skip(bodySize);
    }
    if (!info)
        return Fail(E::Malformed, "no Ogg page");
    info->frames = lastGranule;
    return {info, E::None, {}};
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

AudioClip::AudioClip(std::string name, Format format, int sampleRate, int channels, std::uint64_t frames,
                     std::vector<std::uint8_t> bytes)
    : m_name(std::move(name)), m_format(format), m_sampleRate(sampleRate), m_channels(channels),
      m_frames(frames), m_bytes(std::move(bytes))
{
}

AudioClip::LoadResult AudioClip::Load(const std::filesystem::path& path)
{
    Files::ReadResult read = Files::ReadBounded(path, kMaxFileBytes);
    switch (read.error)
    {
    case Files::Error::None:
        return FromBytes(path.stem().string(), std::move(read.bytes));
    case Files::Error::NotFound:
        return {nullptr, LoadError::NotFound, "no clip at " + path.string()};
    case Files::Error::TooLarge:
        return {nullptr, LoadError::TooLarge, "clip too large: " + path.string()};
    default:
        return {nullptr, LoadError::ReadFailed, "cannot read " + path.string()};
    }
}

AudioClip::LoadResult AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes)
{
    if (bytes.size() > kMaxFileBytes)
        return {nullptr, LoadError::TooLarge, "clip too large: " + name};
    const ByteReader sniff(bytes);
    ParseOutcome outcome;
    if (sniff.Matches("RIFF"))
        outcome = ParseWav(bytes);
    else if (sniff.Matches("OggS"))
        outcome = ParseOgg(bytes);
    else
        return {nullptr, LoadError::UnknownFormat, name + " is neither a WAV nor an Ogg file"};
    if (!outcome.info)
        return {nullptr, outcome.error, name + ": " + outcome.detail};
    const StreamInfo& info = *outcome.info;
    std::shared_ptr<const AudioClip> clip(new AudioClip(std::move(name), info.format, info.sampleRate,
                                                        info.channels, info.frames, std::move(bytes)));
    return {std::move(clip), LoadError::None, {}};
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::span<const float> interleaved)
{
    OSTREL_REQUIRE(sampleRate >= 1 && sampleRate <= kMaxSampleRate, "sample rate out of range");
    OSTREL_REQUIRE(channels >= 1 && channels <= kMaxChannels, "channel count out of range");
    OSTREL_REQUIRE(interleaved.size() % static_cast<std::size_t>(channels) == 0,
                   "samples must fill whole frames");
    OSTREL_REQUIRE(interleaved.size() * 2 <= kMaxFileBytes - 44, "too many samples for one clip");

    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : interleaved)
    {
        // NaN becomes silence rather than an undefined conversion.
        const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    const std::uint64_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), Format::Wav, sampleRate, channels, frames, std::move(out)));
}

} // namespace ostrel
