#include "framework/SoundManagerSettingsInfo.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

class SoundManagerSettingsTest : public ::testing::Test
{
protected:
    SoundManagerSettingsTest() : audio(engine, std::make_unique<NullAudioBackend>()) {}

    static SoundManagerSettings Changed()
    {
        SoundManagerSettings settings;
        settings.OverrideMixerSettings = true;
        settings.MasterVolume = 0.5f;
        settings.MusicVolume = 0.25f;
        settings.SfxVolume = 2.0f;
        settings.UIVolume = 0.0001f;
        settings.MusicOn = false;
        settings.MutedMusicVolume = -12.5f;
        settings.MutedUIVolume = 3.0f;
        return settings;
    }

    static void WriteFile(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(Files::CreateFolders(SoundManagerSettingsInfo::SettingsFolder()));
        ASSERT_EQ(Files::WriteAtomic(SoundManagerSettingsInfo::SettingsPath(), bytes), Files::Error::None);
    }

    static void ExpectSame(const SoundManagerSettings& a, const SoundManagerSettings& b)
    {
        EXPECT_EQ(a.OverrideMixerSettings, b.OverrideMixerSettings);
        for (SoundManagerTracks track : SoundManagerSettingsInfo::kTracks)
        {
            const int t = static_cast<int>(track);
            EXPECT_EQ(a.Parameter(track), b.Parameter(track)) << t;
            EXPECT_FLOAT_EQ(a.Volume(track), b.Volume(track)) << t;
            EXPECT_EQ(a.On(track), b.On(track)) << t;
            EXPECT_FLOAT_EQ(a.MutedVolume(track), b.MutedVolume(track)) << t;
        }
    }

    testing::TempDataDir data;
    LogCapture log;
    Engine engine;
    AudioSystem audio;
};

TEST_F(SoundManagerSettingsTest, TheFileHoldsOneSettingsRecordAndLoadsBackEveryMember)
{
    SoundManagerSettingsInfo saved;
    saved.Settings = Changed();
    ASSERT_TRUE(saved.SaveSoundSettings());
    EXPECT_EQ(SoundManagerSettingsInfo::SettingsPath(),
              data.path() / "SavedData" / "SoundManager" / "sound.settings");

    const Files::ReadResult file = Files::ReadBounded(SoundManagerSettingsInfo::SettingsPath(), 4096);
    ASSERT_TRUE(file.ok());
    const Nrbf::Result<Nrbf::Class> record = Nrbf::ReadClass(file.bytes);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value->libraryName, "Ostrelfane");
    EXPECT_EQ(record.value->className, "SoundSettings");
    ASSERT_EQ(record.value->members.size(), 17u);
    EXPECT_EQ(record.value->members[1].name, "MasterVolumeParameter");
    EXPECT_EQ(*record.value->Find("MusicVolume"), Nrbf::Value(0.25f));
    EXPECT_EQ(*record.value->Find("MusicOn"), Nrbf::Value(false));

    SoundManagerSettingsInfo loaded;
    loaded.AutoSave = false;
    EXPECT_TRUE(loaded.LoadSoundSettings());
    ExpectSame(loaded.Settings, saved.Settings);
    // Applied: stored volumes, then silence for the tracks that are off.
    EXPECT_NEAR(*audio.mixer().GetFloat("MasterVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(*audio.mixer().GetFloat("SfxVolume"), 6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("UIVolume"), -80.0f);
    EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("MusicVolume"), -80.0f);

    loaded.ResetSoundSettings();
    EXPECT_FALSE(Files::Exists(SoundManagerSettingsInfo::SettingsPath()));
    EXPECT_FALSE(loaded.LoadSoundSettings());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerSettingsTest, AFileThatIsNotOurRecordLeavesTheAuthoredSettings)
{
    const auto withMember = [](const char* name, Nrbf::Value value)
    {
        Nrbf::Class record = Changed().ToRecord();
        for (auto& member : record.members)
            if (member.name == name)
                member.value = std::move(value);
        return Nrbf::WriteClass(record);
    };
    Nrbf::Class otherClass = Changed().ToRecord();
    otherClass.className = "PlayerData";
    Nrbf::Class missingMember = Changed().ToRecord();
    missingMember.members.pop_back();
    // Known names on the wrong tracks: the music slider would drive the master volume.
    SoundManagerSettings swappedNames = Changed();
    std::swap(swappedNames.MasterVolumeParameter, swappedNames.MusicVolumeParameter);
    const std::vector<std::uint8_t> swapped = Nrbf::WriteClass(swappedNames.ToRecord());
    std::vector<std::uint8_t> cut = Nrbf::WriteClass(Changed().ToRecord());
    cut.resize(cut.size() / 2);

    const std::vector<std::vector<std::uint8_t>> files{
        {'n', 'o', 't', ' ', 'n', 'r', 'b', 'f'},
        cut,
        Nrbf::WriteString("sound"),
        Nrbf::WriteClass(otherClass),
        Nrbf::WriteClass(missingMember),
        withMember("MusicVolume", std::int32_t{1}),
        withMember("MasterOn", std::string("yes")),
        withMember("SfxVolume", std::numeric_limits<float>::quiet_NaN()),
        withMember("MusicVolumeParameter", std::string("Reverb")),
        swapped,
    };
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        WriteFile(files[i]);
        log.Clear();
        SoundManagerSettingsInfo info;
        info.Settings.MasterVolume = 0.7f;
        EXPECT_FALSE(info.LoadSoundSettings()) << i;
        EXPECT_FLOAT_EQ(info.Settings.MasterVolume, 0.7f) << i;
        EXPECT_TRUE(info.Settings.MusicOn) << i;
        EXPECT_EQ(log.lines().size(), 1u) << i;
    }
}

TEST_F(SoundManagerSettingsTest, VolumesOutsideTheirRangeAreBroughtBackIntoIt)
{
    Nrbf::Class record = Changed().ToRecord();
    for (auto& member : record.members)
    {
        if (member.name == "MasterVolume")
            member.value = 1000.0f;
        if (member.name == "MusicVolume")
            member.value = -1.0f;
        if (member.name == "MutedSfxVolume")
            member.value = -500.0f;
    }
    const std::optional<SoundManagerSettings> settings = SoundManagerSettings::FromRecord(record);
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->MasterVolume, 10.0f);
    EXPECT_FLOAT_EQ(settings->MusicVolume, 0.0001f);
    EXPECT_FLOAT_EQ(settings->MutedSfxVolume, -80.0f);
}

TEST_F(SoundManagerSettingsTest, TrackVolumesGoToTheMixerInDecibels)
{
    SoundManagerSettingsInfo info;
    info.AutoSave = false;
    struct Case
    {
        float volume;
        float stored;
        float decibels;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f, 0.0f}, Case{0.1f, 0.1f, -20.0f}, Case{10.0f, 10.0f, 20.0f},
          Case{0.0f, 0.0001f, -80.0f}, Case{-3.0f, 0.0001f, -80.0f},
          Case{std::numeric_limits<float>::quiet_NaN(), 0.0001f, -80.0f}, Case{50.0f, 10.0f, 20.0f}})
    {
        info.SetTrackVolume(SoundManagerTracks::Sfx, c.volume);
        EXPECT_FLOAT_EQ(info.Settings.SfxVolume, c.stored) << c.volume;
        EXPECT_NEAR(*audio.mixer().GetFloat("SfxVolume"), c.decibels, 1e-4f) << c.volume;
        EXPECT_NEAR(info.GetTrackVolume(SoundManagerTracks::Sfx), c.stored, c.stored * 1e-4f) << c.volume;
    }
    EXPECT_FALSE(Files::Exists(SoundManagerSettingsInfo::SettingsPath()));

    EXPECT_NEAR(SoundManagerSettingsInfo::NormalizedToMixerVolume(0.5f), -6.0206f, 1e-4f);
    EXPECT_NEAR(SoundManagerSettingsInfo::MixerVolumeToNormalized(-6.0206f), 0.5f, 1e-5f);
    EXPECT_NEAR(SoundManagerSettingsInfo::MixerVolumeToNormalized(-80.0f), 0.0001f, 1e-8f);

    // Without OverrideMixerSettings the mixer keeps its own values.
    info.Settings.OverrideMixerSettings = false;
    info.Settings.MusicOn = false;
    info.ApplyTrackVolumes();
    EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("MusicVolume"), 0.0f);
}

} // namespace
} // namespace ostrel
