/*
 * Drives the won fight's panel from its fade in to the next level. OnActivated resets the state
 * and fades in, ReportLevel sends the result, and OnLevelReported shows the rewards and unlocks
 * the buttons. A rewarded video can add a second set of cards through OnDoubleReward. OnBackAction
 * fades the screen and LaunchNextLevel moves on. m_answered holds back and doubling until the
 * server has replied, and m_leaving lets the exit start only once per activation. Callbacks that
 * may arrive late hold a Ref to the panel and check it before use.
 */
#include "screens/campaign/WinPanel.h"

#include "combat/ASensibleEntity.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/FXManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/GrantedItemInstance.h"
#include "progression/rules/RewardRules.h"
#include "screens/campaign/FightExit.h"
#include "screens/campaign/ResultPortraits.h"
#include "screens/heroes/RewardCard.h"
#include "screens/heroes/RewardCardBuilder.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Keeps the order of the fighters and drops empty references as well as summons. Without a combat
// manager no summoner can be looked up, so each fighter still present is kept.
EntityList WithoutSummons(const EntityList& fighters)
{
    const CombatManager* combat = CombatManager::Instance();
    EntityList kept;
    for (const Ref<ASensibleEntity>& fighter : fighters)
        if (fighter && !(combat && combat->GetSummoner(*fighter)))
            kept.push_back(fighter);
    return kept;
}

// A fighter without analytics counts as 0 damage instead of being left out of the ranking.
float DamageDone(const Ref<ASensibleEntity>& fighter)
{
    const EntityAnalytics* analytics = fighter ? fighter->entityAnalytics.Get() : nullptr;
    return analytics ? analytics->damageDone : 0.0f;
}

} // namespace

// Turns both parts of an answer into the form RewardRules takes. The level's own answer and the
// doubled one both pass through here, so their cards are built by the same rules.
std::vector<RewardInfo> WinPanel::Rewards(const std::vector<ItemInstance>& items,
                                          const CurrencyMap& currencies)
{
    std::vector<GrantedItemInstance> granted;
    for (const ItemInstance& item : items)
        granted.push_back({item.ItemId, item.ItemClass, item.UsesIncrementedBy});
    std::vector<CurrencyChange> changes;
    for (const auto& [code, amount] : currencies)
        changes.push_back({code, amount});
    return RewardRules::BuildRewardInfos(granted, changes);
}

void WinPanel::OnCreated()
{
    AUIPanel::OnCreated();
    // Added here and not in OnActivated, which runs at each opening and would add one more handler
    // every time.
    if (PushButton* doubling = m_doubleButton.Get())
        doubling->onClick.Add(*this, [this] { OnDoubleClicked(); });
    if (PushButton* stats = m_statsButton.Get())
        stats->onClick.Add(*this,
                           [this]
                           {
                               // The popup is looked up at the press, not when the handler is
                               // added, so it may be set on the panel after creation.
                               if (UIManager && m_statsPopup)
                                   UIManager->OpenPopup(*m_statsPopup);
                           });
}

void WinPanel::OnActivated()
{
    AUIPanel::OnActivated();
    m_answered = false;
    m_leaving = false;
    m_newCharacterUnlocked.clear();
    ClearRewardCards();
    // Locked until the answer arrives. The statistics button is not part of this and stays usable
    // during the wait.
    SetButtons(false);
    // A doubling in an earlier showing hides this button, so each activation brings it back.
    if (PushButton* doubling = m_doubleButton.Get())
        doubling->GetObject().SetActive(true);
    if (Object* loading = m_loadingObject.Get())
        loading->SetActive(false);
    CanvasGroup* group = m_canvasGroup.Get();
    // With nothing to fade, the report goes out at once instead of waiting for a tween's end.
    if (group == nullptr)
    {
        ReportLevel();
        return;
    }
    group->SetAlpha(0.0f);
    m_fade = UiTweens::Fade(*group, 1.0f, kFadeInDuration);
    m_fade.OnComplete(
        [self = Ref<WinPanel>(this)]
        {
            if (WinPanel* panel = self.Get())
                panel->ReportLevel();
        });
}

void WinPanel::ReportLevel()
{
    if (Object* loading = m_loadingObject.Get())
        loading->SetActive(true);
    Ref<WinPanel> self(this);
    BackendManager::FinishLevel(
        [self](bool success, const std::vector<std::string>& heroes, const std::vector<ItemInstance>& items,
               const CurrencyMap& currencies)
        {
            if (WinPanel* panel = self.Get())
                panel->OnLevelReported(success, heroes, items, currencies);
        });
}

void WinPanel::OnDeactivated()
{
    m_fade.Kill();
    // The statistics hold the fight's entities, which the next level clears.
    if (CombatStatsPopup* stats = m_statsPopup.Get())
        stats->ResetPopup();
    m_players.clear();
    m_enemies.clear();
    AUIPanel::OnDeactivated();
}

void WinPanel::Init(const EntityList& players, const EntityList& enemies)
{
    m_players = WithoutSummons(players);
    m_enemies = WithoutSummons(enemies);
    // A stable sort keeps fighters with equal damage in their given order: damages of 40, 90 and
    // 40 become 90, the first 40, then the second 40.
    std::stable_sort(m_players.begin(), m_players.end(),
                     [](const Ref<ASensibleEntity>& a, const Ref<ASensibleEntity>& b)
                     { return DamageDone(a) > DamageDone(b); });
    // Follows the sort, since the portraits are handed the list in its ranked order.
    ResultPortraits::Show(m_portraits, m_players, m_assets);
    if (CombatStatsPopup* stats = m_statsPopup.Get())
    {
        stats->ResetPopup();
        stats->InitPanel(m_players, m_enemies);
    }
}

void WinPanel::OnLevelReported(bool success, const std::vector<std::string>& heroes,
                               const std::vector<ItemInstance>& items, const CurrencyMap& currencies)
{
    // Set for a failed report too, and the buttons are unlocked either way, so that a server error
    // does not keep the player on this panel. It comes before the event, so listeners already see
    // answered() as true.
    m_answered = true;
    if (Object* loading = m_loadingObject.Get())
        loading->SetActive(false);
    onLevelFinished.Invoke(success);
    SetButtons(true);
    if (!success)
        return;
    AddRewardCards(Rewards(items, currencies));
    if (!heroes.empty())
    {
        // Only the first hero of the list is kept for the showcase on the way out.
        m_newCharacterUnlocked = heroes.front();
        if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
            profile->UpdateCharacterLists();
    }
    CheckFeedbackPopup();
}

void WinPanel::OnDoubleClicked()
{
    MainSceneManager* scene = FightExit::Scene(UIManager.Get());
    if (!m_answered || scene == nullptr)
        return;
    Ref<WinPanel> self(this);
    scene->ShowRewardedVideo(
        [self](MainSceneManager::AdEvent event)
        {
            WinPanel* panel = self.Get();
            // Any other event of the video ends here, so the reward is requested only for a video
            // reported as rewarded.
            if (panel == nullptr || event != MainSceneManager::AdEvent::Rewarded)
                return;
            // The video's own indicator is gone by now; this one stays until the doubled rewards
            // are shown, so that back cannot load the next level in between.
            Ref<AUIManager> ui = panel->UIManager;
            if (ui)
                ui->HoldProcessingPopup("Connecting");
            BackendManager::DoubleLevelReward(
                [self, ui](bool success, const std::vector<std::string>&,
                           const std::vector<ItemInstance>& items, const CurrencyMap& currencies)
                {
                    // The cards are added before the indicator is released. The release uses its
                    // own Ref to the manager, so it still happens when the panel is gone.
                    if (WinPanel* answered = self.Get())
                        answered->OnDoubleReward(success, items, currencies);
                    if (AUIManager* held = ui.Get())
                        held->ReleaseProcessingPopup();
                });
        },
        kDoublePlacement);
}

void WinPanel::OnDoubleReward(bool success, const std::vector<ItemInstance>& items,
                              const CurrencyMap& currencies)
{
    // The video is spent either way: a failed doubling is not offered again.
    if (PushButton* doubling = m_doubleButton.Get())
        doubling->GetObject().SetActive(false);
    if (!success)
        return;
    // Adds to the cards already there: three rewards doubled to three more leave six in
    // m_shownRewards.
    AddRewardCards(Rewards(items, currencies));
    CheckFeedbackPopup();
}

void WinPanel::CheckFeedbackPopup()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    // The offer is made only when the profile's world and level give exactly the index named by
    // the catalog.
    if (profile == nullptr || catalog == nullptr ||
        RewardRules::GlobalLevelIndex(profile->currentWorld, profile->currentLevel) !=
            catalog->giveFeedBackPopupLevel)
        return;
    GiveFeedbackPopup* feedback = m_feedbackPopup.Get();
    // Shown still after the level's answer, it is not asked a second time for the doubling's.
    if (feedback == nullptr || !UIManager || feedback->GetObject().activeSelf())
        return;
    UIManager->OpenPopup(*feedback);
    feedback->onConfirm.Add([] { ApplicationManager::ShowFeedbackWebPage(); });
}

void WinPanel::AddRewardCards(const std::vector<RewardInfo>& rewards)
{
    Object* parent = m_rewardsParent.Get();
    if (parent == nullptr || m_assets == nullptr)
        return;
    for (const RewardInfo& reward : rewards)
    {
        // The number in the name runs on over both answers: after three cards the next one is
        // Reward3. The reward is stored after its card is named, so the count starts at 0.
        RewardCardBuilder::Build(*parent, "Reward" + std::to_string(m_shownRewards.size()), *m_assets)
            .Init(reward);
        m_shownRewards.push_back(reward);
    }
    // Places the earlier cards again too, because new ones can widen the last row and shift its
    // centre.
    PlaceRewardCards(*parent);
}

void WinPanel::PlaceRewardCards(Object& parent) const
{
    // Rows of kCardsPerRow, each centred, the last one holding what is left.
    const std::vector<Object*> cards = parent.children();
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        auto* rect = cards[i]->GetComponent<RectTransform>();
        if (rect == nullptr)
            continue;
        const std::size_t row = i / kCardsPerRow;
        // Since i is below the number of cards, row * kCardsPerRow is too, so the subtraction
        // cannot wrap and inRow is at least 1.
        const std::size_t inRow = std::min<std::size_t>(kCardsPerRow, cards.size() - row * kCardsPerRow);
        const float column = static_cast<float>(i % kCardsPerRow) - 0.5f * static_cast<float>(inRow - 1);
        // With six cards the first row stands at x -180, -60, 60 and 180 with y 0; the two left
        // over stand at x -60 and 60 with y -140.
        rect->anchoredPosition = {column * kCardStepX, -static_cast<float>(row) * kCardStepY};
    }
}

void WinPanel::ClearRewardCards()
{
    m_shownRewards.clear();
    Object* parent = m_rewardsParent.Get();
    if (parent == nullptr)
        return;
    Engine& engine = GetEngine();
    // Runs over a copy, so the parent's own list may change while its children are destroyed.
    for (Object* child : std::vector<Object*>(parent->children()))
        engine.Destroy(child);
}

// Returns false on every path, because the panel does the leaving itself. Before the answer, or
// once leaving has begun, a press does nothing.
bool WinPanel::OnBackAction()
{
    if (!m_answered || m_leaving)
        return false;
    m_leaving = true;
    SetButtons(false);
    FXManager* fade = FXManager::Instance();
    if (fade == nullptr)
    {
        LaunchNextLevel();
        return false;
    }
    // Added before FadeIn is called, so the end of the fade cannot come before there is a listener
    // for it.
    FXManager::onFadeInFinishedAction.Add(
        [self = Ref<WinPanel>(this)]
        {
            if (WinPanel* panel = self.Get())
                panel->LaunchNextLevel();
        });
    fade->FadeIn();
    return false;
}

void WinPanel::LaunchNextLevel()
{
    if (MainSceneManager* scene = FightExit::Scene(UIManager.Get()))
        scene->ShowInterstitial();
    // Copied before the level changes, as OnActivated clears the member and the showcase opens
    // only after the move to team set-up.
    const std::string newHero = m_newCharacterUnlocked;
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (UIManager)
        FightExit::ToTeamSetUp(GetEngine(), *UIManager, profile ? profile->currentLevel : 0);
    if (!newHero.empty())
        ShowNewHero(newHero);
    // Comes last, so the picture returns only after team set-up and the showcase have been asked
    // for.
    if (FXManager* fade = FXManager::Instance())
        fade->FadeOut();
}

void WinPanel::ShowNewHero(const std::string& heroId)
{
    // Over team set-up, which the loaded level has just opened: back from the showcase returns
    // there.
    CharacterShowcasePanel* showcase = m_showcase.Get();
    if (showcase == nullptr || !UIManager)
        return;
    UIManager->OpenPanel(*showcase);
    showcase->Init({heroId}, CharacterShowcasePanel::PanelTypeToReturn::Menu, true);
}

void WinPanel::SetButtons(bool interactable)
{
    if (PushButton* back = m_backButton.Get())
        back->SetInteractable(interactable);
    if (PushButton* doubling = m_doubleButton.Get())
        doubling->SetInteractable(interactable);
}

} // namespace ostrel
