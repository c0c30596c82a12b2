// The grid the item popups lay their item cards out in: full-size cards, four to a row.
#pragma once

namespace ostrel
{

class Object;

struct ItemCardGrid
{
    static constexpr int kColumns = 4;
    static constexpr float kSpacing = 6.0f;

    // Gives the list content `content` the grid layout.
    static void Apply(Object& content);
};

} // namespace ostrel
