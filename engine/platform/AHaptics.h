// Haptic feedback: short vibration patterns for taps and outcomes, behind one on/off switch.
#pragma once

#include <vector>

namespace ostrel
{

class AHaptics
{
public:
    enum class Pattern
    {
        Selection,
        Success,
        Failure,
        LightImpact,
        MediumImpact,
        HeavyImpact,
    };

    virtual ~AHaptics() = default;

    // The switch the vibration setting drives; while off, Play does nothing.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    virtual void Play(Pattern pattern) = 0;
};

// The desktop stand-in: no motor, so it logs each pattern and remembers what it played.
class LoggingHaptics : public AHaptics
{
public:
    void SetActive(bool active) override;
    bool IsActive() const override { return m_active; }
    void Play(Pattern pattern) override;

    // Patterns played while active, oldest first.
    const std::vector<Pattern>& played() const { return m_played; }

    static const char* PatternName(Pattern pattern);

private:
    bool m_active = true;
    std::vector<Pattern> m_played;
};

} // namespace ostrel
