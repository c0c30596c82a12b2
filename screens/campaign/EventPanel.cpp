#include "screens/campaign/EventPanel.h"

#include "framework/AUIManager.h"

namespace ostrel
{

void EventPanel::OnActivated()
{
    AUIPanel::OnActivated();
    static NullTopBars none;
    (m_topBars ? *m_topBars : none).SetTab(ATopBars::TabType::Events);
}

} // namespace ostrel
