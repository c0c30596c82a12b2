// The hub's way to the inventory: opens the hero screens' inventory popup.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/campaign/AInventoryPopup.h"
#include "screens/heroes/InventoryPopup.h"

namespace ostrel
{

class InventoryPopupLink : public Component, public AInventoryPopup
{
public:
    // The popup it opens; none: opening does nothing.
    Ref<InventoryPopup> m_inventoryPopup;

    void Open() override;
};

} // namespace ostrel
