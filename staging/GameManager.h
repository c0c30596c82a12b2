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
#include "staging/Grid.h"

#include <cstdint>

namespace ostrel
{

class GameAssets;
class GameDatas;
class GridSpot;
class SoundInfo;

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

    // For trying out one level: LoadLevel then loads m_customLevel, whatever the account's world.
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
    // The formation grid LoadLevel fills.
    Ref<Grid> grid;
    // The asset registry whose hero and monster preview templates the level loading creates, and
    // the saved data whose tutorial flag the T key clears. Not owned; each must outlive the
    // manager. Null: no enemy preview is created (logged), the T key does nothing.
    const GameAssets* m_assets = nullptr;
    GameDatas* m_datas = nullptr;

    GameStatus gameState() const { return m_gameState; }
    // Setting the current value does nothing; otherwise stores it, then runs the state's actions.
    void SetGameState(GameStatus state);

    // Fills the grid with a level of the account's current world (the index clamped to the
    // world's levels, a negative one to the first); a finished campaign, a world without levels,
    // or a missing grid, catalog or account mirror loads nothing, with a log line and no
    // OnLevelLoaded. A list shorter than the grid counts the missing entries as no bonus and no
    // enemy.
    void LoadLevel(std::int32_t levelIndex);
    // Each acts once per fight: nothing while the state is EndGame.
    void LevelWon(const EntityList& players, const EntityList& enemies);
    void LevelFailed(const EntityList& players, const EntityList& enemies);

    // Each plays its theme fading in, unless its handle's source is playing; a handle whose
    // source stopped or paused gives that source back to the sound service first. The combat
    // handle plays the boss theme for a world's fifth level.
    void PlayCampaignTheme();
    void PlayMenuTheme();
    void PlayCombatTheme();
    // Fade durations in seconds (game time); the source is freed at the end of the fade. Nothing
    // when the handle's source is not playing.
    void StopCampaignTheme(float fadeDuration);
    void StopMenuTheme(float fadeDuration);
    void StopCombatTheme(float fadeDuration);
    // Cross-fades over half a second from the other theme (its source kept) to this one; the
    // menu's only when its source is silent.
    void FadeMenuTheme();
    void FadeCampaignTheme();

    // The focus camera films at half the main camera's orthographic size.
    void FocusCamera();

protected:
    void OnFrame() override;

private:
    void EnterState(GameStatus state);
    void SetCameraHeight(float y);
    // The level record to load, or null (logged) when there is none.
    const LevelSO* FindLevel(std::int32_t levelIndex) const;
    void PlaceLevel(const LevelSO& level);
    void PlaceEnemy(GridSpot& spot, HeroEnum::Heroes id, std::int32_t level);
    void PlayTheme(Ref<AudioSource>& handle, const SoundInfo& theme);
    void StopTheme(Ref<AudioSource>& handle, float fadeDuration);
    void CrossFade(Ref<AudioSource>& from, Ref<AudioSource>& to, const SoundInfo& toTheme);

    GameStatus m_gameState = GameStatus::None;
};

} // namespace ostrel
