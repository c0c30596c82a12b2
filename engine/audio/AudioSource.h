// A sound source on an object: plays one clip at a time with a volume, pitch, loop and mute,
// routed to a mixer group. It plays on a voice of the current audio system, taken at its first
// play. Deactivating or disabling the source stops it; destroying it frees its voice.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ostrel
{

class AudioSource : public Component
{
public:
    enum class RolloffMode
    {
        Logarithmic,
        Linear,
        Custom
    };

    ~AudioSource() override;

    // The clip the next Play starts; changing it does not touch a sound already playing.
    std::shared_ptr<const AudioClip> clip;

    // Plays `clip` from `time()` (0 unless set). Refused with a warning when the source is not
    // active and enabled or has no clip. A precondition: an audio system exists.
    void Play();
    // Back to the start; a stopped source stays stopped.
    void Stop();
    void Pause();
    // Resumes a paused source (what Pause stopped); does nothing otherwise.
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; while stopped, where the next Play starts. Set: clamped to the clip.
    double time() const;
    void SetTime(double seconds);

    float volume() const { return m_volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    // Playback speed (1 is normal). The SDL2_mixer output cannot change pitch and plays at 1.
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    const std::optional<AudioMixer::Group>& outputAudioMixerGroup() const { return m_group; }
    void SetOutputAudioMixerGroup(std::optional<AudioMixer::Group> group);

    // Kept for the sound service's settings; a 2D game hears none of them.
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    int priority = 128;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    int spread = 0;
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;

protected:
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    // The backend while this source's voice lives on the current audio system, else nullptr.
    AAudioBackend* LiveBackend() const;
    VoiceId EnsureVoice();
    void PushMix();
    void ReleaseVoice();

    VoiceId m_voice = 0;
    std::uint64_t m_systemSerial = 0;
    double m_startTime = 0.0;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    std::optional<AudioMixer::Group> m_group;
};

} // namespace ostrel
