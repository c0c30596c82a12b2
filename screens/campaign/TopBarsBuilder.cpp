/*
 * Adds a TopBars component to the canvas object and points its references at three bars the caller
 * has already built.
 */
#include "screens/campaign/TopBarsBuilder.h"

#include "engine/core/Object.h"
#include "screens/campaign/TopBars.h"

namespace ostrel
{

TopBars& TopBarsBuilder::Build(Object& canvas, MoneyTopCanvas& money, PlayerInfoTopCanvas& playerInfo,
                               MainMenuTopCanvas& mainMenu)
{
    auto* bars = canvas.AddComponent<TopBars>();
    bars->m_money = &money;
    bars->m_playerInfo = &playerInfo;
    bars->m_mainMenu = &mainMenu;
    return *bars;
}

} // namespace ostrel
