// The ways out of a fight the fight's screens share: back to team set-up on a level of the
// current world, or back to the campaign hub.
#pragma once

namespace ostrel
{

class AUIManager;
class Engine;
class MainSceneManager;

struct FightExit
{
    // Normal time, no spell focus, the fight's entities cleared.
    static void LeaveFight(Engine& engine);
    // Leaves the fight and loads level `levelIndex` of the current world; the hub opens team
    // set-up once the level is on the grid. With every world finished (or no catalog) the hub
    // opens instead.
    static void ToTeamSetUp(Engine& engine, AUIManager& ui, int levelIndex);
    // Leaves the fight, ends the combat and opens the hub.
    static void ToHub(Engine& engine, AUIManager& ui);
    // The main scene's manager, which shows the ads; none outside the main scene.
    static MainSceneManager* Scene(const AUIManager* ui);
};

} // namespace ostrel
