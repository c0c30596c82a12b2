#include "engine/input/InputTestDriver.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace ostrel
{

void InputTestDriver::Tap(Vec2 position, int fingerId)
{
    m_input.InjectTouchDown(fingerId, position);
    AdvanceFrames(1);
    m_input.InjectTouchUp(fingerId, position);
    AdvanceFrames(1);
}

bool InputTestDriver::ClickNode(const std::string& name)
{
    if (!m_locator)
        return false;
    const auto position = m_locator(name);
    if (!position)
        return false;
    Tap(*position);
    return true;
}

void InputTestDriver::Drag(Vec2 from, Vec2 to, int frames, int fingerId)
{
    const int steps = std::max(frames, 1);
    m_input.InjectTouchDown(fingerId, from);
    AdvanceFrames(1);
    for (int step = 1; step <= steps; ++step)
    {
        m_input.InjectTouchMove(fingerId,
                                Vec2::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
        AdvanceFrames(1);
    }
    m_input.InjectTouchUp(fingerId, to);
    AdvanceFrames(1);
}

void InputTestDriver::PressKey(KeyCode key)
{
    m_input.InjectKeyDown(key);
    AdvanceFrames(1);
    m_input.InjectKeyUp(key);
    AdvanceFrames(1);
}

void InputTestDriver::TypeText(std::string_view text)
{
    m_input.InjectText(text);
    AdvanceFrames(1);
}

void InputTestDriver::AdvanceFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        m_engine.Step();
}

} // namespace ostrel
