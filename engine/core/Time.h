// Frame time as the game reads it: scaled and unscaled deltas and totals, the frame count, the
// time scale and the fixed step. The engine fills it at the start of each frame.
#pragma once

#include <cstdint>

namespace ostrel
{

struct Time
{
    // Seconds of game time this frame (unscaled delta x time scale); the fixed step while fixed
    // steps run.
    float deltaTime = 0.0f;
    // Seconds of real time this frame, whatever the time scale.
    float unscaledDeltaTime = 0.0f;
    // Seconds of game time since start.
    double time = 0.0;
    // Seconds of real frame time since start, unaffected by the time scale.
    double unscaledTime = 0.0;
    // Seconds since start-up on the frame clock (the same as unscaledTime on the manual clock).
    double realtimeSinceStartup = 0.0;
    std::uint64_t frameCount = 0;
    // 0 stops scaled time: scaled waits, scaled tweens and fixed steps.
    float timeScale = 1.0f;
    // Seconds of game time per fixed step; 1 / target frame rate.
    float fixedDeltaTime = 1.0f / 60.0f;
    int targetFrameRate = 60;
    int vSyncCount = 0;
    bool inFixedStep = false;

    // The time of the running engine. A precondition: an engine exists.
    static Time& Get();

    // Sets the target frame rate and the fixed step that follows it (1 / rate).
    void SetTargetFrameRate(int rate);
};

} // namespace ostrel
