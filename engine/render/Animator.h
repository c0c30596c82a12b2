// The animation controller's parameter store: named triggers, bools and floats declared with
// their initial values, a playback speed and an update mode (scaled or unscaled time). Without
// authored animation clips, an optional procedural pose stands in: an idle bob, a lunge on the
// attack trigger and a hop on the victory trigger, which sprites below the animator follow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ostrel
{

class Animator : public Component
{
public:
    enum class UpdateMode
    {
        Normal,       // scaled time
        UnscaledTime, // real frame time, whatever the time scale
    };

    // Declaring again replaces the initial value (and resets the current one).
    void AddTrigger(const std::string& name);
    void AddBool(const std::string& name, bool initial = false);
    void AddFloat(const std::string& name, float initial = 0.0f);
    bool HasParameter(const std::string& name) const;

    // An undeclared name, or one of another type, changes nothing and logs a warning.
    virtual void SetTrigger(const std::string& name);
    virtual void ResetTrigger(const std::string& name);
    virtual void SetBool(const std::string& name, bool value);
    virtual void SetFloat(const std::string& name, float value);
    // Undeclared: false / 0.
    bool GetTrigger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    // True when the trigger was set; clears it (what a transition that uses it does).
    bool ConsumeTrigger(const std::string& name);

    // Playback speed multiplier, 0 or more (negative values count as 0).
    float speed() const { return m_speed; }
    virtual void SetSpeed(float speed);
    UpdateMode updateMode = UpdateMode::Normal;

    // Back to the declared initial values, with the pose at rest.
    virtual void Rebind();

    // The procedural pose. Off by default; the triggers it answers are configurable.
    bool proceduralPose = false;
    std::string attackTrigger = "attack";
    std::string victoryTrigger = "Victory";
    // World units the pose moves the sprites (x towards facing) and their scale factor.
    Vec2 poseOffset() const { return m_poseOffset; }
    Vec2 poseScale() const { return m_poseScale; }
    // Facing for the lunge: +1 right, -1 left.
    float facing = 1.0f;

    // Advances the pose by `seconds` of the animator's clock (times speed). The frame hook calls
    // it with the delta of the update mode.
    void AdvancePose(float seconds);

protected:
    void OnFrame() override;

private:
    using Value = std::variant<std::monostate, bool, float>; // monostate: trigger
    struct Parameter
    {
        Value initial;
        Value current;
        bool triggered = false;
    };

    Parameter* FindOfType(const std::string& name, std::size_t typeIndex);

    std::map<std::string, Parameter> m_parameters;
    float m_speed = 1.0f;
    float m_poseClock = 0.0f;
    float m_lungeTime = -1.0f; // seconds into the lunge, < 0 none
    float m_hopTime = -1.0f;
    Vec2 m_poseOffset;
    Vec2 m_poseScale{1.0f, 1.0f};
};

// The null twin for tests: a full parameter store that also records every call in order.
class NullAnimator : public Animator
{
public:
    struct Call
    {
        std::string method; // "SetTrigger", "ResetTrigger", "SetBool", "SetFloat", "SetSpeed", "Rebind"
        std::string name;
        float value = 0.0f; // the bool as 0 / 1, the float or the speed
    };

    void SetTrigger(const std::string& name) override;
    void ResetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override;
    void SetFloat(const std::string& name, float value) override;
    void SetSpeed(float speed) override;
    void Rebind() override;

    const std::vector<Call>& calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

} // namespace ostrel
