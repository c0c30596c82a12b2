// Builds the win panel: the title, the squad's portraits, the reward cards' area with the
// waiting line, and the double, statistics and next buttons.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class WinPanel;

struct WinPanelBuilder
{
    // Under the UI manager's canvas node `canvas`; `assets` must outlive the panel. The statistics popup
    // is set on it once built above the panels.
    static WinPanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
