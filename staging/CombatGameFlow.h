// The combat manager's way to the game flow: its results, music, pause and double speed go to
// the scene's GameManager and the saved data.
#pragma once

#include "combat/CombatPorts.h"

namespace ostrel
{

class GameDatas;

class CombatGameFlow final : public ACombatGameFlow
{
public:
    // `datas` is not owned and must outlive the adapter. Each call reaches the GameManager
    // registered at that moment; without one, results and music do nothing and the flow reads
    // as not paused and not in a fight.
    explicit CombatGameFlow(const GameDatas& datas) : m_datas(datas) {}

    void LevelWon(const EntityList& players, const EntityList& enemies) override;
    void LevelFailed(const EntityList& players, const EntityList& enemies) override;
    void StopCombatTheme(float fadeSeconds) override;
    void SetInGame() override;
    bool gamePaused() const override;
    bool inGame() const override;
    bool x2Combat() const override;
    bool freezeTimeSpellFeedback() const override;

private:
    const GameDatas& m_datas;
};

} // namespace ostrel
