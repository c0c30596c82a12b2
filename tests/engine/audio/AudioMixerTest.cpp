#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrel
{
namespace
{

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
    AudioMixer mixer;
    int changes = 0;
    mixer.changed.Add([&changes] { ++changes; });

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -12.0f);
    EXPECT_EQ(mixer.GetGroupDecibels(AudioMixer::Group::Music), -12.0f);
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

TEST(AudioMixer, GroupGainIncludesMaster)
{
    AudioMixer mixer;
    mixer.SetGroupDecibels(AudioMixer::Group::Master, -6.0206f);
    mixer.SetGroupDecibels(AudioMixer::Group::Music, -20.0f);
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::Group::Music), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::Group::Sfx), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::Group::Master), 0.5f, 1e-5f);

    // A muted master silences every group below it.
    mixer.SetGroupDecibels(AudioMixer::Group::Master, AudioMixer::kSilentDecibels);
    EXPECT_EQ(mixer.GroupGain(AudioMixer::Group::UI), 0.0f);

    EXPECT_EQ(AudioMixer::FindGroup("UI"), AudioMixer::Group::UI);
    EXPECT_FALSE(AudioMixer::FindGroup("Voice").has_value());
}

} // namespace
} // namespace ostrel
