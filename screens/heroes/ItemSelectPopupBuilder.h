// Builds the item chooser: a frame with the slot's name, a scrolling column of chooser rows and
// the close button.
#pragma once

namespace ostrel
{

class GameAssets;
class ItemSelectPopup;
class Object;

struct ItemSelectPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers
    // it. `assets` must outlive the popup.
    static ItemSelectPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
