#include "framework/Cheat.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

double Cheat::RoundedPlayTime(double seconds)
{
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(seconds * 100.0) / 100.0;
}

void Cheat::OnAppQuit()
{
    Log::Info(
        fmt::format("[A]<color=#f4c7ff><size=10><b>Application ending after {} seconds</b></size></color>",
                    RoundedPlayTime(GetEngine().time().realtimeSinceStartup)));
}

void Cheat::LogTime()
{
    const double rounded = std::nearbyint(GetEngine().time().realtimeSinceStartup);
    // Beyond 68 years of play the tick stops changing rather than overflow.
    const auto seconds =
        static_cast<std::int32_t>(std::min(rounded, double{std::numeric_limits<std::int32_t>::max()}));
    if (seconds == lastTime)
        return;
    lastTime = seconds;
    if (seconds % 5 == 0)
        Log::Info(fmt::format("[A]<color=#f4c7ff><size=11><b> -- {} s -- </b></size></color>", seconds));
    else
        Log::Info(fmt::format("[A]<color=#bfbfbf><size=10> -- {} s -- </size></color>", seconds));
}

} // namespace ostrel
