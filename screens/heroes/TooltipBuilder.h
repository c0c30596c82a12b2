// Builds the tooltip bubble a screen shares among its triggers, and makes a node a trigger.
#pragma once

namespace ostrel
{

class Object;
class Tooltip;
class TooltipView;

struct TooltipBuilder
{
    // Bubble box in canvas units.
    static constexpr float kBubbleWidth = 420.0f;
    static constexpr float kBubbleHeight = 180.0f;

    // The bubble, closed, as the last child of `screen` (a full-screen UI node) so that it draws
    // over the screen and takes the closing tap wherever it lands.
    static TooltipView& Build(Object& screen);
    // Makes `node` (a UI node with a graphic that takes touches) a trigger of `view`.
    static Tooltip& AddTrigger(Object& node, TooltipView& view);
};

} // namespace ostrel
