#include "framework/TimeHack.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace ostrel
{

float TimeHack::TimeScale() const
{
    return GetEngine().time().timeScale;
}

void TimeHack::SetTimeScale(float value)
{
    GetEngine().time().timeScale = std::clamp(value, 0.0f, std::max(maxTimeValue, 0.0f));
}

void TimeHack::OnStarted()
{
    SetTimeScale(startTime);
    DebugTime();
}

void TimeHack::OnFrame()
{
    if (!Input::Exists())
        return;
    const Input& input = Input::Current();
    if (input.GetKeyDown(KeyCode::KeypadDivide))
    {
        if (TimeScale() > 0.0f)
            StopGame();
        else
            ResumeGame();
    }
    if (input.GetKeyDown(KeyCode::KeypadMultiply))
    {
        SetTimeScale(1.0f);
        Log::Info("[A] normal time scale");
        DebugTime();
    }
    if (input.GetKeyDown(KeyCode::KeypadPlus))
        IncreaseTime();
    if (input.GetKeyDown(KeyCode::KeypadMinus))
        DecreaseTime();
}

void TimeHack::StopGame()
{
    oldValue = TimeScale();
    SetTimeScale(0.0f);
    Log::Info("[A] G4ME 15 <color=#ff0000ff><size=30><b>***P4US3D***</b></size></color> W1TH KEYP4D /");
}

void TimeHack::ResumeGame()
{
    SetTimeScale(oldValue);
    Log::Info(fmt::format(
        "[A] G4ME 15 <color=green><size=30><b> ***UNP4US3D*** at{}</b></size></color> W1TH KEYP4D /",
        TimeScale()));
}

void TimeHack::DebugTime() const
{
    Log::Info(fmt::format("[A] <color=blue><size=15><b> ***Actual time is {} ***</b></size></color> /",
                          TimeScale()));
}

void TimeHack::SetTime(float value)
{
    SetTimeScale(value);
    DebugTime();
}

void TimeHack::IncreaseTime()
{
    const float scale = TimeScale();
    SetTimeScale(scale + (scale < 1.0f ? valueForValuePastOne : increaseValue));
    DebugTime();
}

void TimeHack::DecreaseTime()
{
    const float scale = TimeScale();
    SetTimeScale(scale - (scale <= 1.0f ? valueForValuePastOne : increaseValue));
    DebugTime();
}

} // namespace ostrel
