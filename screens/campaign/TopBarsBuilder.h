// Puts the money, player-info and tab bars behind the one face the hero screens use.
#pragma once

namespace ostrel
{

class MainMenuTopCanvas;
class MoneyTopCanvas;
class Object;
class PlayerInfoTopCanvas;
class TopBars;

struct TopBarsBuilder
{
    // Adds it on the UI manager's canvas node `canvas`, over the three bars built there.
    static TopBars& Build(Object& canvas, MoneyTopCanvas& money, PlayerInfoTopCanvas& playerInfo,
                          MainMenuTopCanvas& mainMenu);
};

} // namespace ostrel
