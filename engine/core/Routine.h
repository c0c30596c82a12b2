// Timed routines: C++20 coroutines owned by a component and resumed by the engine once a frame.
// A routine's body runs up to its first wait inside the start call; it stops when it returns,
// when stopped through its handle, or when its component is deactivated or destroyed.
//
//   Routine Blink(float period) { while (true) { Toggle(); co_await WaitSeconds(period); } }
//   m_blink = StartRoutine(Blink(0.5f));
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace ostrel
{

enum class RoutineWait
{
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Condition,
};

// The coroutine type of routine bodies. Move-only; a routine that is never started is discarded
// without running.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::NextFrame;
        double seconds = 0.0;
        std::function<bool()> condition;

        Routine get_return_object()
        {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A routine that throws is a programming error; stop with it rather than lose it.
        [[noreturn]] void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Discard();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Discard(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Discard()
    {
        if (m_handle)
            m_handle.destroy();
    }

    Handle m_handle;
};

namespace detail
{

struct RoutineAwaiter
{
    RoutineWait wait;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle)
    {
        auto& promise = handle.promise();
        promise.wait = wait;
        promise.seconds = seconds;
        promise.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

} // namespace detail

// Resumes on the next frame.
inline detail::RoutineAwaiter NextFrame()
{
    return {RoutineWait::NextFrame};
}
// Resumes once `seconds` of scaled game time have passed (never before the next frame; a time
// scale of 0 holds it).
inline detail::RoutineAwaiter WaitSeconds(float seconds)
{
    return {RoutineWait::ScaledSeconds, seconds};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::RoutineAwaiter WaitRealSeconds(float seconds)
{
    return {RoutineWait::RealSeconds, seconds};
}
// Resumes on the first frame, from the next one on, at which `condition` holds.
inline detail::RoutineAwaiter WaitUntil(std::function<bool()> condition)
{
    return {RoutineWait::Condition, 0.0, std::move(condition)};
}

// Names one started routine; safe to keep after the routine ended.
struct RoutineHandle
{
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace ostrel
