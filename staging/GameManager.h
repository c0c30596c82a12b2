// The scene's single owner of the game-flow state: the phase the player is in (menus, team
// set-up, fight, fight over) with its camera height and music, the loading of a campaign level
// onto the formation grid, the single end of each fight, the three music handles and the
// spell-focus camera.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/Singleton.h"
#include "progression/rules/LevelSO.h"

#include <cstdint>

namespace ostrel
{

class Grid;

class GameManager : public Singleton<GameManager>
{
public:
    enum class GameStatus : std::int32_t
    {
        None = 0,
        MainMenu = 1,
        PreGame = 2,
        Pause = 3,
        InGame = 4,
        EndGame = 5,
    };

    bool m_useCustomLevel = false;
    LevelSO m_customLevel;

    // Raised once per fight end (won, the combat manager's player list, its enemy list).
    static inline Event<bool, const EntityList&, const EntityList&> OnLevelEnd;
    // Raised after each level load that placed the level on the grid.
    static inline Event<> OnLevelLoaded;

    // Set by the pause popup, cleared by entering InGame or EndGame.
    bool gamePaused = false;
    Ref<Camera> mainCamera;
    Ref<Camera> focusCamera;
    // The object whose height follows the state.
    Ref<Object> m_cameraTransform;
    Ref<AudioSource> campaignThemeSource;
    Ref<AudioSource> combatThemeSource;
    Ref<AudioSource> menuThemeSource;
    Ref<Grid> grid;

    GameStatus gameState() const { return m_gameState; }
    // Setting the current value does nothing; otherwise stores it, then runs the state's actions.
    void SetGameState(GameStatus state);

    // Fills the grid with a level of the account's current world (the index clamped to the
    // world's levels); a finished campaign or a world without levels loads nothing.
    void LoadLevel(std::int32_t levelIndex);
    // Each acts once per fight: nothing while the state is EndGame.
    void LevelWon(const EntityList& players, const EntityList& enemies);
    void LevelFailed(const EntityList& players, const EntityList& enemies);

    void PlayCampaignTheme();
    void PlayMenuTheme();
    void PlayCombatTheme();
    // Fade durations in seconds.
    void StopCampaignTheme(float fadeDuration);
    void StopMenuTheme(float fadeDuration);
    void StopCombatTheme(float fadeDuration);
    void FadeMenuTheme();
    void FadeCampaignTheme();

    // The focus camera films at half the main camera's orthographic size.
    void FocusCamera();

private:
    GameStatus m_gameState = GameStatus::None;
};

} // namespace ostrel
