/*
 * Passes the fight's results, music and state requests to whichever GameManager is registered at
 * the moment of the call, and reads two flags straight from the saved data. Nothing is cached
 * between calls, so the manager may be replaced while this object lives.
 */
#include "staging/CombatGameFlow.h"

#include "progression/GameDatas.h"
#include "staging/GameManager.h"

namespace ostrel
{

void CombatGameFlow::LevelWon(const EntityList& players, const EntityList& enemies)
{
    if (GameManager* flow = GameManager::Instance())
        flow->LevelWon(players, enemies);
}

void CombatGameFlow::LevelFailed(const EntityList& players, const EntityList& enemies)
{
    if (GameManager* flow = GameManager::Instance())
        flow->LevelFailed(players, enemies);
}

void CombatGameFlow::StopCombatTheme(float fadeSeconds)
{
    if (GameManager* flow = GameManager::Instance())
        flow->StopCombatTheme(fadeSeconds);
}

void CombatGameFlow::SetInGame()
{
    if (GameManager* flow = GameManager::Instance())
        flow->SetGameState(GameManager::GameStatus::InGame);
}

bool CombatGameFlow::gamePaused() const
{
    const GameManager* flow = GameManager::Instance();
    // The null test stands left of &&, so the manager's field is read only when there is one.
    return flow != nullptr && flow->gamePaused;
}

bool CombatGameFlow::inGame() const
{
    const GameManager* flow = GameManager::Instance();
    // As in gamePaused, a null manager ends the expression before its state is read.
    return flow != nullptr && flow->gameState() == GameManager::GameStatus::InGame;
}

bool CombatGameFlow::x2Combat() const
{
    return m_datas.x2Combat();
}

bool CombatGameFlow::freezeTimeSpellFeedback() const
{
    return m_datas.freezeTimeSpellFeedback();
}

} // namespace ostrel
