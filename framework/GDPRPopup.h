// The consent popup of the first scene: accept, decline and a link to the privacy policy. It is a
// plain object the application root shows and hides, not one of a UI manager's popups.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class GDPRPopup : public Component
{
public:
    // Authored.
    Ref<PushButton> m_acceptButton;
    Ref<PushButton> m_declineButton;
    Ref<PushButton> m_privacyPolicyLinkButton;
    // Opened in the system browser; only http and https addresses open.
    std::string m_privacyPolicyLink;

    // True for accept, false for decline.
    Event<bool> onGDPRAnswered;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    EventToken m_acceptToken = 0;
    EventToken m_declineToken = 0;
    EventToken m_linkToken = 0;
};

} // namespace ostrel
