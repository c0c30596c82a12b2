// The running game's audio: the mixer and the backend, and the voices that sources play on.
// One audio system exists at a time (`AudioSystem::Current`); it hooks into the engine's draw
// phase to move playback clocks by each frame's real (unscaled) time, and must not outlive the
// engine. Sources reach it themselves; game code reads and writes the mixer.
#pragma once

#include "engine/audio/AAudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace ostrel
{

class Engine;

class AudioSystem
{
public:
    // How a voice is heard: the source's volume (0..1) and mute flag, and the group it is routed to
    // (none: straight to the output, past the mixer).
    struct VoiceMix
    {
        float volume = 1.0f;
        bool mute = false;
        std::optional<AudioMixer::Group> group;
    };

    AudioSystem(Engine& engine, std::unique_ptr<AAudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static bool Exists();
    // A precondition: an audio system exists.
    static AudioSystem& Current();

    AudioMixer& mixer() { return m_mixer; }
    AAudioBackend& backend() { return *m_backend; }
    // Tells this system apart from one created later in the same process.
    std::uint64_t serial() const { return m_serial; }

    // volume x (0 when muted) x the group's gain x Master's gain.
    static float EffectiveGain(const VoiceMix& mix, const AudioMixer& mixer);

    // Voices for sources: acquired silent and stopped, released when the source goes.
    VoiceId AcquireVoice();
    void ReleaseVoice(VoiceId voice);
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix);

    // Moves playback clocks by this frame's unscaled time (the draw phase does it each frame).
    void Update();

private:
    void ApplyGain(VoiceId voice, const VoiceMix& mix);

    Engine& m_engine;
    std::unique_ptr<AAudioBackend> m_backend;
    AudioMixer m_mixer;
    std::map<VoiceId, VoiceMix> m_voices;
    EventToken m_drawToken = 0;
    EventToken m_mixerToken = 0;
    std::uint64_t m_serial = 0;
};

} // namespace ostrel
