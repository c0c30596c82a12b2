// A popup that asks to confirm or decline. Closing it without a choice counts as declining. The
// buttons only raise the events: a subclass closes the popup after calling the base step.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"

namespace ostrel
{

class AConfirmPopup : public AClosablePopup
{
public:
    // Authored.
    Ref<PushButton> m_acceptButton;
    Ref<PushButton> m_declineButton;

    PushButton* confirmButton() const { return m_acceptButton.Get(); }
    PushButton* declineButton() const { return m_declineButton.Get(); }

    // Both are cleared when the popup's object is deactivated; onDecline also once raised.
    Event<> onConfirm;
    Event<> onDecline;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnDeactivated() override;
    void OnClose() override;
    // Raises onConfirm, then drops onDecline, so a later close is no decline.
    virtual void OnAcceptButtonPressed();
    // Raises onDecline once.
    virtual void OnDeclineButtonPressed();

private:
    EventToken m_acceptToken = 0;
    EventToken m_declineToken = 0;
};

} // namespace ostrel
