// Builds the inventory: a frame with its title, a scrolling grid of item cards, the item count
// and the close mark, over a backdrop whose tap closes it.
#pragma once

namespace ostrel
{

class GameAssets;
class InventoryPopup;
class Object;

struct InventoryPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers
    // it. `assets` must outlive the popup.
    static InventoryPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
