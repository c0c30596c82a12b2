#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClipGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostrel
{
namespace
{

// SDL's dummy driver stands in for a sound card, so this runs on machines without one.
class SdlAudioBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlAudioBackend::Open();
        if (!opened.backend)
            GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << opened.error;
        backend = std::move(opened.backend);
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, PlaysGeneratedClipsOnTheClockOfTheNullBackend)
{
    const AudioClipGenerator generator(22050);
    const auto clip =
        AudioClipGenerator::ToClip("tone", generator.Generate(AudioClipGenerator::Tone{440.0f, 0.3f}));

    const VoiceId a = backend->CreateVoice();
    const VoiceId b = backend->CreateVoice();
    EXPECT_EQ(backend->channelCount(), 2);
    backend->SetGain(a, 0.5f);
    backend->Play(a, clip, 0.0, false);
    EXPECT_TRUE(backend->IsPlaying(a));
    EXPECT_FALSE(backend->IsPlaying(b));

    // Pitch is not available: the clock keeps running at normal speed.
    backend->SetPitch(a, 2.0f);
    backend->Update(0.1);
    EXPECT_NEAR(backend->GetTime(a), 0.1, 1e-9);
    backend->Pause(a);
    backend->Update(0.1);
    EXPECT_TRUE(backend->IsPaused(a));
    backend->Resume(a);
    backend->Update(0.25);
    EXPECT_FALSE(backend->IsPlaying(a));

    // A looping voice started part way keeps looping past the end.
    backend->Play(b, clip, 0.2, true);
    backend->Update(0.15);
    EXPECT_TRUE(backend->IsPlaying(b));
    EXPECT_NEAR(backend->GetTime(b), 0.05, 1e-6);

    // Freed channels are reused.
    backend->DestroyVoice(a);
    backend->CreateVoice();
    EXPECT_EQ(backend->channelCount(), 2);
}

} // namespace
} // namespace ostrel
