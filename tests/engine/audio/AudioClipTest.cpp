#include "engine/audio/AudioClip.h"

#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(i < 8 ? static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF) : 0);
}

void Put(Bytes& out, const char* tag)
{
    out.insert(out.end(), tag, tag + std::strlen(tag));
}

struct WavLayout
{
    int formatTag = 1;
    int channels = 2;
    int rate = 8000;
    int bits = 16;
    std::uint32_t dataBytes = 16000 * 2; // one second of 16-bit stereo at 8 kHz
    bool extraChunkFirst = false;
    int blockAlignOverride = 0;
};

Bytes MakeWav(const WavLayout& layout)
{
    Bytes out;
    Put(out, "RIFF");
    Put(out, 0, 4);
    Put(out, "WAVE");
    if (layout.extraChunkFirst)
    {
        // An odd-sized chunk the reader must skip, pad byte included.
        Put(out, "LIST");
        Put(out, 3, 4);
        Put(out, "abc");
        out.push_back(0);
    }
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, static_cast<std::uint64_t>(layout.formatTag), 2);
    Put(out, static_cast<std::uint64_t>(layout.channels), 2);
    Put(out, static_cast<std::uint64_t>(layout.rate), 4);
    const int blockAlign =
        layout.blockAlignOverride ? layout.blockAlignOverride : layout.channels * layout.bits / 8;
    Put(out, static_cast<std::uint64_t>(layout.rate * blockAlign), 4);
    Put(out, static_cast<std::uint64_t>(blockAlign), 2);
    Put(out, static_cast<std::uint64_t>(layout.bits), 2);
    Put(out, "data");
    Put(out, layout.dataBytes, 4);
    out.resize(out.size() + layout.dataBytes, 0);
    return out;
}

// One Ogg page with `body` as its only packet.
void PutOggPage(Bytes& out, std::uint64_t granule, std::uint32_t serial, const Bytes& body)
{
    Put(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    Put(out, granule, 8);
    Put(out, serial, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

Bytes MakeOgg(int channels, int rate, std::uint64_t lastGranule)
{
    Bytes id;
    id.push_back(1);
    Put(id, "vorbis");
    Put(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    Put(id, static_cast<std::uint64_t>(rate), 4);
    Put(id, 0, 12);
    id.push_back(0xB8);
    id.push_back(1);
    Bytes out;
    PutOggPage(out, 0, 7, id);
    PutOggPage(out, ~std::uint64_t{0}, 7, Bytes(10, 0));
    PutOggPage(out, lastGranule / 2, 7, Bytes(10, 0));
    // A page of another logical stream does not count.
    PutOggPage(out, lastGranule * 9, 8, Bytes(10, 0));
    PutOggPage(out, lastGranule, 7, Bytes(10, 0));
    return out;
}

TEST(AudioClip, ReadsWavLayoutsAndLength)
{
    struct Case
    {
        WavLayout layout;
        int channels;
        double length;
    };
    for (const Case& c : {Case{WavLayout{}, 2, 1.0}, Case{WavLayout{1, 1, 44100, 8, 22050}, 1, 0.5},
                          Case{WavLayout{1, 1, 48000, 24, 48000 * 3 * 2}, 1, 2.0},
                          Case{WavLayout{3, 2, 8000, 32, 8000 * 8}, 2, 1.0},
                          Case{WavLayout{.extraChunkFirst = true}, 2, 1.0}})
    {
        const auto result = AudioClip::FromBytes("hit", MakeWav(c.layout));
        ASSERT_TRUE(result.ok()) << result.detail;
        EXPECT_EQ(result.clip->format(), AudioClip::Format::Wav);
        EXPECT_EQ(result.clip->channels(), c.channels);
        EXPECT_EQ(result.clip->sampleRate(), c.layout.rate);
        EXPECT_DOUBLE_EQ(result.clip->length(), c.length);
        EXPECT_EQ(result.clip->name(), "hit");
    }
}

TEST(AudioClip, RejectsBrokenOrUnsupportedFiles)
{
    using E = AudioClip::LoadError;
    Bytes truncated = MakeWav({});
    truncated.resize(truncated.size() - 1);
    Bytes headerOnly = MakeWav({});
    headerOnly.resize(30);
    Bytes noData = MakeWav({});
    noData.resize(12 + 8 + 16);
    struct Case
    {
        const char* what;
        Bytes bytes;
        E error;
    };
    const std::vector<Case> cases{
        {"empty", {}, E::UnknownFormat},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, E::UnknownFormat},
        {"data past the end", truncated, E::Malformed},
        {"fmt cut short", headerOnly, E::Malformed},
        {"no data chunk", noData, E::Malformed},
        {"bad block size", MakeWav({.blockAlignOverride = 3}), E::Malformed},
        {"compressed", MakeWav({.formatTag = 2}), E::Unsupported},
        {"12-bit", MakeWav({.bits = 12}), E::Unsupported},
        {"no channels", MakeWav({.channels = 0}), E::Unsupported},
        {"zero rate", MakeWav({.rate = 0}), E::Unsupported},
        {"opus in ogg",
         []
         {
             Bytes out;
             Bytes head;
             Put(head, "OpusHead");
             PutOggPage(out, 0, 1, head);
             return out;
         }(),
         E::Unsupported},
        {"ogg page cut short",
         []
         {
             Bytes out = MakeOgg(2, 44100, 44100);
             out.resize(out.size() - 3);
             return out;
         }(),
         E::Malformed},
    };
    for (const Case& c : cases)
    {
        const auto result = AudioClip::FromBytes("x", c.bytes);
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_FALSE(result.clip) << c.what;
        EXPECT_FALSE(result.detail.empty()) << c.what;
    }
}

TEST(AudioClip, ReadsOggVorbisLengthFromTheLastGranule)
{
    const auto result = AudioClip::FromBytes("theme", MakeOgg(2, 44100, 88200));
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(result.clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(result.clip->channels(), 2);
    EXPECT_EQ(result.clip->sampleRate(), 44100);
    EXPECT_DOUBLE_EQ(result.clip->length(), 2.0);
}

TEST(AudioClip, CutOrDamagedFilesAreRefusedWithoutReadingPastTheirEnd)
{
    // Small valid files of both kinds, cut at every length and damaged at random.
    const std::vector<Bytes> originals{MakeWav({.dataBytes = 8, .extraChunkFirst = true}),
                                       MakeOgg(1, 8000, 800)};
    Random random(11);
    for (const Bytes& original : originals)
    {
        for (std::size_t length = 0; length < original.size(); ++length)
        {
            const auto result =
                AudioClip::FromBytes("cut", Bytes(original.begin(), original.begin() + length));
            EXPECT_EQ(result.ok(), result.clip != nullptr);
        }
        for (int round = 0; round < 500; ++round)
        {
            Bytes damaged = original;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random.Index(damaged.size())] = static_cast<std::uint8_t>(random.NextUInt32());
            const auto result = AudioClip::FromBytes("damaged", damaged);
            if (result.ok())
            {
                EXPECT_GE(result.clip->sampleRate(), 1);
                EXPECT_GE(result.clip->channels(), 1);
            }
        }
    }
}

TEST(AudioClip, SamplesBecomeAWavThatReadsBack)
{
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    const auto clip = AudioClip::FromSamples("blip", 22050, 2, samples);
    EXPECT_EQ(clip->frames(), 3u);
    const auto back = AudioClip::FromBytes("blip", clip->bytes());
    ASSERT_TRUE(back.ok()) << back.detail;
    EXPECT_EQ(back.clip->frames(), 3u);
    EXPECT_EQ(back.clip->channels(), 2);
    EXPECT_EQ(back.clip->sampleRate(), 22050);
    // 16-bit little-endian samples after the 44-byte header; out-of-range values are clipped.
    const auto& bytes = clip->bytes();
    ASSERT_EQ(bytes.size(), 44u + 12u);
    auto sampleAt = [&bytes](std::size_t i)
    { return static_cast<std::int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)); };
    EXPECT_EQ(sampleAt(0), 0);
    EXPECT_EQ(sampleAt(1), 32767);
    EXPECT_EQ(sampleAt(2), -32767);
    EXPECT_EQ(sampleAt(3), 16384);
    EXPECT_EQ(sampleAt(4), 32767);
    EXPECT_EQ(sampleAt(5), -32767);
}

TEST(AudioClip, LoadsFromAFileNamedAfterItsStem)
{
    testing::TempDataDir dir;
    const auto path = dir.path() / "Menu Feedback.wav";
    ASSERT_EQ(Files::WriteAtomic(path, MakeWav({})), Files::Error::None);
    const auto result = AudioClip::Load(path);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(result.clip->name(), "Menu Feedback");

    EXPECT_EQ(AudioClip::Load(dir.path() / "missing.wav").error, AudioClip::LoadError::NotFound);
}

} // namespace
} // namespace ostrel
