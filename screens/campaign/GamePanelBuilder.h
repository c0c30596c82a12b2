// Builds the fight panel over the battlefield: the pause button, the timer and the two toggles
// along the top, the cards' row along the bottom, the "fight" banner and the spell focus.
#pragma once

namespace ostrel
{

class GameAssets;
class GameDatas;
class GamePanel;
class Object;

struct GamePanelBuilder
{
    // Under the UI manager's canvas node `canvas`; `assets` and `datas` must outlive the panel.
    static GamePanel& Build(Object& canvas, const GameAssets& assets, GameDatas& datas);
};

} // namespace ostrel
