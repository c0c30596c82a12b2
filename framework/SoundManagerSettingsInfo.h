// The sound service's per-track volumes: the settings record kept in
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
    // numbers and known mixer parameter names; volumes are clamped to their range.
    static std::optional<SoundManagerSettings> FromRecord(const Nrbf::Class& record);
};

class SoundManagerSettingsInfo
{
public:
    static constexpr std::array<SoundManagerTracks, 4> kTracks{
        SoundManagerTracks::Master, SoundManagerTracks::Music, SoundManagerTracks::Sfx,
        SoundManagerTracks::UI};

    std::optional<AudioMixer::Group> MasterAudioMixerGroup = AudioMixer::Group::Master;
    std::optional<AudioMixer::Group> MusicAudioMixerGroup = AudioMixer::Group::Music;
    std::optional<AudioMixer::Group> SfxAudioMixerGroup = AudioMixer::Group::Sfx;
    std::optional<AudioMixer::Group> UIAudioMixerGroup = AudioMixer::Group::UI;
    bool AutoLoad = true;
    bool AutoSave = true;
    SoundManagerSettings Settings;

    // The mixer of the running audio system, or nullptr when there is none (volumes are then only
    // stored).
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
    void SetParameter(SoundManagerTracks track, float decibels) const;
};

} // namespace ostrel
