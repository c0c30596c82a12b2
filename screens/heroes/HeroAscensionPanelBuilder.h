// Builds the hero panel's ascension tab: the hero's header and model, the card now and at the
// next rarity, the token bar and the ascension button, and what a maxed-out hero shows; with its
// confirmation popup.
#pragma once

namespace ostrel
{

class AscensionConfirmPopup;
class GameAssets;
class HeroAscensionPanel;
class Object;

struct HeroAscensionPanelBuilder
{
    // Builds the tab under the hero panel's tab area `tabArea` and its model stand at the scene's
    // top level. `assets` is not owned and must outlive the tab. The tab opens `popup` (may be
    // null: the ascension button then does nothing).
    static HeroAscensionPanel& Build(Object& tabArea, const GameAssets& assets, AscensionConfirmPopup* popup);
};

struct AscensionConfirmPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers
    // it and keeps it after the panels among the canvas's children, so that it draws over them.
    // `assets` is not owned and must outlive the popup.
    static AscensionConfirmPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
