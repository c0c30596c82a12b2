// The sound service's reusable sources: each on its own object "AudioSourcePool_<index>" under a
// parent; a source is free while its object is inactive. Every take of a source starts a new
// lease, so a timer set for an earlier sound never frees a later one.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace ostrel
{

class Component;
class Object;

class AudioPool
{
public:
    // Starts a new list of `poolSize` free sources under `parent` (none for a size below 1). The
    // previous sources are left where they are.
    void FillAudioSourcePool(int poolSize, Object& parent);
    // The first free source, activated; else, with `poolCanExpand`, a new active one named after
    // the current count; else nullptr. Sources whose objects were destroyed are skipped.
    AudioSource* GetAvailableAudioSource(bool poolCanExpand, Object& parent);
    // Starts a new lease on a source of this pool that a caller replays on, so that an earlier
    // sound's timer leaves it be; false for any other source.
    bool Renew(AudioSource& source);
    // Frees `source` after `duration` seconds of real time, unless it was freed and taken again
    // meanwhile. The timer runs as a routine of `host`, which must own this pool.
    RoutineHandle AutoDisableAudioSource(Component& host, float duration, AudioSource& source);
    // Stops a source of this pool and deactivates its object; false for any other source.
    bool FreeSound(AudioSource& source);

    bool Contains(const AudioSource& source) const;
    std::size_t size() const { return m_pool.size(); }
    // Nullptr once its object is gone.
    AudioSource* At(std::size_t index) const
    {
        return index < m_pool.size() ? m_pool[index].source.Get() : nullptr;
    }

private:
    struct Entry
    {
        Ref<AudioSource> source;
        std::uint64_t lease = 0;
    };

    AudioSource* Add(Object& parent, bool active);
    Entry* FindEntry(const AudioSource& source);
    Routine DisableAfter(float duration, Ref<AudioSource> source, std::uint64_t lease);

    std::vector<Entry> m_pool;
};

} // namespace ostrel
