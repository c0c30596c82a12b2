// Drives the game like a player, for tests and scripted runs: taps, drags and key presses
// injected through Input, with the engine stepped frame by frame in between. Clicking a named
// node goes through a locator the UI layer installs.
#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class Engine;

class InputTestDriver
{
public:
    // Neither is owned; both must outlive the driver.
    InputTestDriver(Engine& engine, Input& input) : m_engine(engine), m_input(input) {}

    // Finds the canvas point to click for a node's name; nothing when there is no such node.
    using NodeLocator = std::function<std::optional<Vec2>(const std::string& name)>;
    void SetNodeLocator(NodeLocator locator) { m_locator = std::move(locator); }

    // Down, one frame, up, one frame.
    void Tap(Vec2 position, int fingerId = 0);
    // Taps the centre of the named node. False (nothing injected) when no locator is set or
    // the node is not found.
    bool ClickNode(const std::string& name);
    // Down at `from`, a move each frame for `frames` frames (at least one) ending at `to`, up.
    void Drag(Vec2 from, Vec2 to, int frames = 10, int fingerId = 0);
    // Down, one frame, up, one frame.
    void PressKey(KeyCode key);
    // Types `text` (UTF-8) as one text event, then one frame.
    void TypeText(std::string_view text);
    void AdvanceFrames(int frames);

private:
    Engine& m_engine;
    Input& m_input;
    NodeLocator m_locator;
};

} // namespace ostrel
