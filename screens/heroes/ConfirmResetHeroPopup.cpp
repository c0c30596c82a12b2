/*
 * Refreshes the balance and price line each time the popup is activated, and closes the popup
 * after either answer.
 */
#include "screens/heroes/ConfirmResetHeroPopup.h"

#include "progression/PlayerProfileManager.h"
#include "progression/rules/OstrelHelper.h"

#include <string>

namespace ostrel
{

void ConfirmResetHeroPopup::OnActivated()
{
    AConfirmPopup::OnActivated();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // A missing profile or a profile without an "HC" entry counts as a balance of 0, so the line
    // is still written.
    int balance = 0;
    if (profile)
        if (const auto found = profile->currencies.find("HC"); found != profile->currencies.end())
            balance = found->second;
    // The server refuses what the player cannot pay: the price is shown, never enforced here.
    if (Text* text = m_hcText.Get())
        text->SetText(std::to_string(balance) + "/" + std::to_string(OstrelHelper::kHeroResetPriceHC));
}

void ConfirmResetHeroPopup::OnAcceptButtonPressed()
{
    // The base handler runs first, while the popup is still open.
    AConfirmPopup::OnAcceptButtonPressed();
    Close();
}

void ConfirmResetHeroPopup::OnDeclineButtonPressed()
{
    AConfirmPopup::OnDeclineButtonPressed();
    Close();
}

} // namespace ostrel
