// What the item popups build alike: the dimmed backdrop whose tap closes, the tall frame with its
// title and close mark, and a vertically scrolling list in the frame.
#pragma once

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
    static constexpr Vec2 kFrameSize{520.0f, 900.0f};

    // The frame under popup root `root`, over a backdrop; `closeModal` gets the backdrop's
    // button and `close` the close mark's. An empty `titleTerm` leaves the title to the popup.
    struct Built
    {
        Object& frame;
        Text& title;
    };
    static Built Build(Object& root, const std::string& titleTerm, PushButton*& closeModal,
                       PushButton*& close);

    // A scrolling list of `size` centred at `position` in `frame`; returns its scroll view,
    // whose content (anchored at the top) takes the list's layout.
    static ScrollRect& AddList(Object& frame, const std::string& name, Vec2 size, Vec2 position);
};

} // namespace ostrel
