// The silent backend: keeps each voice's playback clock, gain and pitch so that tests and
// headless runs see sounds start, loop and end exactly as they would be heard.
#pragma once

#include "engine/audio/AAudioBackend.h"
#include "engine/audio/PlaybackClock.h"

#include <map>

namespace ostrel
{

class NullAudioBackend final : public AAudioBackend
{
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;

    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Seek(VoiceId voice, double seconds) override;

    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double GetTime(VoiceId voice) const override;

    void Update(double realSeconds) override;

    // For tests: what a voice would sound like now.
    float GetGain(VoiceId voice) const;
    float GetPitch(VoiceId voice) const;
    const AudioClip* GetClip(VoiceId voice) const;
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice
    {
        PlaybackClock clock;
        float gain = 0.0f;
    };

    Voice& Find(VoiceId voice);
    const Voice& Find(VoiceId voice) const;

    std::map<VoiceId, Voice> m_voices;
    VoiceId m_lastId = 0;
};

} // namespace ostrel
