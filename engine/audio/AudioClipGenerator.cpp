#include "engine/audio/AudioClipGenerator.h"

#include "engine/core/Random.h"
#include "engine/io/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kMaxSeconds = 60.0f;

float Wave(AudioClipGenerator::Waveform waveform, double phase)
{
    switch (waveform)
    {
    case AudioClipGenerator::Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case AudioClipGenerator::Waveform::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case AudioClipGenerator::Waveform::Triangle:
        // Starts at 0 rising, like the sine, so notes begin without a step.
        return static_cast<float>(phase < 0.25   ? 4.0 * phase
                                  : phase < 0.75 ? 2.0 - 4.0 * phase
                                                 : 4.0 * phase - 4.0);
    case AudioClipGenerator::Waveform::Saw:
        return static_cast<float>(phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0);
    }
    return 0.0f;
}

// Gain of sample i of n under a linear attack and release of a and r samples.
float EnvelopeGain(std::size_t i, std::size_t n, std::size_t a, std::size_t r)
{
    float gain = 1.0f;
    if (i < a)
        gain = static_cast<float>(i) / static_cast<float>(a);
    const std::size_t fromEnd = n - 1 - i;
    if (fromEnd < r)
        gain = std::min(gain, static_cast<float>(fromEnd) / static_cast<float>(r));
    return gain;
}

void CheckVolume(float volume)
{
    OSTREL_REQUIRE(volume >= 0.0f && volume <= 1.0f, "a generated sound's volume must be in [0, 1]");
}

} // namespace

AudioClipGenerator::AudioClipGenerator(int sampleRate) : m_sampleRate(sampleRate)
{
    OSTREL_REQUIRE(sampleRate >= 8000 && sampleRate <= 192000, "sample rate out of range");
}

SampleBuffer AudioClipGenerator::Generate(const Tone& tone) const
{
    return Generate(Chord{{tone.frequency}, tone.duration, tone.waveform, tone.volume, tone.envelope});
}

SampleBuffer AudioClipGenerator::Generate(const Chord& chord) const
{
    OSTREL_REQUIRE(!chord.frequencies.empty(), "a chord needs at least one note");
    CheckVolume(chord.volume);
    SampleBuffer buffer{m_sampleRate, std::vector<float>(SampleCount(chord.duration), 0.0f)};
    const float gain = chord.volume / static_cast<float>(chord.frequencies.size());
    AddNotes(buffer.samples, 0, buffer.samples.size(), chord.frequencies, chord.waveform, gain,
             chord.envelope);
    return buffer;
}

SampleBuffer AudioClipGenerator::Generate(const NoiseBurst& noise) const
{
    CheckVolume(noise.volume);
    OSTREL_REQUIRE(std::isfinite(noise.decay) && noise.decay >= 0.0f, "a noise decay must be 0 or more");
    SampleBuffer buffer{m_sampleRate, std::vector<float>(SampleCount(noise.duration), 0.0f)};
    Random random(noise.seed);
    const std::size_t n = buffer.samples.size();
    const auto attack = std::min(SampleCount(noise.envelope.attack), n / 2);
    const auto release = std::min(SampleCount(noise.envelope.release), n / 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / m_sampleRate;
        const float fade = static_cast<float>(std::exp(-noise.decay * t));
        buffer.samples[i] =
            random.Range(-1.0f, 1.0f) * noise.volume * fade * EnvelopeGain(i, n, attack, release);
    }
    return buffer;
}

SampleBuffer AudioClipGenerator::Generate(const Loop& loop) const
{
    CheckVolume(loop.volume);
    OSTREL_REQUIRE(std::isfinite(loop.tempo) && loop.tempo > 0.0f, "a loop's tempo must be positive");
    OSTREL_REQUIRE(loop.stepsPerBeat >= 1, "a loop needs at least one step per beat");
    OSTREL_REQUIRE(!loop.steps.empty(), "a loop needs at least one step");
    const double stepSeconds = 60.0 / loop.tempo / loop.stepsPerBeat;
    OSTREL_REQUIRE(stepSeconds * static_cast<double>(loop.steps.size()) <= kMaxSeconds, "a loop is too long");
    // Whole samples per step, so that every repetition lines up with the first.
    const auto stepSamples = static_cast<std::size_t>(std::lround(stepSeconds * m_sampleRate));
    OSTREL_REQUIRE(stepSamples >= 2, "a loop's steps are too short");

    std::size_t widest = 1;
    for (const auto& step : loop.steps)
        widest = std::max(widest, step.size());
    const float gain = loop.volume / static_cast<float>(widest);

    SampleBuffer buffer{m_sampleRate, std::vector<float>(stepSamples * loop.steps.size(), 0.0f)};
    for (std::size_t s = 0; s < loop.steps.size(); ++s)
        if (!loop.steps[s].empty())
            AddNotes(buffer.samples, s * stepSamples, stepSamples, loop.steps[s], loop.waveform, gain,
                     loop.envelope);
    return buffer;
}

float AudioClipGenerator::NoteFrequency(int midiNote)
{
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

std::shared_ptr<const AudioClip> AudioClipGenerator::ToClip(std::string name, const SampleBuffer& buffer)
{
    return AudioClip::FromSamples(std::move(name), buffer.sampleRate, 1, buffer.samples);
}

std::size_t AudioClipGenerator::SampleCount(float seconds) const
{
    OSTREL_REQUIRE(std::isfinite(seconds) && seconds >= 0.0f && seconds <= kMaxSeconds,
                   "a generated sound lasts between 0 and 60 seconds");
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * m_sampleRate));
}

void AudioClipGenerator::CheckFrequency(float frequency) const
{
    OSTREL_REQUIRE(std::isfinite(frequency) && frequency > 0.0f && frequency < m_sampleRate / 2.0f,
                   "a note's frequency must be above 0 and below half the sample rate");
}

void AudioClipGenerator::AddNotes(std::vector<float>& out, std::size_t start, std::size_t count,
                                  const std::vector<float>& frequencies, Waveform waveform, float gain,
                                  const Envelope& envelope) const
{
    if (count == 0)
        return;
    const auto attack = std::min(SampleCount(envelope.attack), count / 2);
    // The release ends one sample early so that the last sample of the span is silent.
    const auto release = std::min(SampleCount(envelope.release) + 1, count / 2);
    for (float frequency : frequencies)
    {
        CheckFrequency(frequency);
        const double step = static_cast<double>(frequency) / m_sampleRate;
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i)
        {
            out[start + i] += Wave(waveform, phase) * gain * EnvelopeGain(i, count, attack, release);
            phase += step;
            phase -= std::floor(phase);
        }
    }
}

} // namespace ostrel
