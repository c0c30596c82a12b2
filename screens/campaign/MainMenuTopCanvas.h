// The tab bar of the main scene (Shop, Heroes, Campaign, Vault): each tab opens its screen, the
// open screen's tab takes no taps, and the Vault tab wears a badge while a pack waits there. It
// also tells the tutorial, every frame, that the free hero pack is due.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"
#include "framework/AUITopCanvas.h"
#include "framework/PushButton.h"
#include "screens/campaign/AHeroesPanel.h"
#include "screens/campaign/AShopPanel.h"
#include "screens/campaign/AVaultPanel.h"
#include "screens/heroes/ATopBars.h"

#include <vector>

namespace ostrel
{

class MainMenuTopCanvas : public AUITopCanvas
{
public:
    using TabType = ATopBars::TabType;

    // The catalog id fragments of the containers that make a pack due in the vault.
    static constexpr const char* kHeroRewardContainer = "CharacterContainerReward";
    static constexpr const char* kItemRewardContainer = "ItemContainerReward";
    static constexpr const char* kBoughtContainer = "ContainerHC";

    // Raised once a frame while the free hero pack is due and no popup is shown.
    static inline Event<> onCharacterPackAvailable;

    // Authored: the tab buttons in TabType order (Shop, Heroes, Campaign, Vault).
    std::vector<Ref<PushButton>> m_listTab;
    // The screens the tabs open; empty ones open nothing.
    Ref<AShopPanel> m_shopPanel;
    Ref<AHeroesPanel> m_heroesPanel;
    Ref<AVaultPanel> m_vaultPanel;

    TabType tabType() const { return m_tabType; }
    // Gives the previous tab back its taps (unless None), then marks `tab`, whose button stops
    // taking taps. A tab without a button is only stored.
    void SetTab(TabType tab);
    // Stores the flag and shows or hides the bar.
    void SetVisible(bool visible) override;

    void OpenShopPanel();
    void OpenHeroesPanel();
    // The hub, with the campaign music fading in and the menu music fading out.
    void OpenCampaignPanel();
    void OpenVaultPanel();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The vault badge and the hero-pack signal.
    void OnFrame() override;

private:
    PushButton* Tab(TabType tab) const;
    bool HeroPackDue() const;
    bool ItemPackDue() const;
    bool OwnsBoughtPack() const;
    AVaultPanel& Vault() const;

    TabType m_tabType = TabType::None;
    std::vector<EventToken> m_tabTokens;
};

} // namespace ostrel
