// Sound through SDL2_mixer: one mixer channel per voice, its volume from the voice's gain.
// Playback clocks are kept as the null backend keeps them, so the game reads the same times
// with or without a device. SDL2_mixer cannot change pitch: every voice plays at pitch 1.
#pragma once

#include "engine/audio/AAudioBackend.h"

#include <memory>
#include <string>

namespace ostrel
{

class SdlAudioBackend final : public AAudioBackend
{
public:
    struct OpenResult
    {
        std::unique_ptr<SdlAudioBackend> backend;
        // SDL's reason when no device could be opened.
        std::string error;
    };

    // Opens the default output device (48 kHz stereo). With no device (no sound card, a CI
    // machine) `backend` is empty and `error` says why; the caller falls back to the null backend.
    // One SDL backend at a time.
    [[nodiscard]] static OpenResult Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;

    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    // Ignored: SDL2_mixer plays every chunk at its own speed.
    void SetPitch(VoiceId voice, float pitch) override;
    void Seek(VoiceId voice, double seconds) override;

    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double GetTime(VoiceId voice) const override;

    void Update(double realSeconds) override;

    // The mixer channel count in use (grows with voices, for tests).
    int channelCount() const;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

} // namespace ostrel
