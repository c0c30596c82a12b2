/*
 * Runs the game flow as a state machine. A change goes through SetGameState, which stores the new
 * state and then lets EnterState act on music, camera height, the pause flag and the fighters. A
 * fight ends through a win or a loss call, which moves to EndGame before anything is reported, so
 * a second end is turned away. The three music handles share one start, one stop and one
 * cross-fade routine; a stop gives the source up, while a cross-fade keeps both sources.
 */
#include "staging/GameManager.h"

#include "combat/CombatManager.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "framework/PlaySoundOptions.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AnalyticsManager.h"

namespace ostrel
{

namespace
{

constexpr float kThemeStopFade = 0.25f;
constexpr float kCrossFadeDuration = 0.5f;
constexpr float kMenuCameraHeight = 0.0f;
// Applies to PreGame alone; InGame goes back to the menu height.
constexpr float kTeamSetUpCameraHeight = -4.0f;
// currentLevel of a world's last level, the boss fight.
constexpr int kBossLevel = 4;

} // namespace

void GameManager::SetGameState(GameStatus state)
{
    if (state == m_gameState)
        return;
    // Stored before the actions run, so code they reach reads the new state and a nested request
    // for the same state returns at once.
    m_gameState = state;
    EnterState(state);
}

void GameManager::EnterState(GameStatus state)
{
    switch (state)
    {
    case GameStatus::MainMenu:
        if (CombatManager* combat = CombatManager::Instance())
            combat->ClearAllEntity();
        StopCombatTheme(kThemeStopFade);
        PlayCampaignTheme();
        SetCameraHeight(kMenuCameraHeight);
        break;
    case GameStatus::PreGame:
        StopCombatTheme(kThemeStopFade);
        // Coming from MainMenu with the campaign theme still playing, PlayTheme leaves it running
        // instead of restarting it.
        PlayCampaignTheme();
        SetCameraHeight(kTeamSetUpCameraHeight);
        break;
    case GameStatus::InGame:
        gamePaused = false;
        SetCameraHeight(kMenuCameraHeight);
        break;
    case GameStatus::EndGame:
        StopCombatTheme(kThemeStopFade);
        gamePaused = false;
        break;
    case GameStatus::None:
    // Entering Pause leaves gamePaused, music and camera alone. Going back from Pause to InGame is
    // a real change, so the InGame actions run again.
    case GameStatus::Pause:
        break;
    }
}

void GameManager::SetCameraHeight(float y)
{
    if (Object* camera = m_cameraTransform.Get())
    {
        // The whole position is read and written back so that x and z stay as they were.
        Vec3 position = camera->transform().GetPosition();
        position.y = y;
        camera->transform().SetPosition(position);
    }
}

void GameManager::LevelWon(const EntityList& players, const EntityList& enemies)
{
    if (m_gameState == GameStatus::EndGame)
        return;
    // Must come before the event: a listener that reports the end again then finds EndGame and is
    // ignored.
    SetGameState(GameStatus::EndGame);
    // Sends "LevelComplete" with the world and level, then the attribution's level reached.
    AnalyticsManager::LevelComplete();
    OnLevelEnd.Invoke(true, players, enemies);
    Platform::haptics().Play(AHaptics::Pattern::Success);
    SoundManager::Instance()->PlaySound(SoundKeys::VictoryJingle);
}

void GameManager::LevelFailed(const EntityList& players, const EntityList& enemies)
{
    if (m_gameState == GameStatus::EndGame)
        return;
    SetGameState(GameStatus::EndGame);
    AnalyticsManager::LevelFailed();
    Platform::haptics().Play(AHaptics::Pattern::Failure);
    SoundManager::Instance()->PlaySound(SoundKeys::DefeatJingle);
    // Here the listeners run after the haptics and the jingle; on a win they run before both.
    OnLevelEnd.Invoke(false, players, enemies);
}

void GameManager::PlayCampaignTheme()
{
    PlayTheme(campaignThemeSource, SoundKeys::CampaignTheme);
}

void GameManager::PlayMenuTheme()
{
    PlayTheme(menuThemeSource, SoundKeys::MenuTheme);
}

void GameManager::PlayCombatTheme()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // currentLevel counts from zero, so 4 is the fifth level. Without an account mirror the
    // ordinary combat theme plays.
    const bool boss = profile != nullptr && profile->currentLevel == kBossLevel;
    PlayTheme(combatThemeSource, boss ? SoundKeys::BossTheme : SoundKeys::CombatTheme);
}

void GameManager::StopCampaignTheme(float fadeDuration)
{
    StopTheme(campaignThemeSource, fadeDuration);
}

void GameManager::StopMenuTheme(float fadeDuration)
{
    StopTheme(menuThemeSource, fadeDuration);
}

void GameManager::StopCombatTheme(float fadeDuration)
{
    StopTheme(combatThemeSource, fadeDuration);
}

void GameManager::FadeMenuTheme()
{
    const AudioSource* menu = menuThemeSource.Get();
    // An empty menu handle or an audible menu theme leaves the campaign theme unfaded as well.
    if (menu != nullptr && menu->volume() <= 0.0f)
        CrossFade(campaignThemeSource, menuThemeSource, SoundKeys::MenuTheme);
}

void GameManager::FadeCampaignTheme()
{
    CrossFade(menuThemeSource, campaignThemeSource, SoundKeys::CampaignTheme);
}

void GameManager::PlayTheme(Ref<AudioSource>& handle, const SoundInfo& theme)
{
    SoundManager& sounds = *SoundManager::Instance();
    if (AudioSource* source = handle.Get())
    {
        if (source->isPlaying())
            return;
        // A stopped or paused music source stays taken from the pool until it is freed.
        sounds.FreeSound(*source);
    }
    handle = sounds.PlaySound(theme, PlaySoundOptions::FadeIn());
}

void GameManager::StopTheme(Ref<AudioSource>& handle, float fadeDuration)
{
    AudioSource* source = handle.Get();
    // A paused source keeps its handle here; the next PlayTheme on that handle frees it.
    if (source == nullptr || !source->isPlaying())
        return;
    SoundManager::Instance()->FadeOutAudioSource(*source, fadeDuration, SoundManager::SoundControlMode::Free,
                                                 Ease::InOutSine);
    // The handle is emptied while the fade still runs, so a PlayTheme during the fade starts a new
    // source instead of finding the fading one still playing.
    handle = {};
}

void GameManager::CrossFade(Ref<AudioSource>& from, Ref<AudioSource>& to, const SoundInfo& toTheme)
{
    // Both handles stay filled so the themes can be faded back later. A side without a source is
    // skipped, and no source is started here.
    SoundManager& sounds = *SoundManager::Instance();
    if (AudioSource* fading = from.Get())
        sounds.FadeOutAudioSource(*fading, kCrossFadeDuration, SoundManager::SoundControlMode::None,
                                  Ease::InOutSine);
    if (AudioSource* rising = to.Get())
        sounds.FadeAudioSource(*rising, kCrossFadeDuration, 0.0f, toTheme.volume.max, Ease::InOutSine);
}

void GameManager::FocusCamera()
{
    const Camera* main = mainCamera.Get();
    Camera* focus = focusCamera.Get();
    // A main size of 5 gives a focus size of 2.5, which shows things twice as large.
    if (main != nullptr && focus != nullptr)
        focus->SetOrthographicSize(main->orthographicSize() * 0.5f);
}

void GameManager::OnFrame()
{
    // A developer shortcut on a keyboard: the tutorial runs again at the next start.
    if (m_datas != nullptr && Input::Exists() && Input::Current().GetKeyDown(KeyCode::T))
        m_datas->SetHaveCompleteTutorial(false);
}

} // namespace ostrel
