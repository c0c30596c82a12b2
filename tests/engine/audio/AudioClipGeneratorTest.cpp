#include "engine/audio/AudioClipGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel
{
namespace
{

using Generator = AudioClipGenerator;

float Peak(const SampleBuffer& buffer)
{
    float peak = 0.0f;
    for (float s : buffer.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Rising zero crossings per second: the frequency of a clean periodic wave.
double RisingCrossingsPerSecond(const SampleBuffer& buffer)
{
    int crossings = 0;
    for (std::size_t i = 1; i < buffer.samples.size(); ++i)
        if (buffer.samples[i - 1] < 0.0f && buffer.samples[i] >= 0.0f)
            ++crossings;
    return crossings / buffer.length();
}

// Strength of one frequency in the buffer (a single-bin discrete Fourier sum, normalised).
double Strength(const SampleBuffer& buffer, double frequency)
{
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
    {
        const double angle = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / buffer.sampleRate;
        re += buffer.samples[i] * std::cos(angle);
        im += buffer.samples[i] * std::sin(angle);
    }
    return std::sqrt(re * re + im * im) / static_cast<double>(buffer.samples.size());
}

TEST(AudioClipGenerator, TonesHaveTheirLengthPitchAndPeak)
{
    const Generator generator(8000);
    for (const auto waveform : {Generator::Waveform::Sine, Generator::Waveform::Square,
                                Generator::Waveform::Triangle, Generator::Waveform::Saw})
    {
        const SampleBuffer tone = generator.Generate(Generator::Tone{200.0f, 0.5f, waveform, 0.7f});
        EXPECT_EQ(tone.samples.size(), 4000u);
        EXPECT_EQ(tone.sampleRate, 8000);
        EXPECT_NEAR(RisingCrossingsPerSecond(tone), 200.0, 4.0);
        EXPECT_LE(Peak(tone), 0.7f + 1e-6f);
        EXPECT_GT(Peak(tone), 0.6f);
        // The envelope opens and closes in silence: no click at either end.
        EXPECT_EQ(tone.samples.front(), 0.0f);
        EXPECT_EQ(tone.samples.back(), 0.0f);
    }
}

TEST(AudioClipGenerator, ChordHoldsEveryNoteUnderOnePeak)
{
    const Generator generator(8000);
    const float c = Generator::NoteFrequency(60);
    const float e = Generator::NoteFrequency(64);
    const float g = Generator::NoteFrequency(67);
    const SampleBuffer chord = generator.Generate(Generator::Chord{{c, e, g}, 1.0f});
    EXPECT_LE(Peak(chord), 0.8f + 1e-6f);
    for (float note : {c, e, g})
        EXPECT_GT(Strength(chord, note), 0.1) << note;
    EXPECT_LT(Strength(chord, Generator::NoteFrequency(62)), 0.02);
}

TEST(AudioClipGenerator, NoteFrequenciesFollowEqualTemperament)
{
    EXPECT_FLOAT_EQ(Generator::NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(Generator::NoteFrequency(81), 880.0f);
    EXPECT_NEAR(Generator::NoteFrequency(60), 261.6256f, 1e-3f);
}

TEST(AudioClipGenerator, NoiseIsSeededAndDecays)
{
    const Generator generator(8000);
    const SampleBuffer a = generator.Generate(Generator::NoiseBurst{0.2f, 0.8f, 20.0f, 5});
    const SampleBuffer b = generator.Generate(Generator::NoiseBurst{0.2f, 0.8f, 20.0f, 5});
    const SampleBuffer other = generator.Generate(Generator::NoiseBurst{0.2f, 0.8f, 20.0f, 6});
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, other.samples);
    EXPECT_LE(Peak(a), 0.8f);

    auto energy = [&a](std::size_t from, std::size_t to)
    {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i)
            sum += a.samples[i] * a.samples[i];
        return sum;
    };
    EXPECT_GT(energy(0, 400), 4.0 * energy(1200, 1600));
}

TEST(AudioClipGenerator, LoopRepeatsWithoutAClick)
{
    const Generator generator(8000);
    Generator::Loop loop;
    loop.tempo = 120.0f;
    loop.stepsPerBeat = 2;
    const float a = Generator::NoteFrequency(57);
    loop.steps = {{a}, {}, {a, Generator::NoteFrequency(64)}, {Generator::NoteFrequency(60)}};
    const SampleBuffer buffer = generator.Generate(loop);
    // Four quarter-second steps.
    EXPECT_EQ(buffer.samples.size(), 8000u);
    EXPECT_EQ(buffer.samples.front(), 0.0f);
    EXPECT_EQ(buffer.samples.back(), 0.0f);
    EXPECT_LE(Peak(buffer), loop.volume + 1e-6f);
    // The rest step is silent, every step boundary too.
    for (std::size_t i = 2000; i < 4000; ++i)
        ASSERT_EQ(buffer.samples[i], 0.0f) << i;
    for (std::size_t boundary : {1999u, 3999u, 5999u})
        EXPECT_EQ(buffer.samples[boundary], 0.0f);
}

TEST(AudioClipGenerator, BuffersBecomePlayableClips)
{
    const Generator generator(22050);
    const SampleBuffer tone = generator.Generate(Generator::Tone{660.0f, 0.1f});
    const auto clip = Generator::ToClip("Menu Feedback", tone);
    EXPECT_EQ(clip->name(), "Menu Feedback");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.1, 1e-9);
    EXPECT_TRUE(AudioClip::FromBytes("again", clip->bytes()).ok());
}

} // namespace
} // namespace ostrel
