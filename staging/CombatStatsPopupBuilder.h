// Builds the fight statistics popup: a titled frame with the three column headings, the heroes'
// lines above the enemies' lines, and a close button; its line template builds one fighter's line
// (portrait, background strip, a number over a bar for each column).
#pragma once

namespace ostrel
{

class CombatStatsPopup;
class GameAssets;
class Object;

struct CombatStatsPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`, with the portraits of `assets` (not
    // owned; may be null: no portraits).
    static CombatStatsPopup& Build(Object& canvas, const GameAssets* assets);
};

} // namespace ostrel
