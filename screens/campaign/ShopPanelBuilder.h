// Builds the shop over the main scene's canvas: the countdown to the next day's offers under the
// top bars, and one scrolling list of the day's cards, the currency packs and the product cards,
// each part under its heading.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class ShopPanel;

struct ShopPanelBuilder
{
    // Builds the panel under the UI manager's canvas node `canvas`, inactive; its cards are made
    // from the title data when it is first shown. `assets` is not owned and must outlive the panel.
    static ShopPanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
