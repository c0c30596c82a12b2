// Owns every tween and advances them once a frame. The engine owns one and calls Update after
// the routines; tweens of the game clock stop at time scale 0, real-clock tweens keep going.
// Tweens live in a dense pool of stable slots, so a frame allocates nothing, and callbacks may
// create or kill tweens (their own included) while the manager runs them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ostrel
{

class Random;

// How a shake moves (see TweenManager::Shake).
struct ShakeSettings
{
    // Points the shake passes through over its duration (at least 1).
    int vibrato = 10;
    // Degrees by which each swing may stray from straight back (0 to 180).
    float randomness = 90.0f;
    // Whole units only (for pixel positions).
    bool snapping = false;
    // The swings shrink to nothing over the duration.
    bool fadeOut = true;
};

class TweenManager
{
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of a value from what the getter reads when the tween starts (after its delay) to
    // `to`, over `duration` seconds, writing through the setter at every step. `target` is the
    // identity used by KillAll(target) (the object the value belongs to), or nullptr. The getter and
    // setter must stay valid while the tween lives: link the tween to their owner (Tween::LinkTo).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
             const void* target = nullptr);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration,
             const void* target = nullptr);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
             const void* target = nullptr);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
             const void* target = nullptr);

    // A move to `to` in `jumpCount` hops (at least 1) of `height` along +y; the ease drives the
    // whole move, hops included.
    Tween Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float height,
               int jumpCount, float duration, const void* target = nullptr);

    // A damped swing away from the start value by up to `punch` and back, ending exactly at the
    // start: offset = punch x (1 - t) x sin(pi x vibrato x t), the swings against `punch` scaled
    // by `elasticity` (0: never past the start, 1: as far as forwards). `vibrato` is the number of
    // half swings over the duration.
    Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f, const void* target = nullptr);

    // A shake in the x-y plane around the start value, up to `strength` per axis, ending at the
    // start. Its path is drawn from `random` at once, so the stream is not kept.
    Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength, float duration,
                Random& random, const ShakeSettings& settings = {}, const void* target = nullptr);
    Tween Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength, float duration,
                Random& random, const ShakeSettings& settings = {}, const void* target = nullptr);

    // An empty sequence, to be filled before it first plays.
    Sequence CreateSequence(const void* target = nullptr);

    // Advances every playing tween by the scaled or the real delta of this frame (seconds).
    // Tweens created during the call first move on the next call.
    void Update(float scaledDelta, float unscaledDelta);

    // Kills every tween (sequences and the tweens inside them included) made with this target; a
    // tween inside a sequence is killed, not completed, as it cannot complete alone. A null target
    // matches nothing.
    void KillAll(const void* target, bool complete = false);
    void KillAll(bool complete = false);

    // Tweens alive, counting those inside sequences.
    std::size_t ActiveCount() const { return m_activeCount; }

private:
    friend class Tween;
    friend class Sequence;

    struct Lanes
    {
        std::array<float, 4> v{};
    };
    enum class Kind : std::uint8_t
    {
        Value,
        Jump,
        Punch,
        Shake,
        Sequence,
    };
    struct Item
    {
        float start = 0.0f;
        float length = 0.0f;
        // A tween of the pool, or a callback.
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        bool isCallback = false;
        std::function<void()> callback;
    };
    struct Record;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

    Record& At(std::uint32_t index);
    const Record& At(std::uint32_t index) const;
    // The live record of a handle, or nullptr.
    Record* Find(const Tween& handle);
    bool IsCurrent(std::uint32_t index, std::uint32_t generation) const;

    Tween CreateValue(std::function<Lanes()> getter, std::function<void(const Lanes&)> setter, Lanes to,
                      float duration, const void* target, Kind kind);
    std::uint32_t Allocate();
    void Release(std::uint32_t index);
    void MarkDead(std::uint32_t index);
    void ReleaseDeadAtRest();

    // One loop's length, and the whole timeline (negative when infinite).
    static float LoopLength(const Record& record);
    static float TotalLength(const Record& record);

    void Advance(std::uint32_t index, float delta);
    // Moves a tween's timeline (delay excluded) to `position`, playing everything between.
    void Seek(std::uint32_t index, float position);
    void SeekValue(std::uint32_t index, float position);
    void SeekSequence(std::uint32_t index, float position);
    // Plays the sequence's items between two times of one loop; false when the sequence ended.
    bool Sweep(std::uint32_t index, float from, float to, bool inclusiveStart);
    void Evaluate(Record& record, float loopTime);
    void FinishRoot(std::uint32_t index);
    void CompleteRecord(std::uint32_t index);
    void Invoke(std::uint32_t index, std::function<void()> Record::*callback);

    void AddToSequence(const Sequence& sequence, float time, Tween tween);
    void AddCallback(const Sequence& sequence, float time, std::function<void()> callback);
    void InsertItem(Record& sequence, Item item);

    std::vector<std::unique_ptr<Record[]>> m_chunks;
    std::uint32_t m_size = 0;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_dead;
    std::size_t m_activeCount = 0;
    std::uint32_t m_updateStamp = 0;
    int m_busy = 0;
};

} // namespace ostrel
