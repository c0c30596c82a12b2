// Builds the new-hero showcase: the panel over the main scene's canvas and its hero model stand
// in the world, where the menu camera films it between the panel's top and bottom rows.
#pragma once

namespace ostrel
{

class CharacterShowcasePanel;
class GameAssets;
class Object;

struct CharacterShowcasePanelBuilder
{
    // Builds it under the UI manager's canvas node `canvas`, its model stand at the scene's top
    // level. `assets` is not owned and must outlive the panel.
    static CharacterShowcasePanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
