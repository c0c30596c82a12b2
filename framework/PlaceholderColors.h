// The game's colours for its placeholder art: a grid tile per spot bonus and a backdrop per
// faction, registered with the sprite registry before the first scene paints them.
#pragma once

namespace ostrel
{

class PlaceholderColors
{
public:
    // Registers every spot bonus's tile colour (under its short and long names: "atk" and
    // "attack") and every faction's backdrop colour. Calling it again changes nothing.
    static void Register();
};

} // namespace ostrel
