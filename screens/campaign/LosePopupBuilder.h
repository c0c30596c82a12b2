// Builds the lose panel: the title, the squad's portraits, and the revive or shop, retry,
// statistics and back buttons.
#pragma once

namespace ostrel
{

class GameAssets;
class LosePopup;
class Object;

struct LosePopupBuilder
{
    // Under the UI manager's canvas node `canvas`; `assets` must outlive the panel. The statistics popup
    // is set on it once built above the panels.
    static LosePopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
