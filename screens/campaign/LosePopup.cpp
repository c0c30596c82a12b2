/*
 * Runs the panel shown after a lost fight. Creation wires the buttons; each activation fades the
 * panel in, chooses between the revive and shop buttons and fills the portraits. The statistics
 * popup is filled by Init instead, and since OnDeactivated resets it, Init has to run again for
 * each showing. A revive passes through OnRevive, the rewarded video and then the private Revive,
 * with FightResumable checked before and after the video.
 */
#include "screens/campaign/LosePopup.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTweens.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/FightExit.h"
#include "screens/campaign/GamePanel.h"
#include "screens/campaign/ResultPortraits.h"

namespace ostrel
{

bool LosePopup::FightResumable()
{
    // The player's side must still have entities, because the revive acts on the fight the combat
    // manager holds.
    CombatManager* combat = CombatManager::Instance();
    return combat != nullptr && combat->GetCombatState() == ACombatManager::CombatState::End &&
           combat->playerWon == false && !combat->GetEntities(true).empty();
}

void LosePopup::OnCreated()
{
    AUIPanel::OnCreated();
    // Without an application manager the seed is 0, so the draws then follow the same sequence for
    // each popup created.
    m_random.Seed(ApplicationManager::isInitialized() ? ApplicationManager::utcTime() : 0);
    if (PushButton* retry = m_retryButton.Get())
        retry->onClick.Add(*this, [this] { OnRetry(); });
    if (PushButton* revive = m_reviveButton.Get())
        revive->onClick.Add(*this, [this] { OnRevive(); });
    if (PushButton* shop = m_shopButton.Get())
        shop->onClick.Add(*this, [this] { OnShop(); });
    if (PushButton* stats = m_statsButton.Get())
        stats->onClick.Add(*this,
                           [this]
                           {
                               if (UIManager && m_statsPopup)
                                   UIManager->OpenPopup(*m_statsPopup);
                           });
}

void LosePopup::OnActivated()
{
    AUIPanel::OnActivated();
    if (CanvasGroup* group = m_canvasGroup.Get())
    {
        // The alpha is zeroed first so that a second showing also fades from transparent; the
        // tween is kept for OnDeactivated to kill.
        group->SetAlpha(0.0f);
        m_fade = UiTweens::Fade(*group, 1.0f, kFadeInDuration);
    }
    const CatalogManager* catalog = CatalogManager::Instance();
    // The draw is made only for a resumable fight. With a probability of 30, draws 0 to 29 offer
    // the revive and 30 to 99 the shop; without a catalog the probability is 0, so the shop is
    // shown.
    const bool revive = FightResumable() &&
                        OffersRevive(m_random.Range(0, 100), catalog ? catalog->reviveButtonProbability : 0);
    if (PushButton* button = m_reviveButton.Get())
        button->GetObject().SetActive(revive);
    if (PushButton* button = m_shopButton.Get())
        button->GetObject().SetActive(!revive);
    CombatManager* combat = CombatManager::Instance();
    ResultPortraits::Show(m_portraits, combat ? combat->GetEntities(true) : EntityList{}, m_assets);
}

void LosePopup::OnDeactivated()
{
    m_fade.Kill();
    if (CombatStatsPopup* stats = m_statsPopup.Get())
        stats->ResetPopup();
    AUIPanel::OnDeactivated();
}

void LosePopup::Init()
{
    CombatManager* combat = CombatManager::Instance();
    CombatStatsPopup* stats = m_statsPopup.Get();
    if (combat == nullptr || stats == nullptr)
        return;
    // Cleared before filling, so that rows of an earlier fight are not mixed with this one's.
    stats->ResetPopup();
    stats->InitPanel(combat->GetEntities(true), combat->GetEntities(false));
}

void LosePopup::OnRetry()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (UIManager)
        FightExit::ToTeamSetUp(GetEngine(), *UIManager, profile ? profile->currentLevel : 0);
}

void LosePopup::OnRevive()
{
    // Checked before the video starts, so the player does not watch one for a fight that can't be
    // resumed.
    MainSceneManager* scene = FightExit::Scene(UIManager.Get());
    if (scene == nullptr || !FightResumable())
        return;
    // The video ends later, when the popup may be gone: the callback holds a Ref and tests it
    // instead of capturing `this`. Events other than Rewarded leave the popup as it is.
    Ref<LosePopup> self(this);
    scene->ShowRewardedVideo(
        [self](MainSceneManager::AdEvent event)
        {
            if (LosePopup* panel = self.Get(); panel && event == MainSceneManager::AdEvent::Rewarded)
                panel->Revive();
        },
        kRevivePlacement);
}

void LosePopup::Revive()
{
    // Everything is looked up again, since the fight may have changed while the video played.
    CombatManager* combat = CombatManager::Instance();
    if (!UIManager || combat == nullptr || !FightResumable())
        return;
    // Back would only hide the busy indicator the video's reward keeps up: the fight panel is
    // shown again directly.
    UIManager->ReOpenPreviousPanel();
    // The fight panel is set up again before combat resumes; if another panel came back, this step
    // is skipped.
    if (auto* fight = dynamic_cast<GamePanel*>(UIManager->currentPanel()))
        fight->Init();
    combat->Revive();
}

void LosePopup::OnShop()
{
    static NullShopPanel none;
    (m_shopPanel ? *m_shopPanel : none).Open();
}

bool LosePopup::OnBackAction()
{
    if (MainSceneManager* scene = FightExit::Scene(UIManager.Get()))
        scene->ShowInterstitial();
    if (UIManager)
        FightExit::ToHub(GetEngine(), *UIManager);
    return false;
}

} // namespace ostrel
