/*
 * Passes visibility on to whichever of the three bars are set, and the marked tab to the tab bar
 * alone.
 */
#include "screens/campaign/TopBars.h"

#include <initializer_list>

namespace ostrel
{

void TopBars::SetVisible(bool visible)
{
    const std::initializer_list<AUITopCanvas*> bars = {m_money.Get(), m_playerInfo.Get(), m_mainMenu.Get()};
    for (AUITopCanvas* bar : bars)
        if (bar != nullptr)
            bar->SetVisible(visible);
}

void TopBars::SetTab(TabType tab)
{
    if (m_mainMenu)
        m_mainMenu->SetTab(tab);
}

} // namespace ostrel
