#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

namespace
{

AudioSystem* s_current = nullptr;
std::uint64_t s_lastSerial = 0;

} // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AAudioBackend> backend)
    : m_engine(engine), m_backend(std::move(backend)), m_serial(++s_lastSerial)
{
    OSTREL_REQUIRE(m_backend != nullptr, "an audio system needs a backend");
    OSTREL_REQUIRE(s_current == nullptr, "only one audio system may exist at a time");
    s_current = this;
    m_drawToken = m_engine.drawPhase.Add([this] { Update(); });
    m_mixerToken = m_mixer.changed.Add(
        [this]
        {
            for (const auto& [voice, mix] : m_voices)
                ApplyGain(voice, mix);
        });
}

AudioSystem::~AudioSystem()
{
    m_engine.drawPhase.Remove(m_drawToken);
    m_mixer.changed.Remove(m_mixerToken);
    for (const auto& [voice, mix] : m_voices)
        m_backend->DestroyVoice(voice);
    s_current = nullptr;
}

bool AudioSystem::Exists()
{
    return s_current != nullptr;
}

AudioSystem& AudioSystem::Current()
{
    OSTREL_REQUIRE(s_current != nullptr, "no audio system exists");
    return *s_current;
}

float AudioSystem::EffectiveGain(const VoiceMix& mix, const AudioMixer& mixer)
{
    if (mix.mute)
        return 0.0f;
    float gain = std::clamp(mix.volume, 0.0f, 1.0f);
    if (mix.group)
        gain *= mixer.GroupGain(*mix.group);
    return gain;
}

VoiceId AudioSystem::AcquireVoice()
{
    const VoiceId voice = m_backend->CreateVoice();
    const VoiceMix mix;
    m_voices.emplace(voice, mix);
    ApplyGain(voice, mix);
    return voice;
}

void AudioSystem::ReleaseVoice(VoiceId voice)
{
    OSTREL_REQUIRE(m_voices.erase(voice) == 1, "releasing a voice this audio system did not give out");
    m_backend->DestroyVoice(voice);
}

void AudioSystem::SetVoiceMix(VoiceId voice, const VoiceMix& mix)
{
    const auto found = m_voices.find(voice);
    OSTREL_REQUIRE(found != m_voices.end(), "mixing a voice this audio system did not give out");
    found->second = mix;
    ApplyGain(voice, mix);
}

void AudioSystem::Update()
{
    m_backend->Update(m_engine.time().unscaledDeltaTime);
}

void AudioSystem::ApplyGain(VoiceId voice, const VoiceMix& mix)
{
    m_backend->SetGain(voice, EffectiveGain(mix, m_mixer));
}

} // namespace ostrel
