// The game's sound service, one for the whole run: plays library sounds on the four tracks from a
// pool of reusable sources, tracks what it plays (to pause, stop, mute or free by track or all at
// once), fades sources and tracks, runs timed sound queues and keeps the per-track volumes.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ease.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/AudioPool.h"
#include "framework/PlaySoundOptions.h"
#include "framework/Singleton.h"
#include "framework/SoundInfo.h"
#include "framework/SoundLibrairyInfo.h"
#include "framework/SoundManagerSettingsInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel
{

class Object;
class Scene;

class SoundManager : public SingletonPersistent<SoundManager>
{
public:
    enum class ControlTrackModes
    {
        Mute = 0,
        Unmute = 1,
        SetVolume = 2,
    };

    // What a fade-out does once silent.
    enum class SoundControlMode
    {
        Stop = 0,
        Free = 1,
        Pause = 2,
        None = 3,
    };

    // One tracked play. The source reads empty once its object is destroyed; such records are
    // dropped, and a source taken for a new play keeps only the record of that play.
    struct Sound
    {
        int ID = 0;
        SoundManagerTracks Track = SoundManagerTracks::Sfx;
        Ref<AudioSource> Source;
        bool Persistent = false;
    };

    struct SoundQueue
    {
        std::deque<SoundInfo> sfxQueue;
        int key = 0;
        float minDuration = 0.0f;     // seconds of game time between two sounds
        float maxDuration = 0.0f;     // seconds of game time the queue lives
        float currentDuration = 0.0f; // since the last sound
        float totalDuration = 0.0f;   // since the queue began
    };

    // Authored before creation (inside a build scope). Without a library the shipped one
    // (content/sounds/library.json) is loaded at creation; with AutoLoad the saved settings are
    // applied at creation too, before any sound; without settings, volumes are left to the mixer
    // and nothing is saved.
    std::optional<SoundLibrairyInfo> soundLibrairy;
    std::optional<SoundManagerSettingsInfo> settingsInfo = SoundManagerSettingsInfo{};
    int AudioSourcePoolSize = 10;
    bool PoolCanExpand = true;

    // Logs entries played without a clip.
    void SetLogWarnings(bool logWarnings) { m_logWarnings = logWarnings; }
    // Seeds the stream that varies clips, volumes and pitches.
    void SeedRandom(std::uint64_t seed) { m_random.Seed(seed); }

    // Loads the shipped library when none is set, starts a new pool and an empty record of
    // sounds, fills the keys and frees the non-persistent sounds at every scene load.
    void InitializeSoundManager();

    // Each returns the source used, or an empty handle when nothing plays.
    // A library entry on its own track, at its volume x volumeMultiplier and pitch x
    // pitchMultiplier, looping as the entry says; the other settings from the options.
    Ref<AudioSource> PlaySound(const SoundInfo& soundInfo, float volumeMultiplier = 1.0f,
                               float pitchMultiplier = 1.0f);
    Ref<AudioSource> PlaySound(const SoundInfo& soundInfo, const PlaySoundOptions& options,
                               float volumeMultiplier = 1.0f, float pitchMultiplier = 1.0f);
    // Default options, replaying on `specificAudioSourceToKeep`.
    Ref<AudioSource> PlaySound(const SoundInfo& soundInfo, AudioSource& specificAudioSourceToKeep,
                               float volumeMultiplier = 1.0f, float pitchMultiplier = 1.0f);
    // A bare clip with every value from the options (the full form).
    Ref<AudioSource> PlaySound(const std::shared_ptr<const AudioClip>& clip, const PlaySoundOptions& options);

    void PauseSound(AudioSource& source);
    void ResumeSound(AudioSource& source);
    void StopSound(AudioSource& source);
    // Stops it and forgets its record; a pooled source goes back to the pool, any other source's
    // object is destroyed.
    void FreeSound(AudioSource& source);

    void MuteTrack(SoundManagerTracks track);
    void UnmuteTrack(SoundManagerTracks track);
    void SetVolumeTrack(SoundManagerTracks track, float volume);
    void ControlTrack(SoundManagerTracks track, ControlTrackModes mode, float volume = 0.0f);
    void PauseTrack(SoundManagerTracks track);
    void PlayTrack(SoundManagerTracks track);
    void StopTrack(SoundManagerTracks track);
    void FreeTrack(SoundManagerTracks track);

    // Fades run on game time. The track fade sets the track volume at every step.
    void FadeTrack(SoundManagerTracks track, float duration, float initialVolume, float finalVolume,
                   Ease ease = Ease::InOutSine);
    void FadeAudioSource(AudioSource& source, float duration, float initialVolume, float finalVolume,
                         Ease ease = Ease::InOutSine, std::function<void()> onFadeComplete = {});
    void FadeOutAudioSource(AudioSource& source, float duration,
                            SoundControlMode mode = SoundControlMode::Stop, Ease ease = Ease::InOutSine);

    // Sets the mute flag of every tracked source now; the routine form waits `delay` seconds of
    // real time first.
    void MuteAllSounds(bool mute);
    Routine MuteAllSoundsCoroutine(float delay, bool mute);
    void PauseAllSounds();
    void PlayAllSounds();
    void StopAllSounds();
    void FreeAllSounds();
    void FreeAllSoundsButPersistent();
    // The first tracked sound with that ID whose source still exists.
    [[nodiscard]] std::optional<Sound> FindByID(int ID);

    // Plays `sound` now when no queue has that key (the queue then lives `maxInterval` seconds),
    // else queues it to play `minInterval` seconds after the previous one (game time).
    void PlaySfxQueue(const SoundInfo& sound, int index, float minInterval, float maxInterval);

    // Tracked records of sources that still exist.
    const std::vector<Sound>& sounds();
    const std::map<int, SoundQueue>& sfxQueueDictionary() const { return m_sfxQueueDictionary; }
    AudioPool& pool() { return m_pool; }
    // The last "Audio_" host made because the pool was exhausted; empty once destroyed.
    Object* lastTemporaryHost() const { return m_lastTemporaryHost.Get(); }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    struct EntryPlay
    {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    EntryPlay ReadEntry(const SoundInfo& soundInfo);
    void OnSceneLoaded(Scene& scene);
    void PruneSounds();
    // The live sources of the tracked records that match, copied so that acting on them may
    // change the records.
    std::vector<Ref<AudioSource>> TrackedSources(const std::function<bool(const Sound&)>& match);
    void Track(const Sound& sound);
    Routine DestroyAfter(float seconds, Ref<Object> host);

    bool m_logWarnings = true;
    EventToken m_sceneLoadedToken = 0;
    AudioPool m_pool;
    Ref<Object> m_lastTemporaryHost;
    std::vector<Sound> m_sounds;
    std::map<int, SoundQueue> m_sfxQueueDictionary;
    Random m_random{0x50a4d, 0x2b1};
};

} // namespace ostrel
