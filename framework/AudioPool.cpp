#include "framework/AudioPool.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <string>

namespace ostrel
{

void AudioPool::FillAudioSourcePool(int poolSize, Object& parent)
{
    m_pool.clear();
    for (int i = 0; i < poolSize; ++i)
        Add(parent, false);
}

AudioSource* AudioPool::Add(Object& parent, bool active)
{
    Object* host = parent.engine().CreateObject("AudioSourcePool_" + std::to_string(m_pool.size()), &parent);
    host->SetActive(active);
    auto* source = host->AddComponent<AudioSource>();
    m_pool.push_back({Ref<AudioSource>(source), active ? 1u : 0u});
    return source;
}

AudioSource* AudioPool::GetAvailableAudioSource(bool poolCanExpand, Object& parent)
{
    for (Entry& entry : m_pool)
    {
        AudioSource* source = entry.source.Get();
        if (!source || source->GetObject().activeSelf())
            continue;
        ++entry.lease;
        source->GetObject().SetActive(true);
        return source;
    }
    return poolCanExpand ? Add(parent, true) : nullptr;
}

bool AudioPool::Renew(AudioSource& source)
{
    Entry* entry = FindEntry(source);
    if (entry)
        ++entry->lease;
    return entry != nullptr;
}

RoutineHandle AudioPool::AutoDisableAudioSource(Component& host, float duration, AudioSource& source)
{
    const Entry* entry = FindEntry(source);
    if (!entry)
        return {};
    return host.StartRoutine(DisableAfter(duration, Ref<AudioSource>(&source), entry->lease));
}

Routine AudioPool::DisableAfter(float duration, Ref<AudioSource> source, std::uint64_t lease)
{
    co_await WaitRealSeconds(duration);
    AudioSource* live = source.Get();
    if (!live)
        co_return;
    const Entry* entry = FindEntry(*live);
    if (entry && entry->lease == lease)
        FreeSound(*live);
}

bool AudioPool::FreeSound(AudioSource& source)
{
    if (!FindEntry(source))
        return false;
    source.Stop();
    source.GetObject().SetActive(false);
    return true;
}

bool AudioPool::Contains(const AudioSource& source) const
{
    for (const Entry& entry : m_pool)
        if (entry.source.Get() == &source)
            return true;
    return false;
}

AudioPool::Entry* AudioPool::FindEntry(const AudioSource& source)
{
    for (Entry& entry : m_pool)
        if (entry.source.Get() == &source)
            return &entry;
    return nullptr;
}

} // namespace ostrel
