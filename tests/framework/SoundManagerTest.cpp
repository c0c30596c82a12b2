#include "framework/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "framework/SoundKeys.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::Logged;

std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds)
{
    const std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0), 0.0f);
    return AudioClip::FromSamples(name, 1000, 1, samples);
}

SoundInfo Entry(const std::string& name, SoundManagerTracks track, std::shared_ptr<const AudioClip> clip,
                unsigned type = SoundInfo::Default)
{
    SoundInfo sound;
    sound.name = name;
    sound.track = track;
    sound.clip = std::move(clip);
    sound.soundType = type;
    sound.volume = {0.5f, 0.5f};
    return sound;
}

// An engine at 10 frames a second with the null audio backend, a fresh data folder and a sound
// service built from a small library, its pool of `poolSize` sources.
class SoundManagerTest : public ::testing::Test
{
protected:
    SoundManagerTest()
        : engine(EngineSettings{true, 0.1}), audio(engine, std::make_unique<NullAudioBackend>())
    {
    }

    SoundManager& Make(int poolSize = 10, bool canExpand = true)
    {
        Engine::BuildScope build(engine);
        manager = engine.CreateObject("Sound")->AddComponent<SoundManager>();
        manager->AudioSourcePoolSize = poolSize;
        manager->PoolCanExpand = canExpand;
        manager->soundLibrairy = SoundLibrairyInfo{};
        manager->soundLibrairy->allSounds = {
            Entry("Menu Feedback", SoundManagerTracks::UI, Clip("click", 0.25)),
            Entry("Menu Theme", SoundManagerTracks::Music, Clip("theme", 2.0), SoundInfo::Loop)};
        return *manager;
    }

    SoundInfo& OneShot() { return manager->soundLibrairy->allSounds[0]; }
    SoundInfo& Theme() { return manager->soundLibrairy->allSounds[1]; }

    testing::TempDataDir data;
    LogCapture log;
    Engine engine;
    AudioSystem audio;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, CreationFillsThePoolAndTheKeysAndWarnsOfMissingKeys)
{
    SoundManager& sounds = Make();
    ASSERT_EQ(sounds.pool().size(), 10u);
    EXPECT_EQ(sounds.pool().At(9)->GetObject().name(), "AudioSourcePool_9");
    EXPECT_EQ(&sounds.pool().At(0)->GetObject().parent()->root(), &sounds.GetObject());
    EXPECT_FALSE(sounds.pool().At(0)->GetObject().activeSelf());
    EXPECT_EQ(SoundKeys::MenuFeedback.name, "Menu Feedback");
    EXPECT_TRUE(SoundKeys::MenuTheme.Has(SoundInfo::Loop));
    EXPECT_EQ(SoundKeys::FightButton.clip, nullptr);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"Fight Button"}));
    EXPECT_FALSE(log.Contains("Key Menu Feedback"));
}

TEST_F(SoundManagerTest, ElevenOneShotsExpandThePoolAndAreFreedAfterTheirLengthInRealTime)
{
    SoundManager& sounds = Make();
    std::vector<Ref<AudioSource>> played;
    for (int i = 0; i < 11; ++i)
        played.push_back(sounds.PlaySound(OneShot()));
    ASSERT_EQ(sounds.pool().size(), 11u);
    EXPECT_EQ(played[10]->GetObject().name(), "AudioSourcePool_10");
    for (const auto& source : played)
        EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(played[0]->volume(), 0.5f);
    EXPECT_EQ(played[0]->outputAudioMixerGroup(), audio.mixer().FindGroup("UI"));

    // Frees count real time: a stopped game clock does not keep sources taken.
    engine.time().timeScale = 0.0f;
    engine.RunFrames(2);
    EXPECT_TRUE(played[0]->GetObject().activeSelf());
    engine.RunFrames(2);
    for (const auto& source : played)
        EXPECT_FALSE(source->GetObject().activeSelf());
    EXPECT_FALSE(log.Contains("An additional Audio Source"));
}

TEST_F(SoundManagerTest, AnExhaustedPoolThatMayNotExpandLendsATemporaryHostThatGoesAway)
{
    SoundManager& sounds = Make(1, false);
    sounds.PlaySound(Theme());
    const Ref<AudioSource> extra = sounds.PlaySound(OneShot());
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->GetObject().name(), "Audio_click");
    EXPECT_EQ(sounds.lastTemporaryHost(), &extra->GetObject());
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Audio Source"}));
    EXPECT_EQ(sounds.sounds().size(), 2u);

    engine.RunFrames(4);
    EXPECT_FALSE(extra);
    EXPECT_EQ(sounds.lastTemporaryHost(), nullptr);
    // The record of the destroyed host is gone; the service's sweeps never reach it.
    EXPECT_EQ(sounds.sounds().size(), 1u);
    sounds.MuteAllSounds(true);
    sounds.StopAllSounds();
    sounds.FreeAllSounds();
    EXPECT_FALSE(sounds.pool().At(0)->GetObject().activeSelf());
}

TEST_F(SoundManagerTest, AnEarlierSoundsTimerNeverFreesALaterSoundOnTheSameSource)
{
    SoundManager& sounds = Make(1, false);
    const Ref<AudioSource> first = sounds.PlaySound(OneShot());
    sounds.FreeSound(*first);
    const Ref<AudioSource> second = sounds.PlaySound(Theme());
    ASSERT_EQ(first, second);
    engine.RunFrames(5);
    EXPECT_TRUE(second->GetObject().activeSelf());
    EXPECT_TRUE(second->isPlaying());

    // Replaying on a kept source voids its earlier timer too.
    sounds.FreeSound(*second);
    const Ref<AudioSource> shot = sounds.PlaySound(OneShot());
    engine.RunFrames(2);
    sounds.PlaySound(Theme(), *shot);
    engine.RunFrames(2);
    EXPECT_TRUE(shot->isPlaying());
}

TEST_F(SoundManagerTest, EntriesPickTheirClipVolumeAndPitch)
{
    SoundManager& sounds = Make();
    SoundInfo entry = Entry("Hit", SoundManagerTracks::Sfx, Clip("main", 0.5), SoundInfo::RandomClip);
    entry.pitch = {2.0f, 2.0f};
    // RandomClip without random clips plays the main clip; without RandomPitch the pitch is 1.
    const Ref<AudioSource> source = sounds.PlaySound(entry, 2.0f, 0.5f);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip->name(), "main");
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f);

    entry.randomClips = {Clip("a", 0.1), Clip("b", 0.1), Clip("c", 0.1)};
    entry.weights = {1.0f, 2.0f, 1.0f};
    struct Case
    {
        float r;
        const char* clip;
    };
    for (const Case& pick : {Case{0.0f, "a"}, Case{0.999f, "a"}, Case{1.0f, "b"}, Case{2.999f, "b"},
                             Case{3.0f, "c"}, Case{4.0f, "c"}})
        EXPECT_EQ(entry.PickClip(pick.r)->name(), pick.clip) << "r = " << pick.r;

    entry.volume = {0.2f, 0.4f};
    entry.soundType = SoundInfo::RandomClip | SoundInfo::RandomVolume;
    for (int i = 0; i < 20; ++i)
    {
        const Ref<AudioSource> varied = sounds.PlaySound(entry);
        EXPECT_GE(varied->volume(), 0.2f);
        EXPECT_LE(varied->volume(), 0.4f);
        EXPECT_NE(varied->clip->name(), "main");
    }
}

TEST_F(SoundManagerTest, AnEntryWithoutAClipPlaysNothingAndSaysSo)
{
    SoundManager& sounds = Make();
    const SoundInfo silent = Entry("Silent", SoundManagerTracks::Sfx, nullptr);
    EXPECT_FALSE(sounds.PlaySound(silent));
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"Silent"}));
    sounds.SetLogWarnings(false);
    log.Clear();
    EXPECT_FALSE(sounds.PlaySound(SoundKeys::FightButton));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, ASceneLoadFreesEverySoundButThePersistentOnes)
{
    engine.scenes().Register("Next", [](Engine& e) { e.CreateObject("Stage"); });
    SoundManager& sounds = Make();
    PlaySoundOptions persistent;
    persistent.Persistent = true;
    const Ref<AudioSource> music = sounds.PlaySound(Theme(), persistent);
    const Ref<AudioSource> loop = sounds.PlaySound(Theme());
    PlaySoundOptions onStage;
    Object* stage = engine.CreateObject("Speaker");
    onStage.RecycleAudioSource = Ref<AudioSource>(stage->AddComponent<AudioSource>());
    const Ref<AudioSource> staged = sounds.PlaySound(Theme(), onStage);

    engine.scenes().LoadScene("Next");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(loop->GetObject().activeSelf());
    EXPECT_FALSE(staged);
    ASSERT_EQ(sounds.sounds().size(), 1u);
    EXPECT_EQ(sounds.sounds()[0].Source, music);
}

TEST_F(SoundManagerTest, TrackControlsReachOnlyThatTracksSounds)
{
    SoundManager& sounds = Make();
    PlaySoundOptions tagged;
    tagged.ID = 7;
    const Ref<AudioSource> music = sounds.PlaySound(Theme(), tagged);
    const Ref<AudioSource> click = sounds.PlaySound(OneShot());
    EXPECT_EQ(sounds.FindByID(7)->Source, music);
    EXPECT_FALSE(sounds.FindByID(8));

    sounds.PauseTrack(SoundManagerTracks::Music);
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(click->isPlaying());
    sounds.PlayTrack(SoundManagerTracks::Music);
    EXPECT_TRUE(music->isPlaying());
    sounds.StopTrack(SoundManagerTracks::UI);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    sounds.FreeTrack(SoundManagerTracks::Music);
    EXPECT_FALSE(music->GetObject().activeSelf());
}

TEST_F(SoundManagerTest, FadeOutEndsAsItsModeSays)
{
    SoundManager& sounds = Make();
    using Mode = SoundManager::SoundControlMode;
    struct Case
    {
        Mode mode;
        bool playing;
        bool paused;
        bool taken;
    };
    for (const Case& c : {Case{Mode::Stop, false, false, true}, Case{Mode::Free, false, false, false},
                          Case{Mode::Pause, false, true, true}, Case{Mode::None, true, false, true}})
    {
        const Ref<AudioSource> source = sounds.PlaySound(Theme());
        sounds.FadeOutAudioSource(*source, 0.3f, c.mode);
        engine.RunFrames(1);
        EXPECT_GT(source->volume(), 0.0f);
        EXPECT_LT(source->volume(), 0.5f);
        engine.RunFrames(3);
        const int mode = static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(source->volume(), 0.0f) << mode;
        EXPECT_EQ(source->isPlaying(), c.playing) << mode;
        EXPECT_EQ(source->isPaused(), c.paused) << mode;
        EXPECT_EQ(source->GetObject().activeSelf(), c.taken) << mode;
        sounds.FreeAllSounds();
    }
}

TEST_F(SoundManagerTest, FadeInRisesFromTheInitialVolumeToTheSoundsVolume)
{
    SoundManager& sounds = Make();
    PlaySoundOptions fade = PlaySoundOptions::FadeIn();
    fade.FadeInitialVolume = 0.1f;
    fade.FadeDuration = 0.5f;
    const Ref<AudioSource> source = sounds.PlaySound(Theme(), fade);
    EXPECT_FLOAT_EQ(source->volume(), 0.1f);
    engine.RunFrames(2);
    EXPECT_GT(source->volume(), 0.1f);
    EXPECT_LT(source->volume(), 0.5f);
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

TEST_F(SoundManagerTest, SoloMutesTheOthersUntilItsClipEnds)
{
    SoundManager& sounds = Make();
    const Ref<AudioSource> music = sounds.PlaySound(Theme());
    PlaySoundOptions solo;
    solo.SoloAllTracks = true;
    solo.AutoUnSoloOnEnd = true;
    const Ref<AudioSource> click = sounds.PlaySound(OneShot(), solo);
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(click->mute());
    engine.RunFrames(4);
    EXPECT_FALSE(music->mute());

    // A source muted by an earlier solo plays heard once it is taken for another sound.
    sounds.MuteAllSounds(true);
    sounds.FreeAllSounds();
    EXPECT_FALSE(sounds.PlaySound(OneShot())->mute());
}

TEST_F(SoundManagerTest, QueuesSpaceTheirSoundsInGameTimeAndEnd)
{
    SoundManager& sounds = Make();
    sounds.PlaySfxQueue(Theme(), 3, 0.2f, 0.55f);
    sounds.PlaySfxQueue(Theme(), 3, 0.2f, 0.55f);
    sounds.PlaySfxQueue(Theme(), 3, 0.2f, 0.55f);
    EXPECT_EQ(sounds.sounds().size(), 1u);
    ASSERT_EQ(sounds.sfxQueueDictionary().at(3).sfxQueue.size(), 2u);

    engine.time().timeScale = 0.0f;
    engine.RunFrames(5);
    EXPECT_EQ(sounds.sfxQueueDictionary().at(3).sfxQueue.size(), 2u);
    engine.time().timeScale = 1.0f;
    engine.RunFrames(2);
    EXPECT_EQ(sounds.sfxQueueDictionary().at(3).sfxQueue.size(), 1u);
    EXPECT_EQ(sounds.sounds().size(), 2u);
    engine.RunFrames(4);
    EXPECT_TRUE(sounds.sfxQueueDictionary().empty());
    EXPECT_EQ(sounds.sounds().size(), 3u);
}

TEST_F(SoundManagerTest, MutingATrackKeepsItsLevelForTheUnmute)
{
    SoundManager& sounds = Make();
    AudioMixer& mixer = audio.mixer();
    const SoundManagerSettings& settings = sounds.settingsInfo->Settings;
    sounds.SetVolumeTrack(SoundManagerTracks::Master, 0.5f);
    EXPECT_NEAR(*mixer.GetFloat("MasterVolume"), -6.0206f, 1e-3f);

    sounds.MuteTrack(SoundManagerTracks::Master);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MasterVolume"), -80.0f);
    EXPECT_FALSE(settings.MasterOn);
    EXPECT_NEAR(settings.MutedMasterVolume, -6.0206f, 1e-3f);
    EXPECT_NEAR(settings.MasterVolume, 0.0001f, 1e-7f);
    // A second mute must not replace the level to come back to with silence.
    sounds.MuteTrack(SoundManagerTracks::Master);
    EXPECT_NEAR(settings.MutedMasterVolume, -6.0206f, 1e-3f);

    sounds.UnmuteTrack(SoundManagerTracks::Master);
    EXPECT_TRUE(settings.MasterOn);
    EXPECT_NEAR(*mixer.GetFloat("MasterVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(settings.MasterVolume, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), 0.0f);
    EXPECT_TRUE(Files::Exists(SoundManagerSettingsInfo::SettingsPath()));
}

TEST_F(SoundManagerTest, TheFileIsAppliedAtCreationWhenAutoLoadIsOn)
{
    SoundManagerSettingsInfo saved;
    saved.Settings.MusicVolume = 0.25f;
    saved.Settings.SfxOn = false;
    ASSERT_TRUE(saved.SaveSoundSettings());

    SoundManager& sounds = Make();
    EXPECT_FLOAT_EQ(sounds.settingsInfo->Settings.MusicVolume, 0.25f);
    EXPECT_NEAR(*audio.mixer().GetFloat("MusicVolume"), -12.0412f, 1e-3f);
    EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("SfxVolume"), -80.0f);
}

TEST_F(SoundManagerTest, TheSoundThatCreatesTheServicePlaysAtTheSavedVolumes)
{
    SoundManagerSettingsInfo saved;
    saved.Settings.MusicOn = false;
    saved.Settings.MasterVolume = 0.5f;
    ASSERT_TRUE(saved.SaveSoundSettings());

    const Ref<AudioSource> theme = SoundManager::Instance()->PlaySound(SoundKeys::MenuTheme);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("MusicVolume"), -80.0f);
    EXPECT_NEAR(*audio.mixer().GetFloat("MasterVolume"), -6.0206f, 1e-3f);
}

TEST_F(SoundManagerTest, TrackFadeStepsTheTrackVolume)
{
    SoundManager& sounds = Make();
    sounds.settingsInfo->AutoSave = false;
    sounds.FadeTrack(SoundManagerTracks::Music, 0.4f, 1.0f, 0.1f, Ease::Linear);
    engine.RunFrames(2);
    EXPECT_NEAR(sounds.settingsInfo->Settings.MusicVolume, 0.55f, 1e-4f);
    engine.RunFrames(3);
    EXPECT_NEAR(*audio.mixer().GetFloat("MusicVolume"), -20.0f, 1e-3f);
}

TEST_F(SoundManagerTest, FirstUseCreatesAPersistentServiceWithTheShippedLibrary)
{
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    EXPECT_TRUE(sounds->GetObject().IsPersistent());
    const Ref<AudioSource> theme = sounds->PlaySound(SoundKeys::MenuTheme);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->loop());
    EXPECT_EQ(theme->outputAudioMixerGroup(), audio.mixer().FindGroup("Music"));
    EXPECT_FALSE(log.Contains("has not been found"));
}

TEST(SoundLibrary, TheShippedLibraryFillsEveryKey)
{
    LogCapture log;
    const SoundLibrairyInfo::LoadResult loaded = SoundLibrairyInfo::Load(SoundLibrairyInfo::ContentPath());
    for (const auto& error : loaded.errors)
        ADD_FAILURE() << error;
    SoundKeys::Fill(&loaded.library);
    EXPECT_FALSE(log.Contains("has not been found"));
    for (const SoundKeys::Slot& slot : SoundKeys::Slots())
    {
        EXPECT_TRUE(slot.key->clip) << slot.libraryName;
        const double length = slot.key->clip ? slot.key->clip->length() : 0.0;
        if (slot.key->track == SoundManagerTracks::Music)
            EXPECT_TRUE(slot.key->Has(SoundInfo::Loop) && length >= 2.0 && length <= 4.0) << slot.libraryName;
        else
            EXPECT_LE(length, 3.0) << slot.libraryName;
    }
    EXPECT_EQ(SoundKeys::HitSoundWarrior.randomClips.size(), 2u);
    EXPECT_TRUE(SoundKeys::HitSoundTank.Has(SoundInfo::RandomPitch));
}

TEST(SoundLibrary, BadEntriesAreReportedWithTheirPlaceAndLeftOut)
{
    const auto document = nlohmann::json::parse(R"({
        "clips": {
            "ok": {"tone": {"note": 60, "duration": 0.1}},
            "high": {"tone": {"note": 127}},
            "long": {"loop": {"tempo": 30, "stepsPerBeat": 1, "steps": [[60], [60], [60], [60], [60], [60], [60],
                                                                         [60], [60], [60], [60], [60], [60], [60],
                                                                         [60], [60]]}},
            "odd": {"sing": {}}
        },
        "sounds": [
            {"name": "Good", "track": "UI", "clip": "ok"},
            {"name": "No Track", "track": "Voice", "clip": "ok"},
            {"name": "Lost Clip", "track": "Sfx", "clip": "high"},
            {"name": "Bad Range", "track": "Sfx", "clip": "ok", "volume": [0.9, 0.1]},
            {"name": "Bad Weight", "track": "Sfx", "randomClips": [{"clip": "ok", "weight": -1}]},
            {"track": "Sfx"}
        ]})");
    const SoundLibrairyInfo::LoadResult loaded = SoundLibrairyInfo::FromJson(document, "library.json");
    ASSERT_EQ(loaded.library.allSounds.size(), 1u);
    EXPECT_EQ(loaded.library.allSounds[0].name, "Good");
    const std::string all = [&]
    {
        std::string joined;
        for (const auto& error : loaded.errors)
            joined += error + "\n";
        return joined;
    }();
    for (const char* place :
         {"library.json.clips.high.tone", "library.json.clips.long.loop", "library.json.clips.odd",
          "library.json.sounds[1].track", "library.json.sounds[2].clip", "library.json.sounds[3].volume",
          "library.json.sounds[4].randomClips[0].weight", "library.json.sounds[5].name"})
        EXPECT_NE(all.find(place), std::string::npos) << place << " in\n" << all;
}

} // namespace
} // namespace ostrel
