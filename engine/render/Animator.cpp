#include "engine/render/Animator.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr std::size_t kTrigger = 0;
constexpr std::size_t kBool = 1;
constexpr std::size_t kFloat = 2;

// Pose shapes (seconds and world units), chosen to read well at the game's camera size.
constexpr float kBobPeriod = 1.6f;
constexpr float kBobHeight = 0.04f;
constexpr float kLungeDuration = 0.3f;
constexpr float kLungeDistance = 0.35f;
constexpr float kHopDuration = 0.5f;
constexpr float kHopHeight = 0.4f;

} // namespace

void Animator::AddTrigger(const std::string& name)
{
    m_parameters[name] = Parameter{std::monostate{}, std::monostate{}, false};
}

void Animator::AddBool(const std::string& name, bool initial)
{
    m_parameters[name] = Parameter{initial, initial, false};
}

void Animator::AddFloat(const std::string& name, float initial)
{
    m_parameters[name] = Parameter{initial, initial, false};
}

bool Animator::HasParameter(const std::string& name) const
{
    return m_parameters.count(name) != 0;
}

Animator::Parameter* Animator::FindOfType(const std::string& name, std::size_t typeIndex)
{
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end() || found->second.initial.index() != typeIndex)
    {
        Log::Warning("Animator parameter '" + name + "' does not exist.");
        return nullptr;
    }
    return &found->second;
}

void Animator::SetTrigger(const std::string& name)
{
    if (Parameter* parameter = FindOfType(name, kTrigger))
        parameter->triggered = true;
}

void Animator::ResetTrigger(const std::string& name)
{
    if (Parameter* parameter = FindOfType(name, kTrigger))
        parameter->triggered = false;
}

void Animator::SetBool(const std::string& name, bool value)
{
    if (Parameter* parameter = FindOfType(name, kBool))
        parameter->current = value;
}

void Animator::SetFloat(const std::string& name, float value)
{
    if (Parameter* parameter = FindOfType(name, kFloat))
        parameter->current = value;
}

bool Animator::GetTrigger(const std::string& name) const
{
    const auto found = m_parameters.find(name);
    return found != m_parameters.end() && found->second.initial.index() == kTrigger &&
           found->second.triggered;
}

bool Animator::GetBool(const std::string& name) const
{
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end())
        return false;
    const bool* value = std::get_if<bool>(&found->second.current);
    return value && *value;
}

float Animator::GetFloat(const std::string& name) const
{
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end())
        return 0.0f;
    const float* value = std::get_if<float>(&found->second.current);
    return value ? *value : 0.0f;
}

bool Animator::ConsumeTrigger(const std::string& name)
{
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end() || !found->second.triggered)
        return false;
    found->second.triggered = false;
    return true;
}

void Animator::SetSpeed(float speed)
{
    m_speed = speed > 0.0f ? speed : 0.0f;
}

void Animator::Rebind()
{
    for (auto& [name, parameter] : m_parameters)
    {
        parameter.current = parameter.initial;
        parameter.triggered = false;
    }
    m_poseClock = 0.0f;
    m_lungeTime = -1.0f;
    m_hopTime = -1.0f;
    m_poseOffset = {};
    m_poseScale = {1.0f, 1.0f};
}

void Animator::OnFrame()
{
    const Time& time = GetEngine().time();
    AdvancePose(updateMode == UpdateMode::Normal ? time.deltaTime : time.unscaledDeltaTime);
}

void Animator::AdvancePose(float seconds)
{
    if (!proceduralPose)
        return;
    const float step = seconds * m_speed;
    if (ConsumeTrigger(attackTrigger))
        m_lungeTime = 0.0f;
    if (ConsumeTrigger(victoryTrigger))
        m_hopTime = 0.0f;
    m_poseClock = std::fmod(m_poseClock + step, kBobPeriod);

    const float pi = std::numbers::pi_v<float>;
    Vec2 offset{0.0f, kBobHeight * std::sin(2.0f * pi * m_poseClock / kBobPeriod)};
    Vec2 scale{1.0f, 1.0f};
    if (m_lungeTime >= 0.0f)
    {
        m_lungeTime += step;
        if (m_lungeTime >= kLungeDuration)
            m_lungeTime = -1.0f;
        else
            offset.x += facing * kLungeDistance * std::sin(pi * m_lungeTime / kLungeDuration);
    }
    if (m_hopTime >= 0.0f)
    {
        m_hopTime += step;
        if (m_hopTime >= kHopDuration)
            m_hopTime = -1.0f;
        else
        {
            const float phase = std::sin(pi * m_hopTime / kHopDuration);
            offset.y += kHopHeight * phase;
            scale = {1.0f - 0.1f * phase, 1.0f + 0.1f * phase};
        }
    }
    m_poseOffset = offset;
    m_poseScale = scale;
}

void NullAnimator::SetTrigger(const std::string& name)
{
    m_calls.push_back({"SetTrigger", name, 0.0f});
    Animator::SetTrigger(name);
}

void NullAnimator::ResetTrigger(const std::string& name)
{
    m_calls.push_back({"ResetTrigger", name, 0.0f});
    Animator::ResetTrigger(name);
}

void NullAnimator::SetBool(const std::string& name, bool value)
{
    m_calls.push_back({"SetBool", name, value ? 1.0f : 0.0f});
    Animator::SetBool(name, value);
}

void NullAnimator::SetFloat(const std::string& name, float value)
{
    m_calls.push_back({"SetFloat", name, value});
    Animator::SetFloat(name, value);
}

void NullAnimator::SetSpeed(float speed)
{
    m_calls.push_back({"SetSpeed", "", speed});
    Animator::SetSpeed(speed);
}

void NullAnimator::Rebind()
{
    m_calls.push_back({"Rebind", "", 0.0f});
    Animator::Rebind();
}

} // namespace ostrel
