// The main scene's top bars as the hero screens see them: the money, player-info and tab bars
// shown and hidden together, and the tab bar's marked tab.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "screens/heroes/ATopBars.h"

namespace ostrel
{

class TopBars final : public Component, public ATopBars
{
public:
    // Authored; a missing bar is left out.
    Ref<MoneyTopCanvas> m_money;
    Ref<PlayerInfoTopCanvas> m_playerInfo;
    Ref<MainMenuTopCanvas> m_mainMenu;

    void SetVisible(bool visible) override;
    void SetTab(TabType tab) override;
};

} // namespace ostrel
