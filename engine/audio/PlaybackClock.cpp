#include "engine/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel
{

void PlaybackClock::Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop)
{
    m_clip = std::move(clip);
    m_loop = loop;
    m_started = true;
    m_paused = false;
    Seek(startSeconds);
    if (Length() <= 0.0)
        Stop();
}

void PlaybackClock::Stop()
{
    m_started = false;
    m_paused = false;
    m_time = 0.0;
}

void PlaybackClock::Pause()
{
    if (m_started)
        m_paused = true;
}

void PlaybackClock::Resume()
{
    m_paused = false;
}

void PlaybackClock::SetPitch(float pitch)
{
    m_pitch = std::isfinite(pitch) && pitch > 0.0f ? pitch : 0.0f;
}

void PlaybackClock::Seek(double seconds)
{
    m_time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Length()) : 0.0;
}

void PlaybackClock::Advance(double realSeconds)
{
    if (!isPlaying() || !(realSeconds > 0.0))
        return;
    const double length = Length();
    m_time += realSeconds * m_pitch;
    if (m_time < length)
        return;
    if (m_loop && length > 0.0)
        m_time = std::fmod(m_time, length);
    else
        Stop();
}

} // namespace ostrel
