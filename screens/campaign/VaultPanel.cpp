/*
 * Takes the player from the pack sections through one opening and back. A section's request goes
 * to the backend, the answer is stored in the panel and brings up the closed pack, and a touch on
 * that pack starts a timed routine that ends with the cards laid out. The stored ids, the pack
 * kind and the shown card count are shared by these steps, so each relies on the ones before it.
 * Button and section subscriptions last from creation to destruction, while those to the cards and
 * the closed pack come and go with an opening.
 */
#include "screens/campaign/VaultPanel.h"

#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AUIManager.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Alpha alone would leave an unseen group still taking taps, so the three settings change
// together. The group's object stays active either way.
void ShowGroup(CanvasGroup* group, bool shown)
{
    if (group == nullptr)
        return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void ShowButton(const Ref<PushButton>& button, bool shown)
{
    if (PushButton* found = button.Get())
        found->GetObject().SetActive(shown);
}

} // namespace

// Each token is stored beside the Ref it came from, so OnDestroyed can remove it from that same
// object and pass over one that is already gone.
void VaultPanel::OnCreated()
{
    AUIPanel::OnCreated();
    if (PushButton* openAll = m_openAllButton.Get())
        m_buttonTokens.emplace_back(m_openAllButton, openAll->onClick.Add(*this, [this] { OpenAll(); }));
    if (PushButton* collect = m_collectButton.Get())
        m_buttonTokens.emplace_back(m_collectButton, collect->onClick.Add(*this, [this] { ReturnToMenu(); }));
    // Both sections feed one handler. The event carries ids and the paying flag but not the kind
    // of pack, so the kind is captured here.
    for (const auto& [section, characters] :
         {std::pair{m_characterPackSection, true}, std::pair{m_itemPackSection, false}})
        if (VaultPackSection* found = section.Get())
            m_sectionTokens.emplace_back(
                section,
                found->OnOpenPackRequest.Add(
                    *this, [this, characters](const std::string& id, const std::string& instance, bool paying)
                    { OnOpenPackRequest(characters, id, instance, paying); }));
}

void VaultPanel::OnStarted()
{
    for (VaultPackSection* section : {m_characterPackSection.Get(), m_itemPackSection.Get()})
        if (section != nullptr && UIManager)
            section->Init(*UIManager);
}

void VaultPanel::OnDestroyed()
{
    StopListeningToCards();
    StopListeningToPreview();
    for (const auto& [button, token] : m_buttonTokens)
        if (PushButton* found = button.Get())
            found->onClick.Remove(token);
    for (const auto& [section, token] : m_sectionTokens)
        if (VaultPackSection* found = section.Get())
            found->OnOpenPackRequest.Remove(token);
    m_buttonTokens.clear();
    m_sectionTokens.clear();
    AUIPanel::OnDestroyed();
}

void VaultPanel::OnActivated()
{
    AUIPanel::OnActivated();
    // m_showingRewards survives a deactivation: coming back to laid-out cards subscribes again,
    // while opening the vault on its sections does not.
    if (m_showingRewards)
        ListenToCards();
}

void VaultPanel::OnDeactivated()
{
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->GetObject().SetActive(false);
    StopListeningToCards();
    StopListeningToPreview();
    AUIPanel::OnDeactivated();
}

void VaultPanel::Open()
{
    if (AUIManager* manager = UIManager.Get())
        manager->OpenPanel(*this);
}

void VaultPanel::Init()
{
    // Both routines stop first, so neither can lay out or turn cards after the state below is
    // reset.
    StopRoutine(m_sequence);
    StopRoutine(m_openAll);
    StopListeningToPreview();
    StopListeningToCards();
    m_showingRewards = false;
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->GetObject().SetActive(false);
    ShowSections();
    for (VaultPackSection* section : {m_characterPackSection.Get(), m_itemPackSection.Get()})
        if (section != nullptr)
        {
            // The price base is title data, which arrives after the scene starts.
            if (UIManager)
                section->Init(*UIManager);
            section->CheckAvailablePacks();
        }
}

void VaultPanel::ShowSections()
{
    // A fade still running would go on raising the alpha that ShowGroup sets to zero below.
    m_cardsFade.Kill();
    TopBars().SetVisible(true);
    TopBars().SetTab(ATopBars::TabType::Vault);
    MoneyTopBarOrNull(m_moneyTopBar).SetVisible(true);
    MoneyTopBarOrNull(m_moneyTopBar).Init({"SC", "HC"});
    ShowGroup(m_vaultMenuCanvasGroup.Get(), true);
    ShowGroup(m_vaultRewardsCanvasGroup.Get(), false);
}

double VaultPanel::GetPackRemainingTime(PackType type) const
{
    const VaultPackSection* section = Section(type);
    // A missing section reads as 1.0, not 0, so it does not look like a finished wait.
    return section ? static_cast<double>(section->GetRemainingTime()) : 1.0;
}

VaultPackSection* VaultPanel::Section(PackType type) const
{
    switch (type)
    {
    case PackType::Characters:
        return m_characterPackSection.Get();
    case PackType::Items:
        return m_itemPackSection.Get();
    }
    return nullptr;
}

void VaultPanel::OnOpenPackRequest(bool characterPack, const std::string& containerId,
                                   const std::string& instanceId, bool paying)
{
    // The backend's answer does not say which kind of pack it was; OnOpenPackDone, BestRarity and
    // LayOutCards read it from here.
    m_isCharacterPack = characterPack;
    if (AUIManager* manager = UIManager.Get())
        manager->OpenProcessingPopup("Connecting");
    // The answer comes later, perhaps after the panel is gone. The callback resolves the Ref again
    // and drops the answer if that gives null.
    Ref<VaultPanel> self(this);
    // The instance id goes before the container id, the reverse of this method's own parameters.
    // Both are strings, so a swap would still compile.
    BackendManager::OpenPack(
        instanceId, containerId, paying,
        [self](bool success, const std::vector<std::string>& heroes, const std::vector<std::string>& itemIds)
        {
            if (VaultPanel* panel = self.Get())
                panel->OnOpenPackDone(success, heroes, itemIds);
        });
}

void VaultPanel::OnOpenPackDone(bool success, const std::vector<std::string>& newCharacterIds,
                                const std::vector<std::string>& itemIds)
{
    // Closed before the success test, so a failed request takes the popup down too. A failure
    // changes nothing else: the ids of the previous opening stay.
    if (AUIManager* manager = UIManager.Get())
        manager->CloseProcessingPopup();
    if (!success)
        return;
    m_newCharacterIds = newCharacterIds;
    m_itemIds = itemIds;
    // Reads m_itemIds and m_isCharacterPack, so it must follow the assignments above.
    m_rarityToOpen = BestRarity();
    if (VaultPackSection* section =
            m_isCharacterPack ? m_characterPackSection.Get() : m_itemPackSection.Get())
        section->CheckAvailablePacks();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
    {
        if (m_isCharacterPack)
            profile->UpdateCharacterLists();
        else
            profile->UpdateItemList();
    }
    ShowContainer();
}

// Starts at Common and can only rise, so an empty pack or an id missing from the catalog has no
// effect. std::max compares enumerator values, so RarityType has to run from lowest to best.
RarityType VaultPanel::BestRarity() const
{
    RarityType best = RarityType::Common;
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return best;
    for (const std::string& id : m_itemIds)
    {
        if (m_isCharacterPack)
        {
            if (const auto hero = catalog->characterCatalog.find(id); hero != catalog->characterCatalog.end())
                best = std::max(best, hero->second.rarity);
        }
        else if (const auto item = catalog->itemCatalog.find(id); item != catalog->itemCatalog.end())
            best = std::max(best, item->second.rarity);
    }
    return best;
}

void VaultPanel::ShowContainer()
{
    TopBars().SetVisible(false);
    MoneyTopBarOrNull(m_moneyTopBar).SetVisible(false);
    ShowGroup(m_vaultMenuCanvasGroup.Get(), false);
    VaultPanelPreview* preview = m_vaultPanelPreview.Get();
    if (preview == nullptr)
        return;
    preview->GetObject().SetActive(true);
    preview->Init();
    // Overwriting a live token would leave its handler impossible to remove, and one touch would
    // then run both.
    StopListeningToPreview();
    m_previewToken = preview->OnClickOpenBooster.Add(*this, [this] { OnClickOpenContainer(); });
}

void VaultPanel::OnClickOpenContainer()
{
    VaultPanelPreview::onOpenPack.Invoke();
    // Without this, a second touch during the burst would start a second sequence and overwrite
    // the handle Init uses to stop the first.
    StopListeningToPreview();
    m_sequence = StartRoutine(BoosterSequence());
}

Routine VaultPanel::BoosterSequence()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::PackOpening);
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->PlayFX(m_rarityToOpen);
    // With waits of 0.9 and 0.4, the cards come about 1.3 seconds after the touch. Refs are
    // resolved anew after each wait, since objects may go while the routine sleeps.
    co_await WaitSeconds(kBurstWait);
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->OpenRewards();
    co_await WaitSeconds(kSlideWait);
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->HidePreview();
    // Sets m_shownCardCount, which CheckAllRewardClicked compares against, so it must run before
    // the cards can be tapped.
    LayOutCards();
    if (CanvasGroup* cards = m_vaultRewardsCanvasGroup.Get())
    {
        // This also sets full alpha, so the alpha goes back to zero for the fade. The cards
        // already take taps while they fade in.
        ShowGroup(cards, true);
        cards->SetAlpha(0.0f);
        m_cardsFade = UiTweens::Fade(*cards, 1.0f, kCardsFadeDuration);
    }
    ShowButton(m_openAllButton, true);
    ShowButton(m_collectButton, false);
    m_numRewardClicked = 0;
    m_showingRewards = true;
    ListenToCards();
}

void VaultPanel::LayOutCards()
{
    if (m_itemIds.size() > m_vaultRewards.size())
        Log::Warning("VaultPanel - a pack granted " + std::to_string(m_itemIds.size()) + " rewards for " +
                     std::to_string(m_vaultRewards.size()) + " cards; the first ones show");
    m_shownCardCount = std::min(m_itemIds.size(), m_vaultRewards.size());
    for (std::size_t i = 0; i < m_vaultRewards.size(); ++i)
    {
        VaultReward* card = m_vaultRewards[i].Get();
        if (card == nullptr)
            continue;
        const bool shown = i < m_shownCardCount;
        card->GetObject().SetActive(shown);
        if (!shown)
            continue;
        const std::string& id = m_itemIds[i];
        card->InitCard(
            id, std::find(m_newCharacterIds.begin(), m_newCharacterIds.end(), id) != m_newCharacterIds.end(),
            m_isCharacterPack);
        // Rows of kCardsPerRow, each centred, the whole block centred on the card area.
        const std::size_t row = i / kCardsPerRow;
        // Six cards make rows of four and two. Card 0 gets column -1.5 and line -0.5, so it sits
        // at (-204, 90); card 5 gets 0.5 and 0.5, so it sits at (68, -90).
        const std::size_t rows = (m_shownCardCount + kCardsPerRow - 1) / kCardsPerRow;
        // These counts are unsigned. Hidden cards were skipped above, so both are at least 1 here
        // and the subtractions below cannot wrap.
        const std::size_t inRow = std::min(kCardsPerRow, m_shownCardCount - row * kCardsPerRow);
        const float column = static_cast<float>(i % kCardsPerRow) - 0.5f * static_cast<float>(inRow - 1);
        const float line = static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1);
        if (auto* rect = card->GetObject().GetComponent<RectTransform>())
            rect->anchoredPosition = {column * kCardStepX, -line * kCardStepY};
    }
}

void VaultPanel::CheckAllRewardClicked(const std::string& itemId, bool isCharacter, bool alreadyTurned,
                                       bool openAll)
{
    // Only first turns count. With three cards shown, the third one swaps open-all for collect,
    // whether it came from a tap or from OpenAll.
    if (!alreadyTurned)
    {
        ++m_numRewardClicked;
        if (m_numRewardClicked >= static_cast<int>(m_shownCardCount))
        {
            ShowButton(m_openAllButton, false);
            ShowButton(m_collectButton, true);
        }
        return;
    }
    CharacterShowcasePanel* showcase = m_showcase.Get();
    AUIManager* manager = UIManager.Get();
    if (!isCharacter || openAll || showcase == nullptr || manager == nullptr)
        return;
    manager->OpenPanel(*showcase);
    showcase->Init({itemId}, CharacterShowcasePanel::PanelTypeToReturn::Vault, true);
}

void VaultPanel::OpenAll()
{
    // A second press while cards are still turning is ignored, so m_openAll stays the handle of
    // the one running routine.
    if (!IsRoutineRunning(m_openAll))
        m_openAll = StartRoutine(OpenAllRoutine());
}

Routine VaultPanel::OpenAllRoutine()
{
    for (std::size_t i = 0; i < m_shownCardCount && i < m_vaultRewards.size(); ++i)
    {
        VaultReward* card = m_vaultRewards[i].Get();
        // Asked afresh at each step, so a card the player turned during a wait is skipped, and a
        // skipped card costs no wait. Twelve cards with four already turned take eight steps, 1.2
        // seconds.
        if (card == nullptr || card->isClicked())
            continue;
        card->ShowCard(true);
        co_await WaitSeconds(kOpenAllStep);
    }
}

void VaultPanel::ReturnToMenu()
{
    StopRoutine(m_openAll);
    StopListeningToCards();
    m_showingRewards = false;
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->GetObject().SetActive(false);
    ShowSections();
}

void VaultPanel::FromUnlockReturnToRewards(const std::vector<std::string>& characterIds)
{
    // OnDeactivated switched the preview off when the panel was left, so it is switched on again
    // here.
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get())
        preview->GetObject().SetActive(true);
    for (const Ref<VaultReward>& reward : m_vaultRewards)
        if (VaultReward* card = reward.Get();
            card != nullptr &&
            std::find(characterIds.begin(), characterIds.end(), card->GetItemID()) != characterIds.end())
            card->Unnew();
}

void VaultPanel::ListenToCards()
{
    // Both BoosterSequence and OnActivated call this. A second handler would count each turn
    // twice, so a non-zero token ends the call.
    if (m_rewardToken != 0)
        return;
    m_rewardToken = VaultReward::OnRewardClicked.Add(
        *this, [this](const std::string& id, bool isCharacter, bool alreadyTurned, bool openAll)
        { CheckAllRewardClicked(id, isCharacter, alreadyTurned, openAll); });
}

// OnRewardClicked is static, shared by all VaultReward objects, so it does not go away with this
// panel's cards.
void VaultPanel::StopListeningToCards()
{
    if (m_rewardToken != 0)
        VaultReward::OnRewardClicked.Remove(m_rewardToken);
    m_rewardToken = 0;
}

void VaultPanel::StopListeningToPreview()
{
    if (VaultPanelPreview* preview = m_vaultPanelPreview.Get(); preview != nullptr && m_previewToken != 0)
        preview->OnClickOpenBooster.Remove(m_previewToken);
    // Cleared even when the preview no longer resolves, so an old token is not used on another
    // preview.
    m_previewToken = 0;
}

ATopBars& VaultPanel::TopBars() const
{
    // Static, so the returned reference stays valid after the call and callers need no null test.
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

} // namespace ostrel
