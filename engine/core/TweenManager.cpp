#include "engine/core/TweenManager.h"

#include "engine/core/Random.h"
#include "engine/io/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ostrel
{

struct TweenManager::Record
{
    enum class State : std::uint8_t
    {
        Free,
        Alive,
        // Killed: its handles read inactive at once, its slot is recycled once no callback runs.
        Dead,
    };

    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    Tween::Clock clock = Tween::Clock::Scaled;
    Tween::LoopType loopType = Tween::LoopType::Restart;
    bool paused = false;
    bool begun = false;
    bool seeking = false;
    bool completeRequested = false;
    std::uint32_t bornStamp = 0;
    std::uint32_t parent = kNone;
    const void* target = nullptr;
    HandleId link;

    float delayLeft = 0.0f;
    float duration = 0.0f;
    // Seconds into the timeline, delay excluded.
    float position = 0.0f;
    int loops = 1;

    Ease ease = Ease::OutQuad;
    EaseShape shape;
    std::shared_ptr<const AnimationCurve> curve;

    Lanes from;
    Lanes to;
    // Jump: hop height and count. Punch: vibrato and elasticity.
    float height = 0.0f;
    int count = 0;
    float elasticity = 0.0f;
    bool snapping = false;
    std::vector<Vec3> path;

    std::function<Lanes()> get;
    std::function<void(const Lanes&)> set;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequence: items sorted by start time (equal starts in the order they were placed).
    std::vector<Item> items;
    float sequenceLength = 0.0f;
    float lastStart = 0.0f;
};

namespace
{

// Keeps the manager marked busy while user code runs, so no slot is recycled under it.
class BusyScope
{
public:
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_busy;
};

float NonNegative(float seconds)
{
    return seconds > 0.0f ? seconds : 0.0f;
}

float Clamp01(float t)
{
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

float PunchFactor(float t, int vibrato, float elasticity)
{
    const float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    return (1.0f - t) * (swing < 0.0f ? swing * elasticity : swing);
}

Vec3 ShakeOffset(const std::vector<Vec3>& path, float t)
{
    // The shake leaves the start, passes every point of its path and comes back to the start.
    const std::size_t segments = path.size() + 1;
    const float x = Clamp01(t) * static_cast<float>(segments);
    const std::size_t segment = std::min(static_cast<std::size_t>(x), segments - 1);
    const Vec3 a = segment == 0 ? Vec3{} : path[segment - 1];
    const Vec3 b = segment + 1 == segments ? Vec3{} : path[segment];
    return Vec3::Lerp(a, b, x - static_cast<float>(segment));
}

} // namespace

// ---- pool ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager::Record& TweenManager::At(std::uint32_t index)
{
    return m_chunks[index >> kChunkShift][index & (kChunkSize - 1)];
}

const TweenManager::Record& TweenManager::At(std::uint32_t index) const
{
    return m_chunks[index >> kChunkShift][index & (kChunkSize - 1)];
}

bool TweenManager::IsCurrent(std::uint32_t index, std::uint32_t generation) const
{
    if (index >= m_size)
        return false;
    const Record& record = At(index);
    return record.state == Record::State::Alive && record.generation == generation;
}

TweenManager::Record* TweenManager::Find(const Tween& handle)
{
    if (handle.m_manager != this || !IsCurrent(handle.m_index, handle.m_generation))
        return nullptr;
    return &At(handle.m_index);
}

std::uint32_t TweenManager::Allocate()
{
    std::uint32_t index;
    if (!m_free.empty())
    {
        index = m_free.back();
        m_free.pop_back();
    }
    else
    {
        OSTREL_REQUIRE(m_size < kNone, "fewer than 2^32 tweens at once");
        if (m_size == m_chunks.size() * kChunkSize)
            m_chunks.push_back(std::make_unique<Record[]>(kChunkSize));
        index = m_size++;
    }
    Record& record = At(index);
    const std::uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.state = Record::State::Alive;
    record.bornStamp = m_updateStamp;
    ++m_activeCount;
    return index;
}

void TweenManager::MarkDead(std::uint32_t index)
{
    Record& record = At(index);
    if (record.state != Record::State::Alive)
        return;
    record.state = Record::State::Dead;
    if (++record.generation == 0)
        record.generation = 1;
    --m_activeCount;
    m_dead.push_back(index);
    if (record.kind == Kind::Sequence)
    {
        for (const Item& item : record.items)
        {
            if (!item.isCallback && IsCurrent(item.index, item.generation))
                MarkDead(item.index);
        }
    }
    ReleaseDeadAtRest();
}

void TweenManager::Release(std::uint32_t index)
{
    Record& record = At(index);
    record.get = nullptr;
    record.set = nullptr;
    record.onUpdate = nullptr;
    record.onComplete = nullptr;
    record.curve.reset();
    record.path = {};
    record.items = {};
    record.state = Record::State::Free;
    m_free.push_back(index);
}

void TweenManager::ReleaseDeadAtRest()
{
    if (m_busy != 0)
        return;
    for (std::uint32_t index : m_dead)
        Release(index);
    m_dead.clear();
}

// ---- creation ----

Tween TweenManager::CreateValue(std::function<Lanes()> getter, std::function<void(const Lanes&)> setter,
                                Lanes to, float duration, const void* target, Kind kind)
{
    OSTREL_REQUIRE(getter && setter, "a tween reads and writes its value through a getter and a setter");
    const std::uint32_t index = Allocate();
    Record& record = At(index);
    record.kind = kind;
    record.get = std::move(getter);
    record.set = std::move(setter);
    record.to = to;
    record.duration = NonNegative(duration);
    record.target = target;
    if (kind == Kind::Punch || kind == Kind::Shake)
        record.ease = Ease::Linear;
    return Tween(this, index, record.generation);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, const void* target)
{
    return CreateValue(
        [g = std::move(getter)] {
            return Lanes{{g(), 0.0f, 0.0f, 0.0f}};
        },
        [s = std::move(setter)](const Lanes& l) { s(l.v[0]); }, Lanes{{to, 0.0f, 0.0f, 0.0f}}, duration,
        target, Kind::Value);
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                       float duration, const void* target)
{
    return CreateValue(
        [g = std::move(getter)]
        {
            const Vec2 v = g();
            return Lanes{{v.x, v.y, 0.0f, 0.0f}};
        },
        [s = std::move(setter)](const Lanes& l) {
            s({l.v[0], l.v[1]});
        },
        Lanes{{to.x, to.y, 0.0f, 0.0f}}, duration, target, Kind::Value);
}

Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                       float duration, const void* target)
{
    return CreateValue(
        [g = std::move(getter)]
        {
            const Vec3 v = g();
            return Lanes{{v.x, v.y, v.z, 0.0f}};
        },
        [s = std::move(setter)](const Lanes& l) {
            s({l.v[0], l.v[1], l.v[2]});
        },
        Lanes{{to.x, to.y, to.z, 0.0f}}, duration, target, Kind::Value);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration, const void* target)
{
    return CreateValue(
        [g = std::move(getter)]
        {
            const Color c = g();
            return Lanes{{c.r, c.g, c.b, c.a}};
        },
        [s = std::move(setter)](const Lanes& l) {
            s({l.v[0], l.v[1], l.v[2], l.v[3]});
        },
        Lanes{{to.r, to.g, to.b, to.a}}, duration, target, Kind::Value);
}

Tween TweenManager::Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                         float height, int jumpCount, float duration, const void* target)
{
    Tween tween = To(std::move(getter), std::move(setter), to, duration, target);
    Record& record = At(tween.m_index);
    record.kind = Kind::Jump;
    record.height = height;
    record.count = std::max(1, jumpCount);
    return tween;
}

Tween TweenManager::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                          float duration, int vibrato, float elasticity, const void* target)
{
    Tween tween = To(std::move(getter), std::move(setter), punch, duration, target);
    Record& record = At(tween.m_index);
    record.kind = Kind::Punch;
    record.ease = Ease::Linear;
    record.count = std::max(0, vibrato);
    record.elasticity = Clamp01(elasticity);
    return tween;
}

Tween TweenManager::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength,
                          float duration, Random& random, const ShakeSettings& settings, const void* target)
{
    constexpr int kMaximumPoints = 1000;
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    Tween tween = To(std::move(getter), std::move(setter), Vec3{}, duration, target);
    Record& record = At(tween.m_index);
    record.kind = Kind::Shake;
    record.ease = Ease::Linear;
    record.snapping = settings.snapping;

    const int points = std::clamp(settings.vibrato, 1, kMaximumPoints);
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    record.path.reserve(static_cast<std::size_t>(points));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < points; ++i)
    {
        const float strengthShare =
            settings.fadeOut ? static_cast<float>(points - i) / static_cast<float>(points) : 1.0f;
        record.path.push_back({std::cos(angle * kDegrees) * strength.x * strengthShare,
                               std::sin(angle * kDegrees) * strength.y * strengthShare, 0.0f});
        // Each swing heads roughly back the way it came, so the shake stays around its start.
        angle = std::fmod(angle + 180.0f + random.Range(-randomness, randomness), 360.0f);
    }
    return tween;
}

Tween TweenManager::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength,
                          float duration, Random& random, const ShakeSettings& settings, const void* target)
{
    return Shake([g = std::move(getter)] { return Vec3(g()); },
                 [s = std::move(setter)](Vec3 v) { s(v.xy()); }, Vec3(strength), duration, random, settings,
                 target);
}

Sequence TweenManager::CreateSequence(const void* target)
{
    const std::uint32_t index = Allocate();
    Record& record = At(index);
    record.kind = Kind::Sequence;
    record.ease = Ease::Linear;
    record.target = target;
    return Sequence(this, index, record.generation);
}

// ---- sequences ----

void TweenManager::InsertItem(Record& sequence, Item item)
{
    const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                                     [](float start, const Item& other) { return start < other.start; });
    sequence.lastStart = item.start;
    sequence.sequenceLength = std::max(sequence.sequenceLength, item.start + item.length);
    sequence.items.insert(at, std::move(item));
}

void TweenManager::AddToSequence(const Sequence& sequence, float time, Tween tween)
{
    Record* owner = Find(sequence);
    if (owner == nullptr)
        return;
    OSTREL_REQUIRE(!owner->begun, "a sequence is filled before it first plays");
    Record* child = Find(tween);
    OSTREL_REQUIRE(child != nullptr, "only a live tween joins a sequence");
    OSTREL_REQUIRE(child->kind != Kind::Sequence, "sequences do not nest");
    OSTREL_REQUIRE(child->parent == kNone, "a tween belongs to one sequence");
    OSTREL_REQUIRE(!child->begun, "a tween joins a sequence before it first plays");
    OSTREL_REQUIRE(child->loops != Tween::kInfiniteLoops, "a tween inside a sequence has finite loops");
    child->parent = sequence.m_index;
    Item item;
    item.start = NonNegative(time) + child->delayLeft;
    item.length = child->duration * static_cast<float>(child->loops);
    item.index = tween.m_index;
    item.generation = tween.m_generation;
    child->delayLeft = 0.0f;
    InsertItem(*owner, std::move(item));
}

void TweenManager::AddCallback(const Sequence& sequence, float time, std::function<void()> callback)
{
    Record* owner = Find(sequence);
    if (owner == nullptr)
        return;
    OSTREL_REQUIRE(!owner->begun, "a sequence is filled before it first plays");
    Item item;
    item.start = NonNegative(time);
    item.isCallback = true;
    item.callback = std::move(callback);
    InsertItem(*owner, std::move(item));
}

bool TweenManager::Sweep(std::uint32_t index, float from, float to, bool inclusiveStart)
{
    const std::uint32_t generation = At(index).generation;
    const bool forward = to >= from;
    const std::size_t itemCount = At(index).items.size();
    for (std::size_t step = 0; step < itemCount; ++step)
    {
        // Items are visited in time order going forwards and in reverse order going backwards,
        // so the item that owns a value last in time is the one that writes it last.
        const std::size_t j = forward ? step : itemCount - 1 - step;
        Item& item = At(index).items[j];
        const float end = item.start + item.length;
        bool touched;
        if (forward)
        {
            if (item.start > to)
                break;
            const float edge = item.length > 0.0f ? end : item.start;
            touched = inclusiveStart ? edge >= from : edge > from;
        }
        else
        {
            const bool startsInRange = inclusiveStart ? item.start <= from : item.start < from;
            touched = startsInRange && end >= to;
        }
        if (!touched)
            continue;

        if (item.isCallback)
        {
            std::function<void()> callback = std::move(item.callback);
            item.callback = nullptr;
            if (callback)
            {
                BusyScope busy(m_busy);
                callback();
            }
            if (IsCurrent(index, generation))
                At(index).items[j].callback = std::move(callback);
        }
        else if (IsCurrent(item.index, item.generation))
        {
            const std::uint32_t childIndex = item.index;
            const std::uint32_t childGeneration = item.generation;
            const float local = std::clamp(to - item.start, 0.0f, item.length);
            Seek(childIndex, local);
            // A tween reaches its end going forwards once a loop: later sweeps start past it.
            if (forward && local >= item.length && IsCurrent(childIndex, childGeneration))
                Invoke(childIndex, &Record::onComplete);
        }
        if (!IsCurrent(index, generation))
            return false;
    }
    return true;
}

void TweenManager::SeekSequence(std::uint32_t index, float position)
{
    Record& sequence = At(index);
    const std::uint32_t generation = sequence.generation;
    const float loop = sequence.sequenceLength;
    const float total = TotalLength(sequence);
    const bool first = !sequence.begun;
    sequence.begun = true;
    const float previous = sequence.position;

    if (!(loop > 0.0f))
    {
        if (first && !Sweep(index, 0.0f, 0.0f, true))
            return;
        At(index).position = position;
        Invoke(index, &Record::onUpdate);
        return;
    }

    const auto locate = [&](float x, int& pass, float& local)
    {
        if (total >= 0.0f && x >= total)
        {
            pass = sequence.loops - 1;
            local = loop;
            return;
        }
        pass = static_cast<int>(std::floor(x / loop));
        local = x - static_cast<float>(pass) * loop;
        if (sequence.completeRequested && local == 0.0f && pass > 0)
        {
            --pass;
            local = loop;
        }
    };
    int fromPass = 0;
    float fromLocal = 0.0f;
    int toPass = 0;
    float toLocal = 0.0f;
    locate(previous, fromPass, fromLocal);
    locate(position, toPass, toLocal);

    for (int pass = fromPass; pass <= toPass; ++pass)
    {
        const float a = pass == fromPass ? fromLocal : 0.0f;
        const float b = pass == toPass ? toLocal : loop;
        const bool backwards = sequence.loopType == Tween::LoopType::Yoyo && pass % 2 == 1;
        // A restarted loop plays its first instant again; a yoyo turn does not repeat the instant it turned
        // at.
        const bool inclusive = pass == fromPass ? first : sequence.loopType == Tween::LoopType::Restart;
        const bool alive =
            backwards ? Sweep(index, loop - a, loop - b, inclusive) : Sweep(index, a, b, inclusive);
        if (!alive)
            return;
    }
    if (!IsCurrent(index, generation))
        return;
    At(index).position = position;
    Invoke(index, &Record::onUpdate);
}

// ---- timeline ----

float TweenManager::LoopLength(const Record& record)
{
    return record.kind == Kind::Sequence ? record.sequenceLength : record.duration;
}

float TweenManager::TotalLength(const Record& record)
{
    const float loop = LoopLength(record);
    if (!(loop > 0.0f))
        return 0.0f;
    if (record.loops == Tween::kInfiniteLoops)
        return -1.0f;
    return loop * static_cast<float>(record.loops);
}

void TweenManager::Seek(std::uint32_t index, float position)
{
    Record& record = At(index);
    if (record.link && !Handled::IsAlive(record.link))
    {
        MarkDead(index);
        return;
    }
    record.seeking = true;
    if (record.kind == Kind::Sequence)
        SeekSequence(index, position);
    else
        SeekValue(index, position);
    At(index).seeking = false;
}

void TweenManager::SeekValue(std::uint32_t index, float position)
{
    Record& record = At(index);
    const std::uint32_t generation = record.generation;
    if (!record.begun)
    {
        record.begun = true;
        record.from = record.get();
        if (!IsCurrent(index, generation))
            return;
    }
    record.position = position;

    const float loop = record.duration;
    float local = loop;
    if (loop > 0.0f)
    {
        const float total = TotalLength(record);
        int pass;
        if (total >= 0.0f && position >= total)
        {
            pass = record.loops - 1;
        }
        else
        {
            pass = static_cast<int>(std::floor(position / loop));
            local = position - static_cast<float>(pass) * loop;
        }
        // Completing an endless tween lands exactly on a loop's end: that end belongs to the loop it closes.
        if (record.completeRequested && local == 0.0f && pass > 0)
        {
            --pass;
            local = loop;
        }
        if (record.loopType == Tween::LoopType::Yoyo && pass % 2 == 1)
            local = loop - local;
    }
    Evaluate(record, local);
    if (IsCurrent(index, generation))
        Invoke(index, &Record::onUpdate);
}

void TweenManager::Evaluate(Record& record, float loopTime)
{
    const float t = record.duration > 0.0f ? Clamp01(loopTime / record.duration) : 1.0f;
    const float e = record.curve ? record.curve->Evaluate(t) : EvaluateEase(record.ease, t, record.shape);
    Lanes out = record.from;
    switch (record.kind)
    {
    case Kind::Value:
    case Kind::Jump:
        // The end value is written as given, not as the rounding of start + (end - start).
        if (e == 1.0f)
            out = record.to;
        else
            for (std::size_t i = 0; i < out.v.size(); ++i)
                out.v[i] = record.from.v[i] + (record.to.v[i] - record.from.v[i]) * e;
        if (record.kind == Kind::Jump)
        {
            const float hops = e * static_cast<float>(record.count);
            if (hops > 0.0f && hops < static_cast<float>(record.count))
            {
                const float s = hops - std::floor(hops);
                out.v[1] += record.height * 4.0f * s * (1.0f - s);
            }
        }
        break;
    case Kind::Punch:
    {
        const float factor = PunchFactor(e, record.count, record.elasticity);
        for (std::size_t i = 0; i < out.v.size(); ++i)
            out.v[i] = record.from.v[i] + record.to.v[i] * factor;
        break;
    }
    case Kind::Shake:
    {
        const Vec3 offset = ShakeOffset(record.path, e);
        out.v[0] += offset.x;
        out.v[1] += offset.y;
        if (record.snapping)
        {
            out.v[0] = std::round(out.v[0]);
            out.v[1] = std::round(out.v[1]);
            out.v[2] = std::round(out.v[2]);
        }
        break;
    }
    case Kind::Sequence:
        return;
    }
    record.set(out);
}

void TweenManager::Invoke(std::uint32_t index, std::function<void()> Record::*callback)
{
    Record& record = At(index);
    if (!(record.*callback))
        return;
    const std::uint32_t generation = record.generation;
    // Called from a local, so a callback may replace itself or end its tween safely.
    std::function<void()> call = std::move(record.*callback);
    record.*callback = nullptr;
    {
        BusyScope busy(m_busy);
        call();
    }
    if (IsCurrent(index, generation) && !(At(index).*callback))
        At(index).*callback = std::move(call);
}

void TweenManager::Advance(std::uint32_t index, float delta)
{
    Record& record = At(index);
    const std::uint32_t generation = record.generation;
    if (record.delayLeft > 0.0f)
    {
        record.delayLeft -= delta;
        if (record.delayLeft > 0.0f)
            return;
        delta = -record.delayLeft;
        record.delayLeft = 0.0f;
    }
    const float total = TotalLength(record);
    float position = record.position + delta;
    if (total >= 0.0f && position > total)
        position = total;
    Seek(index, position);
    if (!IsCurrent(index, generation))
        return;

    Record& after = At(index);
    if (total < 0.0f)
    {
        // Endless loops fold their clock back by whole pairs of loops, keeping the yoyo direction
        // and the float precision.
        const float pair = 2.0f * LoopLength(after);
        if (after.position >= pair)
            after.position = std::fmod(after.position, pair);
    }
    if (after.completeRequested)
        CompleteRecord(index);
    else if (total >= 0.0f && after.position >= total)
        FinishRoot(index);
}

void TweenManager::FinishRoot(std::uint32_t index)
{
    const std::uint32_t generation = At(index).generation;
    Invoke(index, &Record::onComplete);
    if (IsCurrent(index, generation))
        MarkDead(index);
}

void TweenManager::CompleteRecord(std::uint32_t index)
{
    Record& record = At(index);
    if (record.seeking)
    {
        // Asked from a callback of this very tween: finish once the step under way is done.
        record.completeRequested = true;
        return;
    }
    const std::uint32_t generation = record.generation;
    BusyScope busy(m_busy);
    record.completeRequested = true;
    record.delayLeft = 0.0f;
    const float total = TotalLength(record);
    float end = total;
    if (total < 0.0f)
    {
        const float loop = LoopLength(record);
        end = (std::floor(record.position / loop) + 1.0f) * loop;
    }
    if (end > record.position || !record.begun)
        Seek(index, end);
    if (IsCurrent(index, generation))
        FinishRoot(index);
}

// ---- frame and bulk control ----

void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    OSTREL_REQUIRE(m_busy == 0, "tweens are not advanced from inside a tween callback");
    const float scaled = scaledDelta > 0.0f ? scaledDelta : 0.0f;
    const float real = unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    ++m_updateStamp;
    {
        BusyScope busy(m_busy);
        const std::uint32_t size = m_size;
        for (std::uint32_t i = 0; i < size; ++i)
        {
            const Record& record = At(i);
            if (record.state != Record::State::Alive || record.parent != kNone || record.paused ||
                record.bornStamp == m_updateStamp)
                continue;
            const float delta = record.clock == Tween::Clock::Real ? real : scaled;
            if (delta > 0.0f)
                Advance(i, delta);
        }
    }
    ReleaseDeadAtRest();
}

void TweenManager::KillAll(const void* target, bool complete)
{
    if (target == nullptr)
        return;
    std::vector<Tween> matching;
    {
        BusyScope busy(m_busy);
        for (std::uint32_t i = 0; i < m_size; ++i)
        {
            const Record& record = At(i);
            if (record.state == Record::State::Alive && record.target == target)
                matching.push_back(Tween(this, i, record.generation));
        }
        for (Tween& tween : matching)
            tween.Kill(complete);
    }
    ReleaseDeadAtRest();
}

void TweenManager::KillAll(bool complete)
{
    std::vector<Tween> roots;
    {
        BusyScope busy(m_busy);
        for (std::uint32_t i = 0; i < m_size; ++i)
        {
            const Record& record = At(i);
            if (record.state == Record::State::Alive && record.parent == kNone)
                roots.push_back(Tween(this, i, record.generation));
        }
        for (Tween& tween : roots)
            tween.Kill(complete);
    }
    ReleaseDeadAtRest();
}

// ---- handles ----

bool Tween::IsActive() const
{
    return m_manager != nullptr && m_manager->Find(*this) != nullptr;
}

bool Tween::IsPlaying() const
{
    const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr;
    return record != nullptr && !record->paused;
}

Tween& Tween::SetDelay(float seconds)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        OSTREL_REQUIRE(record->parent == TweenManager::kNone,
                       "a tween's delay is set before it joins a sequence");
        if (!record->begun)
            record->delayLeft = NonNegative(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        OSTREL_REQUIRE(record->parent == TweenManager::kNone,
                       "a tween's loops are set before it joins a sequence");
        record->loops = count == kInfiniteLoops ? kInfiniteLoops : std::max(1, count);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, const EaseShape& shape)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        record->ease = ease;
        record->shape = shape;
        record->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        record->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetClock(Clock clock)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        record->clock = clock;
    return *this;
}

Tween& Tween::LinkTo(HandleId owner)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        record->link = owner;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        record->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        record->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause()
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        OSTREL_REQUIRE(record->parent == TweenManager::kNone, "a tween inside a sequence is paused with it");
        record->paused = true;
    }
}

void Tween::Play()
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        OSTREL_REQUIRE(record->parent == TweenManager::kNone, "a tween inside a sequence plays with it");
        record->paused = false;
    }
}

void Tween::Complete()
{
    auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr;
    if (record == nullptr)
        return;
    OSTREL_REQUIRE(record->parent == TweenManager::kNone, "a tween inside a sequence completes with it");
    m_manager->CompleteRecord(m_index);
    m_manager->ReleaseDeadAtRest();
}

void Tween::Kill(bool complete)
{
    const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr;
    if (record == nullptr)
        return;
    // Completing ends the tween too: at once, or after the step under way when asked from its own callback.
    if (complete && record->parent == TweenManager::kNone)
        Complete();
    else
        m_manager->MarkDead(m_index);
}

Sequence& Sequence::Append(Tween tween)
{
    if (const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        m_manager->AddToSequence(*this, record->sequenceLength, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    if (const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        m_manager->AddToSequence(*this, record->lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween)
{
    if (m_manager != nullptr)
        m_manager->AddToSequence(*this, time, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
    {
        OSTREL_REQUIRE(!record->begun, "a sequence is filled before it first plays");
        record->sequenceLength += NonNegative(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr)
        m_manager->AddCallback(*this, record->sequenceLength, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (m_manager != nullptr)
        m_manager->AddCallback(*this, time, std::move(callback));
    return *this;
}

float Sequence::Duration() const
{
    const auto* record = m_manager != nullptr ? m_manager->Find(*this) : nullptr;
    return record != nullptr ? record->sequenceLength : 0.0f;
}

} // namespace ostrel
