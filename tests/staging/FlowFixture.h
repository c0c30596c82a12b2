// A scene for the game-flow tests: an engine at 10 frames a second on the null audio backend
// with injected input, the real sound service with the flow's music and jingles, the account
// mirror, the catalog, a combat manager, the cameras and the GameManager; analytics,
// attribution and haptics go to one recorder of calls, in the order they happen.
#pragma once

#include "combat/CombatManager.h"
#include "combat/FightContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AnalyticsManager.h"
#include "staging/GameManager.h"
#include "tests/support/TempDataDir.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ostrel::testing
{

// Every call the flow makes to the outside, as one line each: "analytics LevelComplete World=1
// Level=3", "attribution level_achieved level=8", "haptic success", "jingle Victory Jingle",
// and whatever a test's own handlers note. A jingle is noted when the next line is written (or
// at Flush), so it lands where it started.
class CallRecorder final : public AAnalyticsSink, public AAttributionSink
{
public:
    std::vector<std::string> calls;

    void Note(const std::string& call)
    {
        Flush();
        calls.push_back(call);
    }

    // Notes the jingles that started since the last line.
    void Flush()
    {
        SoundManager* sounds = SoundManager::Instance();
        for (const SoundManager::Sound& sound : sounds->sounds())
        {
            const AudioSource* source = sound.Source.Get();
            if (sound.Track != SoundManagerTracks::Sfx || source == nullptr || !source->isPlaying() ||
                !source->clip || m_jingles.contains(source))
                continue;
            m_jingles.insert(source);
            calls.push_back("jingle " + source->clip->name());
        }
    }

    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override
    {
        std::string line = "analytics " + std::string(eventName);
        for (const auto& [name, value] : parameters)
            line += " " + name + "=" + AnalyticsManager::ValueText(value);
        Note(line);
    }

    void TrackEvent(std::string_view eventName, const AttributionParameters& parameters) override
    {
        std::string line = "attribution " + std::string(eventName);
        for (const auto& [name, value] : parameters)
            line += " " + name + "=" + value;
        Note(line);
    }

private:
    std::set<const AudioSource*> m_jingles;
};

class RecordingHaptics final : public AHaptics
{
public:
    explicit RecordingHaptics(CallRecorder& recorder) : m_recorder(recorder) {}
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void Play(Pattern pattern) override
    {
        m_recorder.Note(std::string("haptic ") + LoggingHaptics::PatternName(pattern));
    }

private:
    CallRecorder& m_recorder;
};

struct FlowScene
{
    static constexpr int kPoolSize = 4;

    // The sound service's pool does not grow, so a source the flow keeps taken shows as a
    // failed play once the pool is used up.
    FlowScene()
        : engine(EngineSettings{true, 0.1}), audio(engine, std::make_unique<NullAudioBackend>()),
          input(engine), datas(preferences, data.path())
    {
        Platform::Use(std::make_unique<RecordingHaptics>(recorder));
        AnalyticsManager::SetSinks(&recorder, nullptr, &recorder);
        Engine::BuildScope build(engine);
        BuildSounds();
        catalog = engine.CreateObject("CatalogManager")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("PlayerProfileManager")->AddComponent<PlayerProfileManager>();
        combat =
            engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        Object* cameraObject = engine.CreateObject("Main Camera");
        cameraObject->transform().localPosition = {1.5f, 7.0f, -10.0f};
        mainCamera = cameraObject->AddComponent<Camera>();
        focusCamera = engine.CreateObject("Focus Camera")->AddComponent<Camera>();
        flow = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        flow->mainCamera = Ref<Camera>(mainCamera);
        flow->focusCamera = Ref<Camera>(focusCamera);
        flow->m_cameraTransform = Ref<Object>(cameraObject);
        flow->m_datas = &datas;
    }

    ~FlowScene()
    {
        AnalyticsManager::SetSinks(nullptr, nullptr, nullptr);
        Platform::UseStandIns();
    }

    FlowScene(const FlowScene&) = delete;
    FlowScene& operator=(const FlowScene&) = delete;

    static SoundInfo Entry(const std::string& name, SoundManagerTracks track, double seconds, unsigned type)
    {
        SoundInfo sound;
        sound.name = name;
        sound.track = track;
        const std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0), 0.0f);
        sound.clip = AudioClip::FromSamples(name, 1000, 1, samples);
        sound.soundType = type;
        sound.volume = {0.6f, 0.8f};
        return sound;
    }

    void BuildSounds()
    {
        sounds = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
        sounds->AudioSourcePoolSize = kPoolSize;
        sounds->PoolCanExpand = false;
        sounds->settingsInfo.reset();
        sounds->SetLogWarnings(false);
        sounds->soundLibrairy = SoundLibrairyInfo{};
        for (const char* theme : {"Campaign Theme", "Menu Theme", "Combat Theme", "Boss Theme"})
            sounds->soundLibrairy->allSounds.push_back(
                Entry(theme, SoundManagerTracks::Music, 3.0, SoundInfo::Loop));
        for (const char* jingle : {"Victory Jingle", "Defeat Jingle"})
            sounds->soundLibrairy->allSounds.push_back(
                Entry(jingle, SoundManagerTracks::Sfx, 1.0, SoundInfo::Default));
    }

    // Runs frames for `seconds` of game time.
    void Run(double seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 10.0 + 0.5)); }

    // A child of the combat manager's object: clearing the fight destroys it.
    Ref<Object> AddFightEntity()
    {
        Object* entity = engine.CreateObject("Fighter");
        entity->SetParent(&combat->GetObject());
        return Ref<Object>(entity);
    }

    float cameraY() const { return flow->m_cameraTransform->transform().GetPosition().y; }

    TempDataDir data;
    LogCapture log;
    MemoryPreferences preferences;
    CallRecorder recorder;
    FightContext fight;
    Engine engine;
    AudioSystem audio;
    Input input;
    GameDatas datas;
    SoundManager* sounds = nullptr;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    CombatManager* combat = nullptr;
    Camera* mainCamera = nullptr;
    Camera* focusCamera = nullptr;
    GameManager* flow = nullptr;
};

} // namespace ostrel::testing
