#include "screens/campaign/InventoryPopupLink.h"

namespace ostrel
{

void InventoryPopupLink::Open()
{
    if (InventoryPopup* popup = m_inventoryPopup.Get())
        popup->Open();
}

} // namespace ostrel
