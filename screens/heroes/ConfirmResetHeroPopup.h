// The question before a hero's reset: the hero goes back to level 1 and gives back what its
// levels cost, for a price in "HC" shown against the balance. Accepting or declining raises the
// base event and closes the popup.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/AConfirmPopup.h"

namespace ostrel
{

class ConfirmResetHeroPopup : public AConfirmPopup
{
public:
    // Authored: the "HC" balance against the price, written each time the popup shows.
    Ref<Text> m_hcText;

protected:
    void OnActivated() override;
    void OnAcceptButtonPressed() override;
    void OnDeclineButtonPressed() override;
};

} // namespace ostrel
