// The sound service's mixer groups and per-track volumes: the settings record kept in
// "<data folder>/SavedData/SoundManager/sound.settings", and the operations that move them between
// that file, the record and the running audio system's mixer (decibel parameters).
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/io/Nrbf.h"
#include "framework/SoundInfo.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel
{

// A group the sound service gives the mixer, for the track of that name.
struct SoundMixerGroup
{
    SoundManagerTracks track;
    const char* name;
    const char* parameter;
};

// The saved record; volumes are normalised (0.0001 to 10), muted values in decibels.
struct SoundManagerSettings
{
    bool OverrideMixerSettings = true;
    std::string MasterVolumeParameter = "MasterVolume";
    std::string MusicVolumeParameter = "MusicVolume";
    std::string SfxVolumeParameter = "SfxVolume";
    std::string UIVolumeParameter = "UIVolume";
    float MasterVolume = 1.0f;
    float MusicVolume = 1.0f;
    float SfxVolume = 1.0f;
    float UIVolume = 1.0f;
    bool MasterOn = true;
    bool MusicOn = true;
    bool SfxOn = true;
    bool UIOn = true;
    float MutedMasterVolume = 0.0f;
    float MutedMusicVolume = 0.0f;
    float MutedSfxVolume = 0.0f;
    float MutedUIVolume = 0.0f;

    static constexpr float kMinimalVolume = 0.0001f;
    static constexpr float kMaximalVolume = 10.0f;
    static constexpr float kDefaultVolume = 1.0f;
    // The record's library name as stored settings files carry it: fixed, whatever the product's
    // name becomes.
    static constexpr const char* kLibraryName = "Ostrelfane";
    static constexpr const char* kClassName = "SoundSettings";

    // The mixer parameter, volume, on flag and muted value of a track.
    std::string& Parameter(SoundManagerTracks track);
    const std::string& Parameter(SoundManagerTracks track) const;
    float& Volume(SoundManagerTracks track);
    float Volume(SoundManagerTracks track) const;
    bool& On(SoundManagerTracks track);
    bool On(SoundManagerTracks track) const;
    float& MutedVolume(SoundManagerTracks track);
    float MutedVolume(SoundManagerTracks track) const;

    Nrbf::Class ToRecord() const;
    // Nothing unless the record is of our class and holds every member with its type, finite
    // numbers and, for each track, the parameter name of its own mixer group; volumes are
    // clamped to their range.
    [[nodiscard]] static std::optional<SoundManagerSettings> FromRecord(const Nrbf::Class& record);
};

class SoundManagerSettingsInfo
{
public:
    static constexpr std::array<SoundManagerTracks, 4> kTracks{
        SoundManagerTracks::Master, SoundManagerTracks::Music, SoundManagerTracks::Sfx,
        SoundManagerTracks::UI};

    // The mixer's groups, one a track: Master first, then Music, Sfx and UI under it. A group's
    // number in the mixer is its place here.
    static constexpr std::array<SoundMixerGroup, 4> kMixerGroups{
        SoundMixerGroup{SoundManagerTracks::Master, "Master", "MasterVolume"},
        SoundMixerGroup{SoundManagerTracks::Music, "Music", "MusicVolume"},
        SoundMixerGroup{SoundManagerTracks::Sfx, "Sfx", "SfxVolume"},
        SoundMixerGroup{SoundManagerTracks::UI, "UI", "UIVolume"}};
    // The mixer group of the track in `kMixerGroups`.
    static constexpr AudioMixer::Group MixerGroupOf(SoundManagerTracks track)
    {
        AudioMixer::Group group = 0;
        while (kMixerGroups[group].track != track)
            ++group;
        return group;
    }

    std::optional<AudioMixer::Group> MasterAudioMixerGroup = MixerGroupOf(SoundManagerTracks::Master);
    std::optional<AudioMixer::Group> MusicAudioMixerGroup = MixerGroupOf(SoundManagerTracks::Music);
    std::optional<AudioMixer::Group> SfxAudioMixerGroup = MixerGroupOf(SoundManagerTracks::Sfx);
    std::optional<AudioMixer::Group> UIAudioMixerGroup = MixerGroupOf(SoundManagerTracks::UI);
    bool AutoLoad = true;
    bool AutoSave = true;
    SoundManagerSettings Settings;

    // The mixer of the running audio system, or nullptr when there is none (volumes are then only
    // stored). A mixer without groups gets `kMixerGroups` here; one with other groups is a broken
    // precondition.
    static AudioMixer* TargetAudioMixer();
    // The group a track's sounds are routed to.
    std::optional<AudioMixer::Group> GroupOf(SoundManagerTracks track) const;

    // Writes `Settings` atomically, creating the folder; false (and a logged error) on failure.
    bool SaveSoundSettings() const;
    // Replaces `Settings` with the file's record and applies it; a missing file keeps the authored
    // settings, an unreadable one too, with a warning. True when the file was applied.
    bool LoadSoundSettings();
    // Deletes the file when it exists.
    void ResetSoundSettings() const;

    // v at or below 0 becomes 0.0001, above 10 becomes 10; sets the track's parameter to its
    // decibels, stores v and, with AutoSave, saves.
    void SetTrackVolume(SoundManagerTracks track, float volume);
    // The normalised value of the track parameter's current mixer value; 1 without a mixer.
    float GetTrackVolume(SoundManagerTracks track) const;
    // Stores GetTrackVolume for the four tracks.
    void GetTrackVolumes();
    // With OverrideMixerSettings: sets the four parameters from the stored volumes, then -80 dB on
    // every track that is off; with AutoSave, saves.
    void ApplyTrackVolumes();

    // 20 x log10(v) decibels, and back: 10^(dB / 20).
    static float NormalizedToMixerVolume(float volume);
    static float MixerVolumeToNormalized(float decibels);

    static std::filesystem::path SettingsFolder();
    static std::filesystem::path SettingsPath();

private:
    static bool HoldsServiceGroups(const AudioMixer& mixer);
    void SetParameter(SoundManagerTracks track, float decibels) const;
};

} // namespace ostrel
