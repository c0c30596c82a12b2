#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrel
{
namespace
{

// The game's layout: Music, Sfx and UI under Master.
struct FourGroups
{
    AudioMixer mixer;
    AudioMixer::Group master = mixer.AddGroup("Master", "MasterVolume");
    AudioMixer::Group music = mixer.AddGroup("Music", "MusicVolume", master);
    AudioMixer::Group sfx = mixer.AddGroup("Sfx", "SfxVolume", master);
    AudioMixer::Group ui = mixer.AddGroup("UI", "UIVolume", master);
};

TEST(AudioMixer, DecibelsAndGainConvertBothWays)
{
    struct Case
    {
        float decibels;
        float gain;
    };
    // -80 dB is the floor: silence, and where 0.0001 and everything below lands.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-40.0f, 0.01f},
                          Case{20.0f, 10.0f}, Case{-79.9f, 0.00010116f}})
    {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-4f) << c.decibels;
        EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.decibels, 1e-3f) << c.gain;
    }
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(AudioMixer::DecibelsToGain(-200.0f), 0.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0001f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(-1.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(std::numeric_limits<float>::quiet_NaN()), -80.0f);
}

TEST(AudioMixer, ExposedParametersByName)
{
    FourGroups groups;
    AudioMixer& mixer = groups.mixer;
    int changes = 0;
    mixer.changed.Add([&changes] { ++changes; });

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -12.0f);
    EXPECT_EQ(mixer.GetGroupDecibels(groups.music), -12.0f);
    EXPECT_EQ(changes, 1);

    // Values are kept in [-80, +20]; refusals change nothing.
    EXPECT_TRUE(mixer.SetFloat("UIVolume", -300.0f));
    EXPECT_EQ(mixer.GetFloat("UIVolume"), -80.0f);
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", 99.0f));
    EXPECT_EQ(mixer.GetFloat("SfxVolume"), 20.0f);
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), 0.0f);
    EXPECT_FALSE(mixer.GetFloat("musicvolume").has_value());
    EXPECT_EQ(changes, 3);

    // Writing the same value again is no change.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    EXPECT_EQ(changes, 3);
}

TEST(AudioMixer, GroupGainIncludesEveryGroupAbove)
{
    FourGroups groups;
    AudioMixer& mixer = groups.mixer;
    mixer.SetGroupDecibels(groups.master, -6.0206f);
    mixer.SetGroupDecibels(groups.music, -20.0f);
    EXPECT_NEAR(mixer.GroupGain(groups.music), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(groups.sfx), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(groups.master), 0.5f, 1e-5f);

    // A group two levels down hears both groups above it.
    const AudioMixer::Group voices = mixer.AddGroup("Voices", "VoicesVolume", groups.music);
    EXPECT_EQ(mixer.ParentOf(voices), groups.music);
    EXPECT_NEAR(mixer.GroupGain(voices), 0.05f, 1e-5f);

    // A muted master silences every group below it.
    mixer.SetGroupDecibels(groups.master, AudioMixer::kSilentDecibels);
    EXPECT_EQ(mixer.GroupGain(groups.ui), 0.0f);
    EXPECT_EQ(mixer.GroupGain(voices), 0.0f);

    EXPECT_EQ(mixer.FindGroup("UI"), groups.ui);
    EXPECT_EQ(mixer.GroupName(groups.sfx), "Sfx");
    EXPECT_EQ(mixer.ParameterName(groups.sfx), "SfxVolume");
    EXPECT_FALSE(mixer.FindGroup("Voice").has_value());
    EXPECT_FALSE(mixer.ParentOf(groups.master).has_value());
}

} // namespace
} // namespace ostrel
