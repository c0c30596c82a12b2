// Builds the campaign hub over the theme: the level markers, the start, quest, inventory, feedback
// and chat-invite buttons, the offline-earnings chest with its glow and effects, the store offer
// popup, and the screen fade the start button runs.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class CampaignPanel;
class GameAssets;
class IAPFocusPopup;
class Object;

struct CampaignPanelBuilder
{
    static constexpr Vec2 kChestSize{110.0f, 110.0f};
    static constexpr Vec2 kMarkerSize{64.0f, 64.0f};

    // What was built: the panel and its offer popup, both for the UI manager to register.
    struct Hub
    {
        CampaignPanel& panel;
        IAPFocusPopup& offerPopup;
    };

    // Builds it under the UI manager's canvas node `canvas`, finding the scene's squad preview
    // when the battlefield was built first. `assets` (the chest pictures, the offer's cards) must
    // outlive the hub.
    static Hub Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
