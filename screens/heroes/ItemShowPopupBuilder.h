// Builds the item popup: the item's big card and description lines, the stat rows, the options
// (replace, remove, upgrade) and the upgrade view (the level now and previewed with their bars,
// the scrolling grid of items to use up, the price, and the cancel, auto-select and confirm
// buttons), in a frame over a backdrop whose tap closes it.
#pragma once

namespace ostrel
{

class GameAssets;
class ItemShowPopup;
class Object;

struct ItemShowPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers
    // it. `assets` must outlive the popup.
    static ItemShowPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
