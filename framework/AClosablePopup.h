// A popup the player may close (its close button, the back key), with a one-shot closed event.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIPopup.h"
#include "framework/PushButton.h"

namespace ostrel
{

class AClosablePopup : public AUIPopup
{
public:
    // Authored, optional.
    Ref<PushButton> m_closeButton;

    // Raised once when the popup closes by Close, then cleared: subscribe again for each showing.
    Event<> onClosed;

    bool IsClosable() const override { return true; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnClose() override;
    virtual void OnCloseButtonPressed();

private:
    EventToken m_closeToken = 0;
};

} // namespace ostrel
