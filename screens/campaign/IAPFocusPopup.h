// The store offer the campaign hub puts in front of the player: the offer's title and one reward
// card a line of what it holds, a shop button that leads to the shop, and two ways to close it
// (never the back key).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIPopup.h"
#include "framework/PushButton.h"
#include "progression/rules/RewardInfo.h"
#include "screens/campaign/AShopPanel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class GameAssets;
struct InAppDefinition;

class IAPFocusPopup : public AUIPopup
{
public:
    static constexpr const char* kNumberParameter = "NUMBER";

    // The title term and its "NUMBER" parameter of an offer's `locName` ("TERM" or "TERM:value").
    struct Title
    {
        std::string term;
        std::optional<std::string> number;
    };

    // Authored.
    Ref<PushButton> m_closeModalButton;
    Ref<PushButton> m_closeButton;
    Ref<PushButton> m_shopButton;
    Ref<Object> m_itemsParent;
    Ref<LocalizedText> m_titleLoc;
    // The shop the shop button opens; the null twin when unset.
    Ref<AShopPanel> m_shopPanel;
    // The reward cards' art; not owned, must outlive the popup.
    const GameAssets* m_assets = nullptr;

    static Title SplitLocName(std::string_view locName);
    // Shows an offer's `locName` in `text`: its term, with the "NUMBER" value when it has one.
    static void ShowLocName(LocalizedText& text, std::string_view locName);
    // The reward lines of an offer's strings, with "%0" replaced by the rarity word of the
    // campaign position `globalLevelIndex`; unreadable strings are left out.
    static std::vector<RewardInfo> RewardsOf(const InAppDefinition& offer, int globalLevelIndex);

    // Fills the popup (open already) with the catalog's offer named `iapID`. An id the catalog's
    // offers lack, or a missing catalog, closes the popup with a warning and returns false.
    bool Init(const std::string& iapID);

    const std::string& shownOffer() const { return m_shownOffer; }

protected:
    void OnStarted() override;

private:
    void OnShopButtonClick();
    void ShowRewards(const std::vector<RewardInfo>& rewards);
    AShopPanel& ShopPanel() const;

    std::string m_shownOffer;
};

} // namespace ostrel
