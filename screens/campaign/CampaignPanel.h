// The campaign hub: the panel the loading screen opens once the account is loaded. For now a
// plain panel; the hub's worlds, levels and buttons come with their own screen work.
#pragma once

#include "framework/AUIPanel.h"

namespace ostrel
{

class CampaignPanel : public AUIPanel
{
};

} // namespace ostrel
