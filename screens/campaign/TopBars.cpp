#include "screens/campaign/TopBars.h"

namespace ostrel
{

void TopBars::SetVisible(bool visible)
{
    for (AUITopCanvas* bar :
         {static_cast<AUITopCanvas*>(m_money.Get()), static_cast<AUITopCanvas*>(m_playerInfo.Get()),
          static_cast<AUITopCanvas*>(m_mainMenu.Get())})
        if (bar != nullptr)
            bar->SetVisible(visible);
}

void TopBars::SetTab(TabType tab)
{
    if (m_mainMenu)
        m_mainMenu->SetTab(tab);
}

} // namespace ostrel
