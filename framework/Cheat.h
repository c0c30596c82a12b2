// The developers' play-time log: how long the game ran, written at quit, and a seconds tick that
// tools can call.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace ostrel
{

class Cheat : public Component
{
public:
    // The last whole second LogTime wrote.
    std::int32_t lastTime = 0;

    // Logs the run's real time in whole seconds (half to even) when it changed since the last
    // call: every fifth second stands out.
    void LogTime();

    // Real seconds since start-up rounded to hundredths, half to even.
    static double RoundedPlayTime(double seconds);

protected:
    void OnAppQuit() override;
};

} // namespace ostrel
