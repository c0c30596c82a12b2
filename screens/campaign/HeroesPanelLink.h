// The tab bar's way to the hero collection: opens it on the UI manager's panel history.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"
#include "screens/campaign/AHeroesPanel.h"

namespace ostrel
{

class HeroesPanelLink : public Component, public AHeroesPanel
{
public:
    // The manager the collection is registered with; none: opening does nothing.
    Ref<AUIManager> m_UIManager;

    void Open() override;
};

} // namespace ostrel
