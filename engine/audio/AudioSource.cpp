#include "engine/audio/AudioSource.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

AudioSource::~AudioSource()
{
    ReleaseVoice();
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
    {
        Log::Warning("Can not play a disabled audio source (" + GetObject().name() + ")");
        return;
    }
    if (!clip)
    {
        Log::Warning("Audio source " + GetObject().name() + " has no clip to play");
        return;
    }
    const VoiceId voice = EnsureVoice();
    AAudioBackend& backend = AudioSystem::Current().backend();
    backend.SetPitch(voice, m_pitch);
    backend.Play(voice, clip, m_startTime, m_loop);
    m_startTime = 0.0;
}

void AudioSource::Stop()
{
    m_startTime = 0.0;
    if (AAudioBackend* backend = LiveBackend())
        backend->Stop(m_voice);
}

void AudioSource::Pause()
{
    if (AAudioBackend* backend = LiveBackend())
        backend->Pause(m_voice);
}

void AudioSource::UnPause()
{
    if (AAudioBackend* backend = LiveBackend())
        backend->Resume(m_voice);
}

bool AudioSource::isPlaying() const
{
    const AAudioBackend* backend = LiveBackend();
    return backend && backend->IsPlaying(m_voice);
}

bool AudioSource::isPaused() const
{
    const AAudioBackend* backend = LiveBackend();
    return backend && backend->IsPaused(m_voice);
}

double AudioSource::time() const
{
    const AAudioBackend* backend = LiveBackend();
    if (backend && (backend->IsPlaying(m_voice) || backend->IsPaused(m_voice)))
        return backend->GetTime(m_voice);
    return m_startTime;
}

void AudioSource::SetTime(double seconds)
{
    const double length = clip ? clip->length() : 0.0;
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    AAudioBackend* backend = LiveBackend();
    if (backend && (backend->IsPlaying(m_voice) || backend->IsPaused(m_voice)))
        backend->Seek(m_voice, clamped);
    else
        m_startTime = clamped;
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushMix();
}

void AudioSource::SetPitch(float pitch)
{
    m_pitch = pitch;
    if (AAudioBackend* backend = LiveBackend())
        backend->SetPitch(m_voice, pitch);
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    if (AAudioBackend* backend = LiveBackend())
        backend->SetLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    PushMix();
}

void AudioSource::SetOutputAudioMixerGroup(std::optional<AudioMixer::Group> group)
{
    m_group = group;
    PushMix();
}

void AudioSource::OnDeactivated()
{
    Component::OnDeactivated();
    Stop();
}

void AudioSource::OnDestroyed()
{
    ReleaseVoice();
    Component::OnDestroyed();
}

AAudioBackend* AudioSource::LiveBackend() const
{
    if (m_voice == 0 || !AudioSystem::Exists())
        return nullptr;
    AudioSystem& system = AudioSystem::Current();
    return system.serial() == m_systemSerial ? &system.backend() : nullptr;
}

VoiceId AudioSource::EnsureVoice()
{
    if (LiveBackend())
        return m_voice;
    // A voice of an audio system that has since gone died with it.
    AudioSystem& system = AudioSystem::Current();
    m_voice = system.AcquireVoice();
    m_systemSerial = system.serial();
    PushMix();
    system.backend().SetLoop(m_voice, m_loop);
    return m_voice;
}

void AudioSource::PushMix()
{
    if (LiveBackend())
        AudioSystem::Current().SetVoiceMix(m_voice, {m_volume, m_mute, m_group});
}

void AudioSource::ReleaseVoice()
{
    if (LiveBackend())
        AudioSystem::Current().ReleaseVoice(m_voice);
    m_voice = 0;
}

} // namespace ostrel
