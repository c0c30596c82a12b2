/*
 * Ties the fight's pause to the popup's life: OnActivated stops time and OnDeactivated lifts the
 * pause. The buttons only close the popup, and m_leavingFight tells OnDeactivated whether to
 * resume the fight or leave time to the FightExit step that follows.
 */
#include "screens/campaign/PausePopup.h"

#include "engine/core/Engine.h"
#include "framework/AUIManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/FightExit.h"
#include "screens/campaign/GamePanel.h"
#include "staging/GameManager.h"

namespace ostrel
{

void PausePopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (PushButton* resume = m_resumeButton.Get())
        resume->onClick.Add(*this, [this] { OnResume(); });
    if (PushButton* retry = m_retryButton.Get())
        retry->onClick.Add(*this, [this] { OnRetry(); });
    if (PushButton* menu = m_menuButton.Get())
        menu->onClick.Add(*this, [this] { OnMenu(); });
}

void PausePopup::OnActivated()
{
    AClosablePopup::OnActivated();
    // Cleared at each opening, or a former retry or menu choice would keep this pause from
    // resuming the fight.
    m_leavingFight = false;
    if (GameManager* game = GameManager::Instance())
        game->gamePaused = true;
    GetEngine().time().timeScale = 0.0f;
}

void PausePopup::OnDeactivated()
{
    if (GameManager* game = GameManager::Instance())
        game->gamePaused = false;
    if (!m_leavingFight)
    {
        if (GamePanel* panel = m_gamePanel.Get())
            panel->Resume();
        else
            GetEngine().time().timeScale = 1.0f;
    }
    AClosablePopup::OnDeactivated();
}

void PausePopup::OnResume()
{
    Close();
}

void PausePopup::OnRetry()
{
    // Must be set before Close, since OnDeactivated reads it.
    m_leavingFight = true;
    Close();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // Without a profile the level falls back to 0.
    if (UIManager)
        FightExit::ToTeamSetUp(GetEngine(), *UIManager, profile ? profile->currentLevel : 0);
}

void PausePopup::OnMenu()
{
    m_leavingFight = true;
    Close();
    if (UIManager)
        FightExit::ToHub(GetEngine(), *UIManager);
}

} // namespace ostrel
