#include "framework/AUIPopup.h"

#include "engine/core/Object.h"

namespace ostrel
{

void AUIPopup::Close()
{
    OnClose();
    GetObject().SetActive(false);
}

void AUIPopup::OnActivated()
{
    Component::OnActivated();
    onPopupOpened.Invoke(*this);
}

void AUIPopup::OnDeactivated()
{
    Component::OnDeactivated();
    onPopupClosed.Invoke(*this);
}

} // namespace ostrel
