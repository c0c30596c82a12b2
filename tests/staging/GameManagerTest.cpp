/*
 * Checks the GameManager apart from level loading: its state changes, the three music themes, the
 * end of a fight, the focus camera and a key press. The tables of states, fades and fight endings
 * build a new FlowScene for each row, so no music or state leaks into the next. Themes are watched
 * through the flow's handles. Stopping a playing theme empties its handle at once while the source
 * goes on fading, so a test that follows the fade keeps its own reference to the source.
 */
#include "staging/GameManager.h"

#include "tests/staging/FlowFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using Status = GameManager::GameStatus;
using testing::FlowScene;

const char* StatusName(Status status)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a state added later. The "?" below covers values outside the enum.
    switch (status)
    {
    case Status::None:
        return "None";
    case Status::MainMenu:
        return "MainMenu";
    case Status::PreGame:
        return "PreGame";
    case Status::Pause:
        return "Pause";
    case Status::InGame:
        return "InGame";
    case Status::EndGame:
        return "EndGame";
    }
    return "?";
}

std::string ClipOf(const Ref<AudioSource>& handle)
{
    // An empty handle and a source without a clip both give an empty string, so a comparison with
    // a clip name fails instead of dereferencing null.
    return handle && handle->clip ? handle->clip->name() : "";
}

// One change of state, entered from `from` while the camera stands at y = 7, the combat music
// plays, the fight holds an entity and the pause flag is set.
struct Transition
{
    Status from;
    Status to;
    std::optional<float> cameraY; // none: the camera stays at 7
    bool campaignPlays;           // the campaign theme plays afterwards (the same source if it did)
    bool combatStopped;           // the combat theme's handle is emptied and its source fades out
    bool fightCleared;
    // The flag is raised before the change, so true can mean that the state sets it or merely
    // leaves it, while false shows that the state cleared it.
    bool paused;
};

TEST(GameManagerStateTest, EachStateRunsItsActionsOnceAndARepeatRunsNothing)
{
    // The last four rows enter the state that is already current. None to MainMenu moves the
    // camera to 0 and clears the fight, but MainMenu to MainMenu must leave the camera at 7 and
    // the entity alive.
    const std::vector<Transition> transitions{
        {Status::None, Status::MainMenu, 0.0f, true, true, true, true},
        {Status::MainMenu, Status::PreGame, -4.0f, true, true, false, true},
        {Status::PreGame, Status::InGame, 0.0f, true, false, false, false},
        {Status::InGame, Status::EndGame, std::nullopt, false, true, false, false},
        {Status::EndGame, Status::InGame, 0.0f, false, false, false, false},
        {Status::InGame, Status::Pause, std::nullopt, false, false, false, true},
        {Status::PreGame, Status::Pause, std::nullopt, true, false, false, true},
        {Status::MainMenu, Status::MainMenu, std::nullopt, true, false, false, true},
        {Status::PreGame, Status::PreGame, std::nullopt, true, false, false, true},
        {Status::InGame, Status::InGame, std::nullopt, false, false, false, true},
        {Status::EndGame, Status::EndGame, std::nullopt, false, false, false, true},
    };
    for (const Transition& row : transitions)
    {
        SCOPED_TRACE(std::string(StatusName(row.from)) + " -> " + StatusName(row.to));
        FlowScene scene;
        GameManager& flow = *scene.flow;
        // Entering the first state runs that state's own actions. The camera, the combat music,
        // the entity and the pause flag are therefore set up afterwards, or this call could undo
        // them.
        flow.SetGameState(row.from);
        scene.Run(0.5);
        scene.flow->m_cameraTransform->transform().SetPosition({1.5f, 7.0f, -10.0f});
        flow.PlayCombatTheme();
        // The state change may empty the flow's handle, so the source is remembered separately to
        // be checked after it.
        const AudioSource* combatSource = flow.combatThemeSource.Get();
        ASSERT_NE(combatSource, nullptr);
        const AudioSource* campaignBefore = flow.campaignThemeSource.Get();
        const Ref<Object> entity = scene.AddFightEntity();
        flow.gamePaused = true;

        flow.SetGameState(row.to);

        EXPECT_EQ(flow.gameState(), row.to);
        EXPECT_FLOAT_EQ(scene.cameraY(), row.cameraY.value_or(7.0f));
        const Vec3 camera = flow.m_cameraTransform->transform().GetPosition();
        // x and z were given values of their own, so a state that overwrites the whole position
        // instead of only y is caught here.
        EXPECT_FLOAT_EQ(camera.x, 1.5f);
        EXPECT_FLOAT_EQ(camera.z, -10.0f);
        EXPECT_EQ(flow.campaignThemeSource && flow.campaignThemeSource->isPlaying(), row.campaignPlays);
        if (row.campaignPlays)
        {
            EXPECT_EQ(ClipOf(flow.campaignThemeSource), "Campaign Theme");
            // A null pointer from before means that the new state started the theme. Otherwise the
            // same source has to carry on.
            EXPECT_TRUE(campaignBefore == nullptr || flow.campaignThemeSource.Get() == campaignBefore);
        }
        EXPECT_EQ(!flow.combatThemeSource, row.combatStopped);
        // No frame has run since the change, so a stopped theme still plays at this point. The
        // emptied handle is what shows the stop.
        EXPECT_TRUE(combatSource->isPlaying()) << "a stopped theme fades out";
        EXPECT_EQ(!entity, row.fightCleared);
        EXPECT_EQ(flow.gamePaused, row.paused);
    }
}

TEST(GameManagerStateTest, WithoutACombatManagerTheMainMenuStillSwitchesTheMusic)
{
    FlowScene scene;
    // Clearing the fight needs the combat manager. With that gone, the rest of the main menu's
    // actions must still run.
    scene.engine.Destroy(&scene.combat->GetObject());
    scene.flow->SetGameState(Status::MainMenu);
    EXPECT_TRUE(scene.flow->campaignThemeSource);
}

TEST(GameManagerMusicTest, AStoppedThemeFadesOutOverItsDurationAndGoesBackToThePool)
{
    for (const float fade : {0.0f, 0.25f, 1.0f})
    {
        SCOPED_TRACE(fade);
        FlowScene scene;
        GameManager& flow = *scene.flow;
        flow.PlayMenuTheme();
        scene.Run(1.0);
        const Ref<AudioSource> source = flow.menuThemeSource;
        ASSERT_TRUE(source && source->isPlaying());
        const float volume = source->volume();

        flow.StopMenuTheme(fade);
        EXPECT_FALSE(flow.menuThemeSource);
        // The source is looked at 0.1 s before the fade ends and again 0.1 s after: for 0.25 that
        // is at 0.15 and 0.35. A fade of 0 has no time before its end, so it skips the checks in
        // between.
        scene.Run(fade - 0.1);
        if (fade > 0.1f)
        {
            EXPECT_TRUE(source->isPlaying());
            EXPECT_LT(source->volume(), volume);
        }
        scene.Run(0.2);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(source->GetObject().activeSelf()) << "freed, not only stopped";
    }
}

TEST(GameManagerMusicTest, PlayingAThemeThatPlaysKeepsItRunning)
{
    FlowScene scene;
    GameManager& flow = *scene.flow;
    flow.PlayCampaignTheme();
    scene.Run(1.5);
    const AudioSource* source = flow.campaignThemeSource.Get();
    const double time = source->time();
    // Enough playing time must have passed for a restart to show up as a clear jump back.
    ASSERT_GT(time, 1.0);

    flow.PlayCampaignTheme();
    flow.PlayMenuTheme();
    flow.PlayMenuTheme();

    EXPECT_EQ(flow.campaignThemeSource.Get(), source);
    // No frame runs between the two readings, so they must match exactly. A restart would have set
    // the time back.
    EXPECT_DOUBLE_EQ(source->time(), time);
    EXPECT_EQ(ClipOf(flow.menuThemeSource), "Menu Theme");
    // Four play calls in all, yet one sound for each of the two themes.
    EXPECT_EQ(scene.sounds->sounds().size(), 2u);
}

TEST(GameManagerMusicTest, StoppingAnEmptyOrStoppedHandleDoesNothing)
{
    FlowScene scene;
    GameManager& flow = *scene.flow;
    flow.StopCampaignTheme(0.25f);
    flow.StopCombatTheme(0.25f);
    EXPECT_FALSE(flow.campaignThemeSource);

    flow.PlayCombatTheme();
    scene.Run(1.5);
    const Ref<AudioSource> source = flow.combatThemeSource;
    const float volume = source->volume();
    // The source is stopped behind the flow's back, which leaves a filled handle whose source no
    // longer plays. StopCombatTheme must then do nothing at all: the handle keeps the source,
    // where stopping a playing theme would empty it, and the volume stays as it was.
    source->Stop();
    flow.StopCombatTheme(0.25f);
    scene.Run(0.5);
    EXPECT_EQ(flow.combatThemeSource.Get(), source.Get());
    EXPECT_FLOAT_EQ(source->volume(), volume) << "no fade ran";
}

// A theme whose source was stopped or paused from outside still holds its pooled source; playing
// the theme again gives it back first, so the small pool never runs dry.
TEST(GameManagerMusicTest, ReplayingAStoppedOrPausedThemeFreesItsOldSource)
{
    for (const bool pause : {false, true})
    {
        SCOPED_TRACE(pause ? "paused" : "stopped");
        FlowScene scene;
        GameManager& flow = *scene.flow;
        // Twice the pool's size: if each play left its old source taken, the pool would be used up
        // halfway and the handle check below would fail.
        for (int play = 0; play < 2 * FlowScene::kPoolSize; ++play)
        {
            flow.PlayCampaignTheme();
            ASSERT_TRUE(flow.campaignThemeSource) << "play " << play;
            ASSERT_TRUE(flow.campaignThemeSource->isPlaying());
            if (pause)
                flow.campaignThemeSource->Pause();
            else
                flow.campaignThemeSource->Stop();
            scene.Run(0.1);
        }
        // An active object marks a taken source. One remains after all the rounds, because the
        // source of the last play is given back only by another play.
        std::size_t taken = 0;
        for (std::size_t i = 0; i < scene.sounds->pool().size(); ++i)
            taken += scene.sounds->pool().At(i)->GetObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(taken, 1u);
    }
}

TEST(GameManagerMusicTest, TheFifthLevelOfEveryWorldPlaysTheBossTheme)
{
    FlowScene scene;
    GameManager& flow = *scene.flow;
    for (int world = 0; world < 3; ++world)
        for (int level = 0; level < 5; ++level)
        {
            SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(level));
            scene.profile->currentWorld = world;
            scene.profile->currentLevel = level;
            flow.PlayCombatTheme();
            // The clip depends on the level's place within its world, index 4, and not on the
            // world.
            EXPECT_EQ(ClipOf(flow.combatThemeSource), level == 4 ? "Boss Theme" : "Combat Theme");
            // Stopping empties the handle, so the next round has to choose a clip again instead of
            // finding a theme that already plays.
            flow.StopCombatTheme(0.0f);
            scene.Run(0.1);
        }
}

TEST(GameManagerMusicTest, CrossFadesKeepTheFadedThemeAllocated)
{
    FlowScene scene;
    GameManager& flow = *scene.flow;
    flow.PlayCampaignTheme();
    flow.PlayMenuTheme();
    scene.Run(1.5);
    const Ref<AudioSource> campaign = flow.campaignThemeSource;
    const Ref<AudioSource> menu = flow.menuThemeSource;
    const float menuVolume = menu->volume();

    flow.FadeMenuTheme();
    scene.Run(1.0);
    EXPECT_GT(campaign->volume(), 0.0f) << "the menu theme is not silent, so nothing fades";

    // The menu theme is still audible, so the first call is again without effect. The second call
    // takes the menu down to 0 within the next 0.6 s.
    flow.FadeMenuTheme();
    flow.FadeCampaignTheme();
    scene.Run(0.1);
    EXPECT_LT(menu->volume(), menuVolume);
    scene.Run(0.5);
    EXPECT_FLOAT_EQ(menu->volume(), 0.0f);
    EXPECT_TRUE(menu->GetObject().activeSelf()) << "a cross-faded theme keeps its source";
    EXPECT_FLOAT_EQ(campaign->volume(), SoundKeys::CampaignTheme.volume.max);

    // The same call that did nothing above now works, because the menu theme has become silent. It
    // returns to full volume while the campaign theme fades to 0 and keeps its handle.
    flow.FadeMenuTheme();
    scene.Run(0.6);
    EXPECT_FLOAT_EQ(campaign->volume(), 0.0f);
    EXPECT_FLOAT_EQ(menu->volume(), SoundKeys::MenuTheme.volume.max);
    EXPECT_EQ(flow.campaignThemeSource.Get(), campaign.Get());
}

// The calls are compared as one list, so an extra, missing or reordered entry fails the case. The
// endings differ in order: a win raises its event before the haptic and the jingle, a loss after
// them. Only a win reports to the attribution service.
struct EndCase
{
    bool won;
    std::vector<std::string> calls;
};

TEST(GameManagerEndTest, AFightEndsOnceWithItsAnalyticsHapticJingleAndEventInOrder)
{
    const std::vector<EndCase> cases{
        {true,
         {"analytics LevelComplete World=1 Level=3", "attribution level_achieved level=8", "OnLevelEnd won",
          "haptic success", "jingle Victory Jingle"}},
        {false,
         {"analytics LevelFailed World=1 Level=3", "haptic failure", "jingle Defeat Jingle",
          "OnLevelEnd lost"}},
    };
    for (const EndCase& end : cases)
    {
        SCOPED_TRACE(end.won ? "won" : "lost");
        FlowScene scene;
        GameManager& flow = *scene.flow;
        scene.profile->currentWorld = 1;
        scene.profile->currentLevel = 3;
        flow.SetGameState(Status::InGame);
        flow.PlayCombatTheme();
        EntityList players;
        EntityList enemies;
        // The event is static and the handler captures locals of this loop pass by reference, so
        // the token has to be removed before the pass ends.
        const EventToken token = GameManager::OnLevelEnd.Add(
            [&](bool won, const EntityList& heard, const EntityList& heardEnemies)
            {
                // Addresses are compared, so the caller's own lists must reach the listeners, not
                // copies of them.
                EXPECT_EQ(&heard, &players);
                EXPECT_EQ(&heardEnemies, &enemies);
                // Listeners may ask for the state, so it has to be EndGame before the event is
                // raised.
                EXPECT_EQ(flow.gameState(), Status::EndGame);
                scene.recorder.Note(won ? "OnLevelEnd won" : "OnLevelEnd lost");
            });

        // Each pass tries both endings, and the second pass does so 1.5 s after the first. The
        // recorded calls must remain those of the very first ending.
        for (int call = 0; call < 2; ++call)
        {
            end.won ? flow.LevelWon(players, enemies) : flow.LevelFailed(players, enemies);
            flow.LevelWon(players, enemies);
            flow.LevelFailed(players, enemies);
            scene.recorder.Flush();
            EXPECT_EQ(scene.recorder.calls, end.calls) << "call " << call;
            EXPECT_FALSE(flow.combatThemeSource) << "the combat music stops";
            scene.Run(1.5);
        }

        // Returning to InGame allows a new ending. The fight is lost this time in both cases, so
        // after a win this also shows that the first result does not stick.
        flow.SetGameState(Status::InGame);
        scene.recorder.calls.clear();
        flow.LevelFailed(players, enemies);
        EXPECT_EQ(scene.recorder.calls.back(), "OnLevelEnd lost") << "a revived fight can end again";
        GameManager::OnLevelEnd.Remove(token);
    }
}

TEST(GameManagerCameraTest, TheFocusCameraFilmsAtHalfTheMainCamerasSize)
{
    FlowScene scene;
    // The size is set just before the call, so the focus camera has to read it at that moment: 6.4
    // / 2 = 3.2.
    scene.mainCamera->SetOrthographicSize(6.4f);
    scene.flow->FocusCamera();
    EXPECT_FLOAT_EQ(scene.focusCamera->orthographicSize(), 3.2f);
}

TEST(GameManagerKeyTest, TheTKeyClearsTheSavedTutorialFlag)
{
    FlowScene scene;
    scene.datas.SetHaveCompleteTutorial(true);
    // P serves as the control: another key must leave the flag set.
    scene.input.InjectKeyDown(KeyCode::P);
    scene.engine.Step();
    EXPECT_TRUE(scene.datas.haveCompleteTutorial());

    scene.input.InjectKeyDown(KeyCode::T);
    scene.engine.Step();
    EXPECT_FALSE(scene.datas.haveCompleteTutorial());
}

} // namespace
} // namespace ostrel
