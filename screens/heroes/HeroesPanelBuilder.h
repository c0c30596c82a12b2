// Builds the hero collection over the main scene's canvas: the class filter row (every class,
// then Warrior to Support) and a scrolling column of two card grids, the owned heroes above the
// others.
#pragma once

namespace ostrel
{

class GameAssets;
class HeroesPanel;
class Object;

struct HeroesPanelBuilder
{
    static constexpr int kColumns = 3;

    // Builds the panel under the UI manager's canvas node `canvas`, inactive; its cards are made
    // when it is first shown. `assets` is not owned and must outlive the panel.
    static HeroesPanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
