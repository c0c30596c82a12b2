// Builds the hero panel's equipment tab: the hero's header around its model, the spell buttons,
// the power and four stats with their tooltips, the level-up prices and buttons, the six slot
// cards with their badges, and the reset, auto-equip and remove buttons; with its gate-level
// confirmation popup.
#pragma once

namespace ostrel
{

class GameAssets;
class HeroEquipmentPanel;
class LevelUpConfirmPopup;
class Object;

struct HeroEquipmentPanelBuilder
{
    // Builds the tab under the hero panel's tab area `tabArea` and its model stand at the scene's
    // top level. `assets` is not owned and must outlive the tab. The tab opens `popup` (may be
    // null: the gate step then does nothing).
    static HeroEquipmentPanel& Build(Object& tabArea, const GameAssets& assets, LevelUpConfirmPopup* popup);
};

struct LevelUpConfirmPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers
    // it and keeps it after the panels among the canvas's children, so that it draws over them.
    static LevelUpConfirmPopup& Build(Object& canvas);
};

} // namespace ostrel
