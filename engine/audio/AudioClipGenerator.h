// Makes the game's sounds from recipes, so it sounds without authored files: short tones,
// chords, noise bursts and seamless musical loops, as mono float samples that become clips.
// Every recipe gives the same samples on every machine (noise comes from a seeded stream).
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

// Mono samples in [-1, 1] at one sample rate.
struct SampleBuffer
{
    int sampleRate = 44100;
    std::vector<float> samples;

    // Seconds.
    double length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

class AudioClipGenerator
{
public:
    enum class Waveform
    {
        Sine,
        Square,
        Triangle,
        Saw
    };

    // Linear fade in and out, in seconds; both fit inside the sound (shortened when too long).
    struct Envelope
    {
        float attack = 0.005f;
        float release = 0.04f;
    };

    // One note. `volume` is the peak, in [0, 1].
    struct Tone
    {
        float frequency = 440.0f; // Hz
        float duration = 0.15f;   // seconds
        Waveform waveform = Waveform::Sine;
        float volume = 0.8f;
        Envelope envelope;
    };

    // Several notes at once, mixed at equal loudness under one peak `volume`.
    struct Chord
    {
        std::vector<float> frequencies; // Hz, at least one
        float duration = 0.4f;
        Waveform waveform = Waveform::Sine;
        float volume = 0.8f;
        Envelope envelope;
    };

    // White noise fading away: loudness x e^(-decay x t).
    struct NoiseBurst
    {
        float duration = 0.12f;
        float volume = 0.8f;
        float decay = 25.0f; // per second, 0 for no fade
        std::uint64_t seed = 1;
        Envelope envelope{0.002f, 0.02f};
    };

    // A bar pattern that repeats without a click: `steps` of equal length at `tempo` beats per
    // minute and `stepsPerBeat`; each step is a chord of frequencies (empty: a rest). Every note
    // fades out inside its own step, so the loop starts and ends in silence.
    struct Loop
    {
        float tempo = 120.0f;
        int stepsPerBeat = 2;
        std::vector<std::vector<float>> steps;
        Waveform waveform = Waveform::Triangle;
        float volume = 0.6f;
        Envelope envelope{0.01f, 0.08f};
    };

    // Preconditions everywhere below: a sample rate in [8000, 192000]; durations between 0 and
    // 60 seconds (0 gives no samples); a positive tempo; frequencies above 0 and below half the
    // sample rate; volumes in [0, 1].
    explicit AudioClipGenerator(int sampleRate = 44100);

    int sampleRate() const { return m_sampleRate; }

    SampleBuffer Generate(const Tone& tone) const;
    SampleBuffer Generate(const Chord& chord) const;
    SampleBuffer Generate(const NoiseBurst& noise) const;
    SampleBuffer Generate(const Loop& loop) const;

    // Equal temperament: note 69 (A4) is 440 Hz, 60 is middle C.
    static float NoteFrequency(int midiNote);

    // A 16-bit WAV clip of the samples.
    static std::shared_ptr<const AudioClip> ToClip(std::string name, const SampleBuffer& buffer);

private:
    std::size_t SampleCount(float seconds) const;
    void CheckFrequency(float frequency) const;
    // Adds the chord's notes over [start, start + count) of `out`, each at `gain`, shaped by the
    // envelope over that span.
    void AddNotes(std::vector<float>& out, std::size_t start, std::size_t count,
                  const std::vector<float>& frequencies, Waveform waveform, float gain,
                  const Envelope& envelope) const;

    int m_sampleRate;
};

} // namespace ostrel
