// How one sound is played: track, loop, volume, fade, persistence, source reuse and the source
// settings. `Default`, `FadeIn` and `Keep` are the usual presets.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ease.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "framework/SoundInfo.h"

#include <optional>

namespace ostrel
{

struct PlaySoundOptions
{
    SoundManagerTracks SoundManagerTrack = SoundManagerTracks::Sfx;
    Vec3 Location;
    bool Loop = false;
    float Volume = 1.0f;
    int ID = 0;
    bool Fade = false;
    float FadeInitialVolume = 0.0f;
    float FadeDuration = 1.0f; // seconds of game time
    Ease FadeEase = Ease::InOutSine;
    // Survives scene loads.
    bool Persistent = false;
    // The pooled source stays taken after the clip ends, until freed.
    bool ForceKeepSource = false;
    // Plays on this source instead of one from the pool.
    Ref<AudioSource> RecycleAudioSource;
    // Routes to this group instead of the track's.
    std::optional<AudioMixer::Group> AudioGroup;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float SpatialBlend = 0.0f;
    // Mutes every other tracked sound while this one plays.
    bool SoloAllTracks = false;
    // With solo: unmutes everything after the clip's length (real time).
    bool AutoUnSoloOnEnd = false;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    int Priority = 128;
    float ReverbZoneMix = 1.0f;
    float DopplerLevel = 1.0f;
    int Spread = 0;
    AudioSource::RolloffMode RolloffMode = AudioSource::RolloffMode::Logarithmic;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;

    static PlaySoundOptions Default() { return {}; }
    static PlaySoundOptions FadeIn()
    {
        PlaySoundOptions options;
        options.Fade = true;
        return options;
    }
    static PlaySoundOptions Keep()
    {
        PlaySoundOptions options;
        options.ForceKeepSource = true;
        return options;
    }
};

} // namespace ostrel
