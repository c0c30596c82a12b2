// A developer control of the game's time scale from the keypad: / pauses and resumes, * goes back
// to normal speed, + and - step it (by a quarter below 1, by whole steps above), always within
// [0, maxTimeValue]. Every change is logged.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class TimeHack : public Component
{
public:
    float increaseValue = 1.0f;
    float valueForValuePastOne = 0.25f;
    // The time scale set at start.
    float startTime = 1.0f;
    float maxTimeValue = 10.0f;
    // The time scale to come back to after a keypad pause.
    float oldValue = 1.0f;

    // Keypad /: pauses when running (remembering the scale), else resumes at the remembered one.
    void StopGame();
    void ResumeGame();
    void DebugTime() const;
    void SetTime(float value);
    void IncreaseTime();
    void DecreaseTime();

protected:
    void OnStarted() override;
    // Reads the keypad when an input exists.
    void OnFrame() override;

private:
    float TimeScale() const;
    void SetTimeScale(float value);
};

} // namespace ostrel
