// Handles to running tweens and sequences. A handle is a generation-checked id into the
// tween manager's pool: once its tween ends or is killed, the handle reads inactive and every
// control on it does nothing, so components may keep handles as long as they like (within the
// life of the manager, which for the engine's own is the life of the engine).
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ease.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>

namespace ostrel
{

class TweenManager;

class Tween
{
public:
    enum class LoopType
    {
        Restart, // every loop plays from the start again
        Yoyo,    // every other loop plays backwards
    };

    enum class Clock
    {
        Scaled, // game time: stops at time scale 0
        Real,   // real time, whatever the time scale
    };

    static constexpr int kInfiniteLoops = -1;

    // An empty handle: inactive.
    Tween() = default;

    // True while the tween exists: from its creation until it completes or is killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    // Settings. They return the handle for chaining and do nothing on an inactive handle.
    // The delay (seconds on the tween's clock) runs once, before the first loop.
    Tween& SetDelay(float seconds);
    // `count` loops of the duration (at least 1), or kInfiniteLoops.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The default ease is out-quad (punches and shakes: linear). A sequence's own timeline is always
    // linear; its tweens carry their eases.
    Tween& SetEase(Ease ease, const EaseShape& shape = {});
    // An authored curve as the ease: progress = curve(normalised time).
    Tween& SetEase(AnimationCurve curve);
    Tween& SetClock(Clock clock);
    // Ties the tween to a destroyable owner: once the owner is destroyed the tween is killed
    // before its next step, so its getter and setter never touch a destroyed object.
    Tween& LinkTo(HandleId owner);
    // Called after every step that moved the tween.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once when the last loop ends, or when the tween is completed by hand.
    Tween& OnComplete(std::function<void()> callback);

    // Controls of a tween that stands alone or of a whole sequence; a tween placed inside a
    // sequence is driven by it, and may only be killed on its own.
    void Pause();
    void Play();
    // Jumps to the end (with infinite loops: the end of the loop under way), calls the on-complete
    // callback and ends the tween.
    void Complete();
    // Ends the tween where it stands, or completes it first.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation)
    {
    }

    TweenManager* m_manager = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// A timeline of tweens, pauses and callbacks, built before it first plays. Times are seconds from
// the sequence's start; a tween's own delay shifts it further. Tweens added to a sequence must be
// fresh (never played, finite loops, not in another sequence); inside, they follow the sequence's
// clock and pause.
class Sequence : public Tween
{
public:
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(Tween tween);
    // At the start of the item placed last (together with it).
    Sequence& Join(Tween tween);
    // At `time` seconds.
    Sequence& Insert(float time, Tween tween);
    // A pause of `seconds` after everything placed so far.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The length of one loop, in seconds.
    float Duration() const;

private:
    friend class TweenManager;
    using Tween::Tween;
};

} // namespace ostrel
