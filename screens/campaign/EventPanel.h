// The events screen: an empty panel that marks the Events tab of the tab bar while it shows.
#pragma once

#include "engine/core/Ref.h"
#include "framework/AUIPanel.h"
#include "screens/heroes/ATopBars.h"

namespace ostrel
{

class EventPanel : public AUIPanel
{
public:
    // The tab bar; the null twin when unset.
    Ref<ATopBars> m_topBars;

protected:
    void OnActivated() override;
};

} // namespace ostrel
