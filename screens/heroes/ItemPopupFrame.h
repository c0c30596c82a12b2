// What the item popups build alike: the dimmed backdrop whose tap closes, the frame with its
// title and close mark, and a vertically scrolling list in the frame.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class Object;
class PushButton;
class ScrollRect;
class Text;

struct ItemPopupFrame
{
    // The full-height frame of the inventory and the chooser.
    static constexpr Vec2 kTallSize{520.0f, 900.0f};
    // The backdrop lets the screen under it show: the item popup stands over the hero's slots.
    static constexpr Color kBackdrop = Color::FromRgb(0x000000, 0.55f);

    struct Built
    {
        Object& frame;
        Text& title;
    };
    // The frame of `size` centred at `position` under popup root `root`, over a backdrop;
    // `closeModal` gets the backdrop's button and `close` the close mark's. An empty `titleTerm`
    // leaves the title to the popup.
    static Built Build(Object& root, const std::string& titleTerm, Vec2 size, Vec2 position,
                       PushButton*& closeModal, PushButton*& close);

    // A scrolling list of `size` centred at `position` in `parent`; returns its scroll view,
    // whose content (anchored at the top) takes the list's layout.
    static ScrollRect& AddList(Object& parent, const std::string& name, Vec2 size, Vec2 position);
};

} // namespace ostrel
