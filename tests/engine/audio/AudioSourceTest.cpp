#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipGenerator.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostrel
{
namespace
{

// An engine on the manual clock at 10 frames a second, with the null backend.
class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest() : engine(EngineSettings{true, 0.1}), audio(engine, MakeBackend())
    {
        const AudioMixer::Group master = audio.mixer().AddGroup("Master", "MasterVolume");
        audio.mixer().AddGroup("Music", "MusicVolume", master);
        sfx = audio.mixer().AddGroup("Sfx", "SfxVolume", master);
    }

    std::unique_ptr<AAudioBackend> MakeBackend()
    {
        auto owned = std::make_unique<NullAudioBackend>();
        backend = owned.get();
        return owned;
    }

    // A clip of `seconds` of silence.
    static std::shared_ptr<const AudioClip> Clip(double seconds)
    {
        const std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0), 0.0f);
        return AudioClip::FromSamples("clip", 1000, 1, samples);
    }

    AudioSource& MakeSource(double seconds)
    {
        auto* source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = Clip(seconds);
        return *source;
    }

    // The null backend's only voice (sources take theirs at their first play).
    VoiceId OnlyVoice() const
    {
        EXPECT_EQ(backend->voiceCount(), 1u);
        return 1;
    }

    Engine engine;
    NullAudioBackend* backend = nullptr;
    AudioSystem audio;
    AudioMixer::Group sfx = 0;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthInRealTime)
{
    AudioSource& source = MakeSource(0.35);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3, 1e-6);

    // Time scale does not slow sound.
    engine.time().timeScale = 0.0f;
    engine.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchSpeedsTheClock)
{
    AudioSource& source = MakeSource(0.25);
    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.Play();
    engine.RunFrames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.15, 1e-6);
    EXPECT_EQ(backend->GetPitch(OnlyVoice()), 2.0f);

    // Turning the loop off lets the sound end where it is.
    source.SetLoop(false);
    engine.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndStopRewinds)
{
    AudioSource& source = MakeSource(1.0);
    source.Play();
    engine.RunFrames(2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    engine.RunFrames(5);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
    source.UnPause();
    engine.RunFrames(1);
    EXPECT_NEAR(source.time(), 0.3, 1e-6);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
    // UnPause does not restart a stopped source.
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());

    // A start time set while stopped is where the next play begins.
    source.SetTime(0.5);
    source.Play();
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    source.SetTime(7.0);
    EXPECT_NEAR(source.time(), 1.0, 1e-6);
}

TEST_F(AudioSourceTest, GainFollowsVolumeMuteAndMixer)
{
    AudioSource& source = MakeSource(1.0);
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup(sfx);
    source.Play();
    const VoiceId voice = OnlyVoice();
    EXPECT_FLOAT_EQ(backend->GetGain(voice), 0.5f);

    // Mixer changes reach voices that are already playing.
    ASSERT_TRUE(audio.mixer().SetFloat("SfxVolume", -20.0f));
    EXPECT_NEAR(backend->GetGain(voice), 0.05f, 1e-6f);
    ASSERT_TRUE(audio.mixer().SetFloat("MasterVolume", -6.0206f));
    EXPECT_NEAR(backend->GetGain(voice), 0.025f, 1e-6f);
    ASSERT_TRUE(audio.mixer().SetFloat("MusicVolume", -80.0f));
    EXPECT_NEAR(backend->GetGain(voice), 0.025f, 1e-6f);

    source.SetMute(true);
    EXPECT_EQ(backend->GetGain(voice), 0.0f);
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(false);
    source.SetOutputAudioMixerGroup(std::nullopt);
    EXPECT_FLOAT_EQ(backend->GetGain(voice), 0.5f);

    source.SetVolume(3.0f);
    EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, DeactivationStopsAndDestructionFreesTheVoice)
{
    AudioSource& source = MakeSource(1.0);
    source.SetLoop(true);
    source.Play();
    source.GetObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    {
        LogCapture log;
        source.Play();
        EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {source.GetObject().name()}));
    }
    source.GetObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());

    engine.Destroy(&source.GetObject());
    EXPECT_EQ(backend->voiceCount(), 0u);
    engine.RunFrames(1);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndTakesNoVoice)
{
    auto* source = engine.CreateObject("empty")->AddComponent<AudioSource>();
    LogCapture log;
    source->Play();
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"empty"}));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->voiceCount(), 0u);
}

TEST(AudioSystem, SourcesOutliveAReplacedAudioSystem)
{
    Engine engine(EngineSettings{true, 0.1});
    auto* source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::FromSamples("c", 1000, 1, std::vector<float>(1000, 0.0f));
    {
        AudioSystem first(engine, std::make_unique<NullAudioBackend>());
        source->Play();
        EXPECT_TRUE(source->isPlaying());
    }
    // The first system's voices died with it; the source reads stopped and plays on the next.
    EXPECT_FALSE(source->isPlaying());
    auto owned = std::make_unique<NullAudioBackend>();
    NullAudioBackend* second = owned.get();
    AudioSystem audio(engine, std::move(owned));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(second->voiceCount(), 1u);
}

} // namespace
} // namespace ostrel
