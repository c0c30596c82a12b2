/*
 * Turns library entries and bare clips into playing sources, then controls them through one shared
 * list of records, m_sounds. The PlaySound overloads funnel into the one that takes a clip: it
 * picks a source (recycled, pooled or on a temporary object), sets it up, plays it and records it
 * with Track. Calls on a track or on all sounds select sources with TrackedSources and act on them
 * one by one, while track volumes go through settingsInfo to the mixer. OnCreated prepares mixer
 * groups, library, pool and saved volumes before any of this; OnFrame drives the timed queues.
 */
#include "framework/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "framework/SoundKeys.h"

#include <algorithm>

namespace ostrel
{

void SoundManager::OnCreated()
{
    SingletonPersistent<SoundManager>::OnCreated();
    // The base hook can leave this object destroyed. Stopping here keeps such an instance from
    // loading a library, filling a pool or subscribing to scene loads.
    if (IsDestroyed())
        return;
    // The running mixer gets the service's groups before the first sound is routed to one.
    SoundManagerSettingsInfo::TargetAudioMixer();
    InitializeSoundManager();
    // Loaded here rather than at start: the service made by a first sound plays that sound
    // before its start hook, and it must already sound at the saved volumes.
    if (settingsInfo && settingsInfo->AutoLoad)
        settingsInfo->LoadSoundSettings();
}

// May run again: a library that is already set is kept, while the records are emptied, the pool is
// filled anew and the scene hook is replaced.
void SoundManager::InitializeSoundManager()
{
    if (!soundLibrairy)
    {
        SoundLibrairyInfo::LoadResult loaded = SoundLibrairyInfo::Load(SoundLibrairyInfo::ContentPath());
        // Errors are logged but do not end the load; the library is taken over with the entries
        // that passed.
        for (const auto& error : loaded.errors)
            Log::Error("Sound library: " + error);
        soundLibrairy = std::move(loaded.library);
    }
    m_sounds.clear();
    m_pool.FillAudioSourcePool(AudioSourcePoolSize, GetObject());
    // Passes the address of the object inside the optional, so the library has to be set before
    // this step.
    SoundKeys::Fill(&*soundLibrairy);
    // Initialising again must not free sounds twice per load.
    Event<Scene&>& sceneLoaded = GetEngine().scenes().sceneLoaded;
    sceneLoaded.Remove(m_sceneLoadedToken);
    m_sceneLoadedToken = sceneLoaded.Add(*this, [this](Scene& scene) { OnSceneLoaded(scene); });
}

void SoundManager::OnSceneLoaded(Scene& scene)
{
    (void)scene;
    FreeAllSoundsButPersistent();
}

// Settles what one play of an entry sounds like. Up to three draws come from the same random
// stream, in the order clip, volume, pitch, and a draw is made only when its flag is set. With a
// fixed seed, reordering them or adding one changes every varied sound that follows.
SoundManager::EntryPlay SoundManager::ReadEntry(const SoundInfo& soundInfo)
{
    EntryPlay play;
    // The draw runs from 0 to the sum of the clip weights, and PickClip maps that number to a
    // clip.
    play.clip = soundInfo.Has(SoundInfo::RandomClip)
                    ? soundInfo.PickClip(m_random.Range(0.0f, soundInfo.TotalWeight()))
                    : soundInfo.clip;
    // Without the flag the upper end of the range is the volume: an entry with 0.4 to 0.8 plays at
    // 0.8.
    play.volume = soundInfo.Has(SoundInfo::RandomVolume)
                      ? m_random.Range(soundInfo.volume.min, soundInfo.volume.max)
                      : soundInfo.volume.max;
    // Without the flag the entry's pitch range is ignored and the clip plays at its own pitch.
    play.pitch = soundInfo.Has(SoundInfo::RandomPitch)
                     ? m_random.Range(soundInfo.pitch.min, soundInfo.pitch.max)
                     : 1.0f;
    play.loop = soundInfo.Has(SoundInfo::Loop);
    return play;
}

Ref<AudioSource> SoundManager::PlaySound(const SoundInfo& soundInfo, float volumeMultiplier,
                                         float pitchMultiplier)
{
    return PlaySound(soundInfo, PlaySoundOptions::Default(), volumeMultiplier, pitchMultiplier);
}

// The entry decides track, volume, pitch and loop, overwriting whatever the caller put in those
// options; fade, solo, position, ID and the rest pass through. An entry volume of 0.8 with a
// multiplier of 0.5 plays at 0.4, which is also the level a requested fade ends on.
Ref<AudioSource> SoundManager::PlaySound(const SoundInfo& soundInfo, const PlaySoundOptions& options,
                                         float volumeMultiplier, float pitchMultiplier)
{
    const EntryPlay play = ReadEntry(soundInfo);
    if (!play.clip)
    {
        if (m_logWarnings)
            Log::Warning(soundInfo.name + " sound has no audio clip. Consider adding one.");
        return {};
    }
    PlaySoundOptions entryOptions = options;
    entryOptions.SoundManagerTrack = soundInfo.track;
    entryOptions.Volume = play.volume * volumeMultiplier;
    entryOptions.Pitch = play.pitch * pitchMultiplier;
    entryOptions.Loop = play.loop;
    return PlaySound(play.clip, entryOptions);
}

Ref<AudioSource> SoundManager::PlaySound(const SoundInfo& soundInfo, AudioSource& specificAudioSourceToKeep,
                                         float volumeMultiplier, float pitchMultiplier)
{
    PlaySoundOptions options = PlaySoundOptions::Default();
    options.RecycleAudioSource = Ref<AudioSource>(&specificAudioSourceToKeep);
    return PlaySound(soundInfo, options, volumeMultiplier, pitchMultiplier);
}

// Every other overload ends here. The steps depend on their order: choose a source, set its timer,
// configure it, play, fade, solo, and only then record it.
Ref<AudioSource> SoundManager::PlaySound(const std::shared_ptr<const AudioClip>& clip,
                                         const PlaySoundOptions& options)
{
    if (!clip)
        return {};
    if (!AudioSystem::Exists())
    {
        Log::Warning("No audio system: " + clip->name() + " is not played");
        return {};
    }
    const float length = static_cast<float>(clip->length());

    // A recycled source that was freed meanwhile (its object switched off) cannot play: take
    // another one rather than play nothing.
    AudioSource* source = options.RecycleAudioSource.Get();
    if (source && !source->GetObject().activeInHierarchy())
        source = nullptr;
    // Remembered before source may be replaced below: it tells a source handed in by the caller
    // from one taken here, which decides whether the mute flag is cleared.
    const bool recycled = source != nullptr;
    // A pooled source replayed on is taken anew: its earlier sound's timer must not cut this one.
    bool pooled = recycled && m_pool.Renew(*source);
    if (!source)
    {
        source = m_pool.GetAvailableAudioSource(PoolCanExpand, GetObject());
        pooled = source != nullptr;
    }
    if (!source)
    {
        // This host is outside the pool, so FreeSound destroys it instead of handing it back. A
        // looping sound gets no timer, and its host stays until something frees it.
        Object* host = GetEngine().CreateObject("Audio_" + clip->name());
        source = host->AddComponent<AudioSource>();
        m_lastTemporaryHost = Ref<Object>(host);
        Log::Error("An additional Audio Source has been created in run time, you may want to avoid that by "
                   "playing less clip at the same time or increasing the audio pool size");
        if (!options.Loop)
            StartRoutine(DestroyAfter(length, Ref<Object>(host)));
    }
    else if (pooled && !options.Loop && !options.ForceKeepSource)
    {
        // Only a pooled source that neither loops nor is kept gets a timer. A recycled source from
        // outside the pool gets none, as its owner decides how long it lives.
        m_pool.AutoDisableAudioSource(*this, length, *source);
    }

    source->GetTransform().SetPosition(options.Location);
    // Stopping and rewinding before the clip is exchanged lets a source that was paused or halfway
    // through another sound start the new one from the beginning.
    source->Stop();
    source->SetTime(0.0);
    source->clip = clip;
    source->SetPitch(options.Pitch);
    source->spatialBlend = options.SpatialBlend;
    source->panStereo = options.PanStereo;
    source->SetLoop(options.Loop);
    source->bypassEffects = options.BypassEffects;
    source->bypassListenerEffects = options.BypassListenerEffects;
    source->bypassReverbZones = options.BypassReverbZones;
    source->priority = options.Priority;
    source->reverbZoneMix = options.ReverbZoneMix;
    source->dopplerLevel = options.DopplerLevel;
    source->spread = options.Spread;
    source->rolloffMode = options.RolloffMode;
    source->minDistance = options.MinDistance;
    source->maxDistance = options.MaxDistance;
    // A source taken afresh must not keep the mute of an earlier sound (a solo or an ad).
    if (!recycled)
        source->SetMute(false);

    // The track's group is the normal route and an explicit AudioGroup wins over it. With neither
    // settings nor an explicit group the value stays empty.
    std::optional<AudioMixer::Group> group;
    if (settingsInfo)
        group = settingsInfo->GroupOf(options.SoundManagerTrack);
    if (options.AudioGroup)
        group = options.AudioGroup;
    source->SetOutputAudioMixerGroup(group);
    source->SetVolume(options.Volume);
    source->Play();

    // Replaces the volume set above with FadeInitialVolume, then moves to options.Volume, so the
    // fade has to come after SetVolume.
    if (options.Fade)
        FadeAudioSource(*source, options.FadeDuration, options.FadeInitialVolume, options.Volume,
                        options.FadeEase);

    if (options.SoloAllTracks)
    {
        // A fresh source has no record for this play yet, but a recycled one may still be listed
        // from its last play and get muted with the others. Clearing its flag afterwards keeps the
        // solo sound audible in both cases.
        MuteAllSounds(true);
        source->SetMute(false);
        if (options.AutoUnSoloOnEnd)
            StartRoutine(MuteAllSoundsCoroutine(length, false));
    }

    Track({options.ID, options.SoundManagerTrack, Ref<AudioSource>(source), options.Persistent});
    return Ref<AudioSource>(source);
}

// Holds a Ref rather than a pointer because the host may be destroyed during the wait, for example
// by FreeSound; the handle then reads empty and nothing is done.
Routine SoundManager::DestroyAfter(float seconds, Ref<Object> host)
{
    co_await WaitRealSeconds(seconds);
    if (Object* live = host.Get())
        GetEngine().Destroy(live);
}

// Keeps at most one record per source: the record of an earlier play is dropped before the new one
// goes to the end. Without this, a reused source would still answer to its old ID, track and
// persistence.
void SoundManager::Track(const Sound& sound)
{
    PruneSounds();
    std::erase_if(m_sounds, [&](const Sound& tracked) { return tracked.Source == sound.Source; });
    m_sounds.push_back(sound);
}

void SoundManager::PruneSounds()
{
    std::erase_if(m_sounds, [](const Sound& sound) { return !sound.Source; });
}

// The reference is to the live list, so a later play or free changes what the caller sees.
const std::vector<SoundManager::Sound>& SoundManager::sounds()
{
    PruneSounds();
    return m_sounds;
}

// The predicate runs while m_sounds is being walked, so it must not play or free sounds; acting on
// the returned copies is fine.
std::vector<Ref<AudioSource>> SoundManager::TrackedSources(const std::function<bool(const Sound&)>& match)
{
    PruneSounds();
    std::vector<Ref<AudioSource>> sources;
    for (const Sound& sound : m_sounds)
        if (match(sound))
            sources.push_back(sound.Source);
    return sources;
}

void SoundManager::PauseSound(AudioSource& source)
{
    source.Pause();
}

void SoundManager::ResumeSound(AudioSource& source)
{
    source.UnPause();
}

// Leaves the record and the pool untouched, so a stopped source can still be found and controlled;
// FreeSound is the call that gives it up.
void SoundManager::StopSound(AudioSource& source)
{
    source.Stop();
}

// The record goes first, while the source still exists to compare with. The pool answers false for
// a source that is not its own, and then the whole host object is destroyed, including anything
// else attached to it.
void SoundManager::FreeSound(AudioSource& source)
{
    std::erase_if(m_sounds, [&](const Sound& sound) { return sound.Source == &source; });
    source.Stop();
    if (!m_pool.FreeSound(source))
        GetEngine().Destroy(&source.GetObject());
}

void SoundManager::MuteTrack(SoundManagerTracks track)
{
    ControlTrack(track, ControlTrackModes::Mute);
}

void SoundManager::UnmuteTrack(SoundManagerTracks track)
{
    ControlTrack(track, ControlTrackModes::Unmute);
}

void SoundManager::SetVolumeTrack(SoundManagerTracks track, float volume)
{
    ControlTrack(track, ControlTrackModes::SetVolume, volume);
}

// Does nothing without settings. Muting keeps the mixer level in decibels and unmuting converts it
// back: a track at -20 dB stores -20, drops to the minimal volume, and returns through 10^(-20/20)
// = 0.1 to -20 dB.
void SoundManager::ControlTrack(SoundManagerTracks track, ControlTrackModes mode, float volume)
{
    if (!settingsInfo)
        return;
    SoundManagerSettings& settings = settingsInfo->Settings;
    switch (mode)
    {
    case ControlTrackModes::SetVolume:
        settingsInfo->SetTrackVolume(track, volume);
        break;
    case ControlTrackModes::Unmute:
        settings.On(track) = true;
        settingsInfo->SetTrackVolume(
            track, SoundManagerSettingsInfo::MixerVolumeToNormalized(settings.MutedVolume(track)));
        break;
    case ControlTrackModes::Mute:
        // Muting a muted track would overwrite the value to come back to with silence.
        if (settings.On(track))
        {
            // Has to be read before SetTrackVolume lowers the parameter. With no mixer or no such
            // parameter, the earlier stored value stays.
            if (const AudioMixer* mixer = SoundManagerSettingsInfo::TargetAudioMixer())
                if (const auto decibels = mixer->GetFloat(settings.Parameter(track)))
                    settings.MutedVolume(track) = *decibels;
            settings.On(track) = false;
        }
        settingsInfo->SetTrackVolume(track, 0.0f);
        break;
    }
    // Reads all tracks back from the mixer, so the settings saved next hold the levels really in
    // force.
    settingsInfo->GetTrackVolumes();
    if (settingsInfo->AutoSave)
        settingsInfo->SaveSoundSettings();
}

void SoundManager::PauseTrack(SoundManagerTracks track)
{
    for (const auto& source : TrackedSources([track](const Sound& sound) { return sound.Track == track; }))
        if (source)
            PauseSound(*source);
}

// Undoes PauseTrack: it calls UnPause on each source and never Play.
void SoundManager::PlayTrack(SoundManagerTracks track)
{
    for (const auto& source : TrackedSources([track](const Sound& sound) { return sound.Track == track; }))
        if (source)
            ResumeSound(*source);
}

void SoundManager::StopTrack(SoundManagerTracks track)
{
    for (const auto& source : TrackedSources([track](const Sound& sound) { return sound.Track == track; }))
        if (source)
            StopSound(*source);
}

// FreeSound erases from m_sounds, so this loop needs the copied list; walking the records directly
// would invalidate the iteration.
void SoundManager::FreeTrack(SoundManagerTracks track)
{
    for (const auto& source : TrackedSources([track](const Sound& sound) { return sound.Track == track; }))
        if (source)
            FreeSound(*source);
}

void SoundManager::FadeTrack(SoundManagerTracks track, float duration, float initialVolume, float finalVolume,
                             Ease ease)
{
    if (!settingsInfo)
        return;
    // The tween's getter and setter share this number, and both may run after this method has
    // returned, hence the shared ownership. The fade starts from initialVolume, not from the
    // track's present level.
    auto value = std::make_shared<float>(initialVolume);
    GetEngine()
        .tweens()
        .To([value] { return *value; },
            [this, value, track](float volume)
            {
                *value = volume;
                settingsInfo->SetTrackVolume(track, volume);
            },
            finalVolume, duration, this)
        .SetEase(ease)
        .LinkTo(handleId());
}

void SoundManager::FadeAudioSource(AudioSource& source, float duration, float initialVolume,
                                   float finalVolume, Ease ease, std::function<void()> onFadeComplete)
{
    TweenManager& tweens = GetEngine().tweens();
    // The source's address is the key for this call and for the tween made below, so a new fade
    // ends the one before instead of both setting the volume.
    tweens.KillAll(&source);
    source.SetVolume(initialVolume);
    const Ref<AudioSource> target(&source);
    Tween tween = tweens
                      .To([target] { return target ? target->volume() : 0.0f; },
                          [target](float volume)
                          {
                              if (target)
                                  target->SetVolume(volume);
                          },
                          finalVolume, duration, &source)
                      .SetEase(ease)
                      .LinkTo(source.handleId());
    if (onFadeComplete)
        tween.OnComplete(std::move(onFadeComplete));
}

// Starts from the source's current volume, so a sound already partly faded does not jump. The
// final action runs on completion and is skipped if the source or this service has gone by then.
void SoundManager::FadeOutAudioSource(AudioSource& source, float duration, SoundControlMode mode, Ease ease)
{
    const Ref<AudioSource> target(&source);
    const Ref<SoundManager> self(this);
    FadeAudioSource(source, duration, source.volume(), 0.0f, ease,
                    [target, self, mode]
                    {
                        if (!target || !self)
                            return;
                        switch (mode)
                        {
                        case SoundControlMode::Stop:
                            self->StopSound(*target);
                            break;
                        case SoundControlMode::Free:
                            self->FreeSound(*target);
                            break;
                        case SoundControlMode::Pause:
                            self->PauseSound(*target);
                            break;
                        case SoundControlMode::None:
                            break;
                        }
                    });
}

void SoundManager::MuteAllSounds(bool mute)
{
    StartRoutine(MuteAllSoundsCoroutine(0.0f, mute));
}

// Sources are collected after the wait, so sounds begun during the delay are included. A delay of
// 0 skips the wait altogether.
Routine SoundManager::MuteAllSoundsCoroutine(float delay, bool mute)
{
    if (delay > 0.0f)
        co_await WaitRealSeconds(delay);
    for (const auto& source : TrackedSources([](const Sound&) { return true; }))
        if (source)
            source->SetMute(mute);
}

void SoundManager::PauseAllSounds()
{
    for (const auto& source : TrackedSources([](const Sound&) { return true; }))
        if (source)
            PauseSound(*source);
}

void SoundManager::PlayAllSounds()
{
    for (const auto& source : TrackedSources([](const Sound&) { return true; }))
        if (source)
            ResumeSound(*source);
}

void SoundManager::StopAllSounds()
{
    for (const auto& source : TrackedSources([](const Sound&) { return true; }))
        if (source)
            StopSound(*source);
}

void SoundManager::FreeAllSounds()
{
    for (const auto& source : TrackedSources([](const Sound&) { return true; }))
        if (source)
            FreeSound(*source);
}

// Run at each scene load, so a sound meant to carry on into the next scene must be played with
// Persistent set.
void SoundManager::FreeAllSoundsButPersistent()
{
    for (const auto& source : TrackedSources([](const Sound& sound) { return !sound.Persistent; }))
        if (source)
            FreeSound(*source);
}

// Returns a copy of the record. IDs come from the caller and are not checked for duplicates; the
// record added earliest wins.
std::optional<SoundManager::Sound> SoundManager::FindByID(int ID)
{
    PruneSounds();
    for (const Sound& sound : m_sounds)
        if (sound.ID == ID)
            return sound;
    return std::nullopt;
}

// The first sound is played directly and never enters the queue. While the key exists, later calls
// only append, and their intervals are ignored in favour of those the queue began with.
void SoundManager::PlaySfxQueue(const SoundInfo& sound, int index, float minInterval, float maxInterval)
{
    const auto found = m_sfxQueueDictionary.find(index);
    if (found != m_sfxQueueDictionary.end())
    {
        found->second.sfxQueue.push_back(sound);
        return;
    }
    SoundQueue queue;
    queue.key = index;
    queue.minDuration = minInterval;
    queue.maxDuration = maxInterval;
    m_sfxQueueDictionary.emplace(index, std::move(queue));
    PlaySound(sound);
}

// Each queue releases at most one sound per frame. The timer restarts at 0 instead of keeping the
// excess, so gaps round up to whole frames: with minDuration 0.25 and frames of 0.1 seconds, a
// sound leaves after 0.3.
void SoundManager::OnFrame()
{
    const float delta = GetEngine().time().deltaTime;
    // Sounds played below may not touch the dictionary, so plays are gathered first.
    std::vector<SoundInfo> toPlay;
    for (auto& [key, queue] : m_sfxQueueDictionary)
    {
        queue.currentDuration += delta;
        queue.totalDuration += delta;
        if (queue.currentDuration >= queue.minDuration)
        {
            if (!queue.sfxQueue.empty())
            {
                toPlay.push_back(std::move(queue.sfxQueue.front()));
                queue.sfxQueue.pop_front();
            }
            // Also restarts when nothing was waiting, so a sound added just afterwards waits for a
            // full interval.
            queue.currentDuration = 0.0f;
        }
    }
    // Comes after the gathering, so a queue ending in this frame can still release one last sound.
    // Entries left in it are dropped with it.
    std::erase_if(m_sfxQueueDictionary,
                  [](const auto& entry) { return entry.second.totalDuration >= entry.second.maxDuration; });
    for (const SoundInfo& sound : toPlay)
        PlaySound(sound);
}

} // namespace ostrel
