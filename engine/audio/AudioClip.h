// A sound clip: a WAV or Ogg Vorbis file held in memory, with its name (the file name without
// extension), sample rate, channel count and length. Clips are immutable and shared: sources and
// backends keep them alive with shared pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ostrel
{

class AudioClip
{
public:
    enum class Format
    {
        Wav,
        Ogg
    };

    enum class LoadError
    {
        None,
        NotFound,      // no file at the path
        ReadFailed,    // the file could not be read
        TooLarge,      // more than kMaxFileBytes
        UnknownFormat, // neither a RIFF/WAVE nor an Ogg file
        Malformed,     // a header or chunk is cut short or inconsistent
        Unsupported,   // a well-formed file in an encoding we do not play
    };

    struct LoadResult
    {
        std::shared_ptr<const AudioClip> clip;
        LoadError error = LoadError::None;
        // What was wrong, for the log line the caller writes.
        std::string detail;

        bool ok() const { return error == LoadError::None; }
    };

    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // Reads and checks a clip file; the clip is named after the file's stem. Nothing is logged:
    // on failure `clip` is empty and `error` and `detail` say why.
    [[nodiscard]] static LoadResult Load(const std::filesystem::path& path);
    // Checks `bytes` as a WAV (RIFF/WAVE, integer PCM of 8, 16, 24 or 32 bits, or 32-bit float)
    // or an Ogg Vorbis stream, told apart by their first bytes.
    [[nodiscard]] static LoadResult FromBytes(std::string name, std::vector<std::uint8_t> bytes);
    // A 16-bit PCM WAV clip from interleaved samples in [-1, 1] (values outside are clipped).
    // Preconditions: sampleRate in [1, 384000], channels in [1, 8], and a whole number of frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::span<const float> interleaved);

    const std::string& name() const { return m_name; }
    Format format() const { return m_format; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Sample frames (one sample per channel each).
    std::uint64_t frames() const { return m_frames; }
    // Seconds.
    double length() const { return static_cast<double>(m_frames) / m_sampleRate; }
    // The whole file as it would be stored on disk.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    AudioClip(std::string name, Format format, int sampleRate, int channels, std::uint64_t frames,
              std::vector<std::uint8_t> bytes);

    std::string m_name;
    Format m_format;
    int m_sampleRate;
    int m_channels;
    std::uint64_t m_frames;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace ostrel
