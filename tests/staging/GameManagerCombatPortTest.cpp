/*
 * Drives the fight's port to the game flow, first with a live GameManager and then with that
 * object destroyed. Calls on the port are checked on the GameManager, while pause and saved
 * settings are changed behind the port and read back through it. Level ends are counted by a
 * handler on the static OnLevelEnd, which outlives a scene, so each test removes its handler
 * before the captured counter goes out of scope.
 */
#include "staging/CombatGameFlow.h"

#include "tests/staging/FlowFixture.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using Status = GameManager::GameStatus;
using testing::FlowScene;

TEST(CombatGameFlowTest, TheFightReachesTheGameFlowAndTheSavedData)
{
    FlowScene scene;
    GameManager& flow = *scene.flow;
    CombatGameFlow port(scene.datas);
    EntityList players;
    EntityList enemies;
    int ends = 0;
    const EventToken token =
        GameManager::OnLevelEnd.Add([&ends](bool, const EntityList&, const EntityList&) { ++ends; });

    port.SetInGame();
    EXPECT_EQ(flow.gameState(), Status::InGame);
    EXPECT_TRUE(port.inGame());
    flow.gamePaused = true;
    EXPECT_TRUE(port.gamePaused());
    flow.PlayCombatTheme();
    port.StopCombatTheme(0.25f);
    EXPECT_FALSE(flow.combatThemeSource);

    port.LevelWon(players, enemies);
    // The failure arrives when the win has already ended the game, so it is dropped and the count
    // stays at 1; SetInGame lets the next end through.
    port.LevelFailed(players, enemies);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(flow.gameState(), Status::EndGame);
    EXPECT_FALSE(port.inGame());
    port.SetInGame();
    port.LevelFailed(players, enemies);
    EXPECT_EQ(ends, 2);

    EXPECT_FALSE(port.x2Combat());
    scene.datas.SetX2Combat(true);
    EXPECT_TRUE(port.x2Combat());
    EXPECT_TRUE(port.freezeTimeSpellFeedback());
    // Written straight to the preferences, past GameDatas, so the port's answer must follow the
    // stored value and not one kept from the call above.
    scene.preferences.SetInt(GameDatas::kFreezeTimeSpellFeedbackKey, 0);
    EXPECT_FALSE(port.freezeTimeSpellFeedback());
    GameManager::OnLevelEnd.Remove(token);
}

TEST(CombatGameFlowTest, WithoutAGameManagerTheFightEndsQuietly)
{
    FlowScene scene;
    scene.engine.Destroy(&scene.flow->GetObject());
    CombatGameFlow port(scene.datas);
    EntityList players;
    EntityList enemies;
    int ends = 0;
    const EventToken token =
        GameManager::OnLevelEnd.Add([&ends](bool, const EntityList&, const EntityList&) { ++ends; });

    port.SetInGame();
    port.StopCombatTheme(0.25f);
    port.LevelWon(players, enemies);
    port.LevelFailed(players, enemies);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(port.inGame());
    EXPECT_FALSE(port.gamePaused());
    EXPECT_TRUE(scene.recorder.calls.empty());
    GameManager::OnLevelEnd.Remove(token);
}

} // namespace
} // namespace ostrel
