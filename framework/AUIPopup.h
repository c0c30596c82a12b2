// Base of every popup: showing or hiding its object tells every UI manager (through two static
// events), and Close runs the popup's own closing step before hiding it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ostrel
{

class AUIManager;

class AUIPopup : public Component
{
public:
    // Raised synchronously inside the activation / deactivation of any popup's object.
    static inline Event<AUIPopup&> onPopupOpened;
    static inline Event<AUIPopup&> onPopupClosed;

    // The owning manager, set at its registration; empty for a popup no manager registered.
    Ref<AUIManager> UIManager;

    // Whether back and CloseActivePopup(false) may close it.
    virtual bool IsClosable() const { return false; }
    // OnClose, then the popup's object is deactivated.
    virtual void Close();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    // The popup's own step when it closes by Close (not by a plain deactivation).
    virtual void OnClose() {}
};

} // namespace ostrel
