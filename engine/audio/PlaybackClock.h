// The position of one voice in its clip, kept on the game's side of every backend: started,
// paused, advanced by real seconds x pitch, wrapped when looping, stopped at the clip's end.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace ostrel
{

class PlaybackClock
{
public:
    // Starts `clip` at `startSeconds` (clamped to the clip). An empty clip or one of length 0
    // that does not loop ends at once.
    void Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop);
    // Back to the start, not playing; the clip is kept.
    void Stop();
    void Pause();
    void Resume();
    void SetLoop(bool loop) { m_loop = loop; }
    // Playback speed; negative or non-finite pitches count as 0 (the clock stands still).
    void SetPitch(float pitch);
    // Clamped to [0, length].
    void Seek(double seconds);
    // Moves a playing clock by `realSeconds` x pitch.
    void Advance(double realSeconds);

    // Started, not stopped or ended, and not paused.
    bool isPlaying() const { return m_started && !m_paused; }
    bool isPaused() const { return m_started && m_paused; }
    bool loop() const { return m_loop; }
    float pitch() const { return m_pitch; }
    // Seconds into the clip.
    double time() const { return m_time; }
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }

private:
    double Length() const { return m_clip ? m_clip->length() : 0.0; }

    std::shared_ptr<const AudioClip> m_clip;
    double m_time = 0.0;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_started = false;
    bool m_paused = false;
};

} // namespace ostrel
