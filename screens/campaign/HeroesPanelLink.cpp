#include "screens/campaign/HeroesPanelLink.h"

#include "screens/heroes/HeroesPanel.h"

namespace ostrel
{

void HeroesPanelLink::Open()
{
    if (AUIManager* manager = m_UIManager.Get())
        manager->OpenPanel<HeroesPanel>();
}

} // namespace ostrel
