// Builds the hero panel's story tab: the faction backdrop with its icon, the hero's picture,
// name and title, the biography, and the previous and next hero buttons.
#pragma once

namespace ostrel
{

class GameAssets;
class HeroStoryPanel;
class Object;

struct HeroStoryPanelBuilder
{
    // Builds the tab under the hero panel's tab area `tabArea`. `assets` is not owned and must
    // outlive the tab.
    static HeroStoryPanel& Build(Object& tabArea, const GameAssets& assets);
};

} // namespace ostrel
