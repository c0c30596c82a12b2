// Builds the hero panel over the main scene's canvas: its tab bar (equipment, ascension, story),
// the area its tabs fill and the back button, with the three tabs built by their own builders.
#pragma once

#include <functional>

namespace ostrel
{

class GameAssets;
class HeroPanel;
class HeroSubPanel;
class Object;

struct HeroPanelBuilder
{
    // Builds one tab under `tabArea` (the full screen below the tab bar) and returns it. The
    // asset registry is not owned and must outlive the panel.
    using TabBuilder = std::function<HeroSubPanel&(Object& tabArea, const GameAssets& assets)>;

    // The builders of the equipment and ascension tabs; the panel builds its story tab itself.
    struct Tabs
    {
        TabBuilder equipment;
        TabBuilder ascension;
    };

    // Builds the panel under the UI manager's canvas node `canvas`, inactive. A tab builder left
    // empty leaves that tab out. `assets` is not owned and must outlive the panel.
    static HeroPanel& Build(Object& canvas, const GameAssets& assets, const Tabs& tabs);
};

} // namespace ostrel
