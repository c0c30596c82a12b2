/*
 * Drives the main scene's tab bar. A tap on a tab calls one of the Open methods, which open the
 * screen but do not move the mark: SetTab has to be called for that. Each frame OnFrame asks the
 * vault panel and the player's profile whether a pack is waiting, raises the hero pack event and
 * updates the Vault tab's badge. Unset screens are replaced by null twins, so the calls need no
 * checks.
 */
#include "screens/campaign/MainMenuTopCanvas.h"

#include "framework/AUIManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "staging/GameManager.h"

#include <cstddef>
#include <functional>

namespace ostrel
{

namespace
{

constexpr const char* kContainerClass = "Container";
constexpr const char* kCharactersCatalog = "Characters";
constexpr const char* kItemsCatalog = "Items";
// Seconds the menu music takes to fade out when the hub's music starts.
constexpr float kMenuThemeFade = 0.25f;

// True when the catalog holds an owned item of the container class whose id contains `fragment`;
// false while there is no profile.
bool Owns(const char* catalog, const char* fragment)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile != nullptr && !profile->FindItemContaining(catalog, kContainerClass, fragment).empty();
}

} // namespace

void MainMenuTopCanvas::OnCreated()
{
    AUITopCanvas::OnCreated();
    // In the order of m_listTab, since both are read with the same index; tabs past the fourth get
    // no action.
    const std::function<void()> actions[] = {[this] { OpenShopPanel(); }, [this] { OpenHeroesPanel(); },
                                             [this] { OpenCampaignPanel(); }, [this] { OpenVaultPanel(); }};
    // One token per tab, so a token's index is its tab's index in OnDestroyed; empty entries keep
    // 0.
    m_tabTokens.assign(m_listTab.size(), 0);
    for (std::size_t i = 0; i < m_listTab.size() && i < std::size(actions); ++i)
        if (m_listTab[i])
            m_tabTokens[i] = m_listTab[i]->onClick.Add(*this, actions[i]);
}

void MainMenuTopCanvas::OnDestroyed()
{
    // Bounded by both lists, because m_listTab is public and may have changed size since the
    // tokens were taken.
    for (std::size_t i = 0; i < m_listTab.size() && i < m_tabTokens.size(); ++i)
        if (m_listTab[i])
            m_listTab[i]->onClick.Remove(m_tabTokens[i]);
    m_tabTokens.clear();
    AUITopCanvas::OnDestroyed();
}

void MainMenuTopCanvas::SetVisible(bool visible)
{
    AUITopCanvas::SetVisible(visible);
    GetObject().SetActive(visible);
}

void MainMenuTopCanvas::SetTab(TabType tab)
{
    // The old tab is released before the new one is marked, so marking the same tab twice leaves
    // it marked.
    if (PushButton* previous = m_tabType == TabType::None ? nullptr : Tab(m_tabType))
        previous->SetInteractable(true);
    m_tabType = tab;
    if (PushButton* marked = Tab(tab))
        marked->SetInteractable(false);
}

PushButton* MainMenuTopCanvas::Tab(TabType tab) const
{
    // An index past the list gives null, so callers must test the result.
    const auto index = static_cast<std::size_t>(tab);
    return index < m_listTab.size() ? m_listTab[index].Get() : nullptr;
}

void MainMenuTopCanvas::OpenShopPanel()
{
    static NullShopPanel none;
    (m_shopPanel ? *m_shopPanel : none).Open();
}

void MainMenuTopCanvas::OpenHeroesPanel()
{
    static NullHeroesPanel none;
    (m_heroesPanel ? *m_heroesPanel : none).Open();
}

void MainMenuTopCanvas::OpenCampaignPanel()
{
    if (AUIManager* ui = UIManager.Get())
        ui->OpenPanel<CampaignPanel>(true);
    if (GameManager* game = GameManager::Instance())
    {
        game->PlayCampaignTheme();
        game->StopMenuTheme(kMenuThemeFade);
    }
}

void MainMenuTopCanvas::OpenVaultPanel()
{
    AVaultPanel& vault = Vault();
    // The vault is opened first and then initialised; keep this order.
    vault.Open();
    vault.Init();
}

AVaultPanel& MainMenuTopCanvas::Vault() const
{
    static NullVaultPanel none;
    return m_vaultPanel ? *m_vaultPanel : none;
}

bool MainMenuTopCanvas::HeroPackDue() const
{
    // Two conditions make the pack due: its waiting time has run out and the profile owns the
    // reward container. The time is tested first, which spares the profile search while the pack
    // is still waiting.
    return Vault().GetPackRemainingTime(AVaultPanel::PackType::Characters) <= 0.0 &&
           Owns(kCharactersCatalog, kHeroRewardContainer);
}

bool MainMenuTopCanvas::ItemPackDue() const
{
    return Vault().GetPackRemainingTime(AVaultPanel::PackType::Items) <= 0.0 &&
           Owns(kItemsCatalog, kItemRewardContainer);
}

bool MainMenuTopCanvas::OwnsBoughtPack() const
{
    return Owns(kCharactersCatalog, kBoughtContainer);
}

void MainMenuTopCanvas::OnFrame()
{
    // Kept for the badge test below, so the profile is searched once per frame for it. The event
    // comes before the vault tab check and is raised even on a bar without that tab. A missing UI
    // manager counts as no popup shown.
    const bool heroPackDue = HeroPackDue();
    const AUIManager* ui = UIManager.Get();
    if (heroPackDue && (ui == nullptr || ui->activePopup() == nullptr))
        onCharacterPackAvailable.Invoke();

    PushButton* vaultTab = Tab(TabType::Vault);
    if (vaultTab == nullptr)
        return;
    // Any one of the three packs is enough for the badge, but not while the Vault tab is the
    // marked one; leaving that tab brings the badge back on the next frame if a pack is still
    // waiting.
    if ((heroPackDue || ItemPackDue() || OwnsBoughtPack()) && m_tabType != TabType::Vault)
        vaultTab->ShowNotification(0);
    else
        vaultTab->HideNotification();
}

} // namespace ostrel
