#include "engine/audio/NullAudioBackend.h"

#include "engine/io/Assert.h"

#include <utility>

namespace ostrel
{

VoiceId NullAudioBackend::CreateVoice()
{
    OSTREL_REQUIRE(m_lastId != ~VoiceId{0}, "voice ids exhausted");
    const VoiceId id = ++m_lastId;
    m_voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice)
{
    OSTREL_REQUIRE(m_voices.erase(voice) == 1, "destroying a voice this backend does not have");
}

void NullAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startSeconds,
                            bool loop)
{
    Find(voice).clock.Start(std::move(clip), startSeconds, loop);
}

void NullAudioBackend::Stop(VoiceId voice)
{
    Find(voice).clock.Stop();
}

void NullAudioBackend::Pause(VoiceId voice)
{
    Find(voice).clock.Pause();
}

void NullAudioBackend::Resume(VoiceId voice)
{
    Find(voice).clock.Resume();
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop)
{
    Find(voice).clock.SetLoop(loop);
}

void NullAudioBackend::SetGain(VoiceId voice, float gain)
{
    Find(voice).gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    Find(voice).clock.SetPitch(pitch);
}

void NullAudioBackend::Seek(VoiceId voice, double seconds)
{
    Find(voice).clock.Seek(seconds);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    return Find(voice).clock.isPlaying();
}

bool NullAudioBackend::IsPaused(VoiceId voice) const
{
    return Find(voice).clock.isPaused();
}

double NullAudioBackend::GetTime(VoiceId voice) const
{
    return Find(voice).clock.time();
}

void NullAudioBackend::Update(double realSeconds)
{
    for (auto& [id, voice] : m_voices)
        voice.clock.Advance(realSeconds);
}

float NullAudioBackend::GetGain(VoiceId voice) const
{
    return Find(voice).gain;
}

float NullAudioBackend::GetPitch(VoiceId voice) const
{
    return Find(voice).clock.pitch();
}

const AudioClip* NullAudioBackend::GetClip(VoiceId voice) const
{
    return Find(voice).clock.clip().get();
}

NullAudioBackend::Voice& NullAudioBackend::Find(VoiceId voice)
{
    const auto found = m_voices.find(voice);
    OSTREL_REQUIRE(found != m_voices.end(), "a voice this backend does not have");
    return found->second;
}

const NullAudioBackend::Voice& NullAudioBackend::Find(VoiceId voice) const
{
    const auto found = m_voices.find(voice);
    OSTREL_REQUIRE(found != m_voices.end(), "a voice this backend does not have");
    return found->second;
}

} // namespace ostrel
