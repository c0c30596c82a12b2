// Builds the drop-odds tooltip a screen opens over itself: a bubble with the pack's description
// and one line per rarity, each rarity's name in its colour.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class OddsTooltip;

struct OddsTooltipBuilder
{
    // The tooltip, hidden, as the last child of `screen` (a full-screen UI node) so that it draws
    // over the screen and takes the closing tap wherever it lands. `assets` gives the rarity colours.
    static OddsTooltip& Build(Object& screen, const GameAssets& assets);
};

} // namespace ostrel
