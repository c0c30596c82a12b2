/*
 * Keeps the per-track volume settings and carries them between memory, the settings file and the
 * mixer. Settings hold linear volumes, the mixer holds decibels, and the two conversion functions
 * at the end link them. Loading checks a whole record before replacing Settings and then applies
 * it to the mixer; setting a volume goes to the mixer first, then to Settings and, with AutoSave,
 * to the file. Access to the mixer goes through TargetAudioMixer, which lays out the groups on
 * first use and returns null without an audio system.
 */
#include "framework/SoundManagerSettingsInfo.h"

#include "engine/audio/AudioSystem.h"
#include "engine/io/Assert.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{

// 64 * 1024 = 65536 bytes, the bound given to the file read when settings are loaded.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Succeeds only when the member exists and holds exactly type T; nothing is converted, so an
// integer stored where a float is expected is refused.
template <class T>
bool ReadMember(const Nrbf::Class& record, const char* name, T& out)
{
    const Nrbf::Value* value = record.Find(name);
    if (!value || !std::holds_alternative<T>(*value))
        return false;
    out = std::get<T>(*value);
    // NaN has to be stopped here because std::clamp, used later on the volumes, lets it through:
    // each of its comparisons with NaN is false.
    if constexpr (std::is_same_v<T, float>)
        return std::isfinite(out);
    return true;
}

} // namespace

// Maps a track to its field by reference, so callers can write through it. Sfx shares the final
// return with any value outside the enumeration, so every path yields a valid reference; the other
// selectors follow the same pattern.
std::string& SoundManagerSettings::Parameter(SoundManagerTracks track)
{
    switch (track)
    {
    case SoundManagerTracks::Master:
        return MasterVolumeParameter;
    case SoundManagerTracks::Music:
        return MusicVolumeParameter;
    case SoundManagerTracks::UI:
        return UIVolumeParameter;
    case SoundManagerTracks::Sfx:
        break;
    }
    return SfxVolumeParameter;
}

float& SoundManagerSettings::Volume(SoundManagerTracks track)
{
    switch (track)
    {
    case SoundManagerTracks::Master:
        return MasterVolume;
    case SoundManagerTracks::Music:
        return MusicVolume;
    case SoundManagerTracks::UI:
        return UIVolume;
    case SoundManagerTracks::Sfx:
        break;
    }
    return SfxVolume;
}

// False means muted: ControlTrack clears it on mute, and ApplyTrackVolumes silences tracks whose
// flag is off.
bool& SoundManagerSettings::On(SoundManagerTracks track)
{
    switch (track)
    {
    case SoundManagerTracks::Master:
        return MasterOn;
    case SoundManagerTracks::Music:
        return MusicOn;
    case SoundManagerTracks::UI:
        return UIOn;
    case SoundManagerTracks::Sfx:
        break;
    }
    return SfxOn;
}

// Casting const away is sound here because the other overload only selects a member and changes
// nothing. This keeps a single switch per field; the const forms below do the same.
const std::string& SoundManagerSettings::Parameter(SoundManagerTracks track) const
{
    return const_cast<SoundManagerSettings&>(*this).Parameter(track);
}

// Held in decibels, unlike Volume, because it is copied straight from the mixer when a track is
// muted.
float& SoundManagerSettings::MutedVolume(SoundManagerTracks track)
{
    switch (track)
    {
    case SoundManagerTracks::Master:
        return MutedMasterVolume;
    case SoundManagerTracks::Music:
        return MutedMusicVolume;
    case SoundManagerTracks::UI:
        return MutedUIVolume;
    case SoundManagerTracks::Sfx:
        break;
    }
    return MutedSfxVolume;
}

float SoundManagerSettings::Volume(SoundManagerTracks track) const
{
    return const_cast<SoundManagerSettings&>(*this).Volume(track);
}

bool SoundManagerSettings::On(SoundManagerTracks track) const
{
    return const_cast<SoundManagerSettings&>(*this).On(track);
}

float SoundManagerSettings::MutedVolume(SoundManagerTracks track) const
{
    return const_cast<SoundManagerSettings&>(*this).MutedVolume(track);
}

// The member names and types are the file format and must match the reads in FromRecord one for
// one. Renaming a member on one side only makes loading refuse the file.
Nrbf::Class SoundManagerSettings::ToRecord() const
{
    return {kLibraryName,
            kClassName,
            {
                {"OverrideMixerSettings", OverrideMixerSettings},
                {"MasterVolumeParameter", MasterVolumeParameter},
                {"MusicVolumeParameter", MusicVolumeParameter},
                {"SfxVolumeParameter", SfxVolumeParameter},
                {"UIVolumeParameter", UIVolumeParameter},
                {"MasterVolume", MasterVolume},
                {"MusicVolume", MusicVolume},
                {"SfxVolume", SfxVolume},
                {"UIVolume", UIVolume},
                {"MasterOn", MasterOn},
                {"MusicOn", MusicOn},
                {"SfxOn", SfxOn},
                {"UIOn", UIOn},
                {"MutedMasterVolume", MutedMasterVolume},
                {"MutedMusicVolume", MutedMusicVolume},
                {"MutedSfxVolume", MutedSfxVolume},
                {"MutedUIVolume", MutedUIVolume},
            }};
}

// All or nothing: a wrong class, a missing member, a wrong type or a foreign parameter name gives
// an empty result, so callers never see a half-filled record. Volumes out of range are not refused
// but clamped.
std::optional<SoundManagerSettings> SoundManagerSettings::FromRecord(const Nrbf::Class& record)
{
    if (record.libraryName != kLibraryName || record.className != kClassName)
        return std::nullopt;
    SoundManagerSettings settings;
    // Once one read fails, the short circuit skips the rest.
    bool ok = ReadMember(record, "OverrideMixerSettings", settings.OverrideMixerSettings);
    ok = ok && ReadMember(record, "MasterVolumeParameter", settings.MasterVolumeParameter);
    ok = ok && ReadMember(record, "MusicVolumeParameter", settings.MusicVolumeParameter);
    ok = ok && ReadMember(record, "SfxVolumeParameter", settings.SfxVolumeParameter);
    ok = ok && ReadMember(record, "UIVolumeParameter", settings.UIVolumeParameter);
    ok = ok && ReadMember(record, "MasterVolume", settings.MasterVolume);
    ok = ok && ReadMember(record, "MusicVolume", settings.MusicVolume);
    ok = ok && ReadMember(record, "SfxVolume", settings.SfxVolume);
    ok = ok && ReadMember(record, "UIVolume", settings.UIVolume);
    ok = ok && ReadMember(record, "MasterOn", settings.MasterOn);
    ok = ok && ReadMember(record, "MusicOn", settings.MusicOn);
    ok = ok && ReadMember(record, "SfxOn", settings.SfxOn);
    ok = ok && ReadMember(record, "UIOn", settings.UIOn);
    ok = ok && ReadMember(record, "MutedMasterVolume", settings.MutedMasterVolume);
    ok = ok && ReadMember(record, "MutedMusicVolume", settings.MutedMusicVolume);
    ok = ok && ReadMember(record, "MutedSfxVolume", settings.MutedSfxVolume);
    ok = ok && ReadMember(record, "MutedUIVolume", settings.MutedUIVolume);
    if (!ok)
        return std::nullopt;
    // The names reach the mixer: each track drives its own group's parameter, so a file that
    // swaps them cannot make the music slider move the master volume.
    for (SoundManagerTracks track : SoundManagerSettingsInfo::kTracks)
    {
        // The group number doubles as an index into kMixerGroups, which is why HoldsServiceGroups
        // insists on the same order.
        const SoundMixerGroup& group =
            SoundManagerSettingsInfo::kMixerGroups[SoundManagerSettingsInfo::MixerGroupOf(track)];
        if (settings.Parameter(track) != group.parameter)
            return std::nullopt;
        float& volume = settings.Volume(track);
        // A stored 0 is raised to the minimal volume; NormalizedToMixerVolume takes a logarithm
        // and would turn 0 into minus infinity.
        volume = std::clamp(volume, kMinimalVolume, kMaximalVolume);
        float& muted = settings.MutedVolume(track);
        muted = std::clamp(muted, AudioMixer::kSilentDecibels, AudioMixer::kMaximumDecibels);
    }
    return settings;
}

// Compares the count first, then each name at its position, so the same groups in another order do
// not pass. Parameter names are not compared.
bool SoundManagerSettingsInfo::HoldsServiceGroups(const AudioMixer& mixer)
{
    if (mixer.groupCount() != kMixerGroups.size())
        return false;
    for (AudioMixer::Group group = 0; group < kMixerGroups.size(); ++group)
        if (mixer.GroupName(group) != kMixerGroups[group].name)
            return false;
    return true;
}

// Returns null without an audio system, and callers treat that as nothing to do or fall back to a
// default. The layout is made once, when the mixer is empty; later calls only check it.
AudioMixer* SoundManagerSettingsInfo::TargetAudioMixer()
{
    if (!AudioSystem::Exists())
        return nullptr;
    AudioMixer& mixer = AudioSystem::Current().mixer();
    // The sound service lays the mixer out: a new audio system's mixer has no groups yet.
    if (mixer.groupCount() == 0)
    {
        // Held as an optional so that it can serve as the parent argument below: the master group
        // gets no parent and each other group gets the master, whose volume therefore sits above
        // theirs.
        const std::optional<AudioMixer::Group> master = MixerGroupOf(SoundManagerTracks::Master);
        for (const SoundMixerGroup& group : kMixerGroups)
            mixer.AddGroup(group.name, group.parameter,
                           group.track == SoundManagerTracks::Master ? std::nullopt : master);
    }
    OSTREL_REQUIRE(HoldsServiceGroups(mixer), "the mixer holds the sound service's groups, in order");
    return &mixer;
}

// Gives PlaySound the group a track's sources are routed to when the options name none.
std::optional<AudioMixer::Group> SoundManagerSettingsInfo::GroupOf(SoundManagerTracks track) const
{
    switch (track)
    {
    case SoundManagerTracks::Master:
        return MasterAudioMixerGroup;
    case SoundManagerTracks::Music:
        return MusicAudioMixerGroup;
    case SoundManagerTracks::UI:
        return UIAudioMixerGroup;
    case SoundManagerTracks::Sfx:
        break;
    }
    return SfxAudioMixerGroup;
}

std::filesystem::path SoundManagerSettingsInfo::SettingsFolder()
{
    return DataFolder::Path() / "SavedData" / "SoundManager";
}

std::filesystem::path SoundManagerSettingsInfo::SettingsPath()
{
    return SettingsFolder() / "sound.settings";
}

// The folder is created first, as it may not exist at the first save. False means the folder or
// the file could not be written; Settings in memory are unaffected either way.
bool SoundManagerSettingsInfo::SaveSoundSettings() const
{
    if (!Files::CreateFolders(SettingsFolder()))
        return false;
    return Files::WriteAtomic(SettingsPath(), Nrbf::WriteClass(Settings.ToRecord())) == Files::Error::None;
}

// A missing file returns false without a warning, since nothing may have been saved yet; an
// unreadable or refused one is logged. In each of these cases Settings and the mixer keep their
// values.
bool SoundManagerSettingsInfo::LoadSoundSettings()
{
    const std::filesystem::path path = SettingsPath();
    if (!Files::Exists(path))
        return false;
    const Files::ReadResult file = Files::ReadBounded(path, kMaxSettingsBytes);
    if (!file.ok())
    {
        Log::Warning("Sound settings not read (" + std::string(Files::ErrorText(file.error)) +
                     "): keeping the default volumes");
        return false;
    }
    const Nrbf::Result<Nrbf::Class> record = Nrbf::ReadClass(file.bytes);
    // The value is dereferenced only when the parse succeeded; a failed parse and a refused record
    // both end in the same warning.
    const std::optional<SoundManagerSettings> loaded =
        record.ok() ? SoundManagerSettings::FromRecord(*record.value) : std::nullopt;
    if (!loaded)
    {
        Log::Warning("Sound settings file is not a sound settings record: keeping the default volumes");
        return false;
    }
    // Must precede ApplyTrackVolumes, which reads the volumes and flags from Settings.
    Settings = *loaded;
    ApplyTrackVolumes();
    return true;
}

// Deletes the file only. Settings in memory and the mixer stay as they are, so the next save
// writes the current values again.
void SoundManagerSettingsInfo::ResetSoundSettings() const
{
    const std::filesystem::path path = SettingsPath();
    if (Files::Exists(path))
        Files::Remove(path);
}

void SoundManagerSettingsInfo::SetParameter(SoundManagerTracks track, float decibels) const
{
    AudioMixer* mixer = TargetAudioMixer();
    if (!mixer)
        return;
    if (!mixer->SetFloat(Settings.Parameter(track), decibels))
        Log::Warning("Sound mixer has no parameter " + Settings.Parameter(track));
}

void SoundManagerSettingsInfo::SetTrackVolume(SoundManagerTracks track, float volume)
{
    // The negated test also turns a NaN into the minimal volume.
    if (!(volume > 0.0f))
        volume = SoundManagerSettings::kMinimalVolume;
    volume = std::clamp(volume, SoundManagerSettings::kMinimalVolume, SoundManagerSettings::kMaximalVolume);
    SetParameter(track, NormalizedToMixerVolume(volume));
    Settings.Volume(track) = volume;
    if (AutoSave)
        SaveSoundSettings();
}

// Reads the mixer rather than Settings, so it reports the level in force: -20 dB gives 0.1.
// Without a mixer or the parameter, the default volume is returned.
float SoundManagerSettingsInfo::GetTrackVolume(SoundManagerTracks track) const
{
    const AudioMixer* mixer = TargetAudioMixer();
    if (!mixer)
        return SoundManagerSettings::kDefaultVolume;
    const auto decibels = mixer->GetFloat(Settings.Parameter(track));
    return decibels ? MixerVolumeToNormalized(*decibels) : SoundManagerSettings::kDefaultVolume;
}

void SoundManagerSettingsInfo::GetTrackVolumes()
{
    for (SoundManagerTracks track : kTracks)
        Settings.Volume(track) = GetTrackVolume(track);
}

// Pushes stored settings to the mixer, but only when OverrideMixerSettings is on; otherwise it
// returns without touching the mixer or the file.
void SoundManagerSettingsInfo::ApplyTrackVolumes()
{
    if (!Settings.OverrideMixerSettings)
        return;
    for (SoundManagerTracks track : kTracks)
        SetParameter(track, NormalizedToMixerVolume(Settings.Volume(track)));
    // Needs to follow the first loop, which would otherwise bring muted tracks back to their
    // stored volume. Only the mixer is silenced; Settings.Volume keeps its number.
    for (SoundManagerTracks track : kTracks)
        if (!Settings.On(track))
            SetParameter(track, AudioMixer::kSilentDecibels);
    if (AutoSave)
        SaveSoundSettings();
}

// Amplitude ratio to decibels: 1 gives 0, 0.5 about -6.02 and 0.1 gives -20. The input must be
// above 0, which the callers ensure by clamping or by loading clamped values.
float SoundManagerSettingsInfo::NormalizedToMixerVolume(float volume)
{
    return 20.0f * std::log10(volume);
}

// Exact inverse of the formula above apart from rounding: 0 dB gives 1 and -20 dB gives 0.1. The
// result is not clamped here, so levels above 0 dB give more than 1.
float SoundManagerSettingsInfo::MixerVolumeToNormalized(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace ostrel
