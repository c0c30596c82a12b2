// Builds team set-up over the theme: the back button, the count of placed heroes, the two sides'
// powers, the fight button, the class filter and the bench of hero cards along the bottom, the
// grid standing clear between them.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class GameAssets;
class Object;
class PreGamePanel;

struct PreGamePanelBuilder
{
    // The bench's height (canvas units), a card's height and a margin.
    static constexpr float kBenchHeight = 190.0f;

    // Builds the panel, hidden, under the UI manager's canvas node `canvas`; `assets` (the cards'
    // art, the heroes' grid figures) must outlive it.
    static PreGamePanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
