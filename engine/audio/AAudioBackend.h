// Where sound goes: the null backend (tests, CI, headless runs) or the SDL2_mixer one. A backend
// plays clips on voices the audio system asks for; it knows nothing of sources or the mixer,
// only each voice's final linear gain. All calls come from the main loop.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace ostrel
{

// Names one voice of a backend; 0 is "none".
using VoiceId = std::uint32_t;

class AAudioBackend
{
public:
    virtual ~AAudioBackend() = default;

    // A new silent, stopped voice. Ids are never 0 and never reused by one backend.
    virtual VoiceId CreateVoice() = 0;
    // Every call below takes a voice this backend created and has not destroyed yet (a broken
    // precondition otherwise).
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Plays `clip` from `startSeconds`; a voice that was playing starts over with the new clip.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startSeconds,
                      bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Linear gain, 0 for silence; values above 1 are played as loud as the backend can.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;

    // Playing and not paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the voice's clip.
    virtual double GetTime(VoiceId voice) const = 0;

    // Moves every playback clock by `realSeconds` (once per frame, real time).
    virtual void Update(double realSeconds) = 0;
};

} // namespace ostrel
