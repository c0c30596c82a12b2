#include "app/GameRun.h"

#include "app/Scenes.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredDeviceId.h"
#include "engine/platform/SystemUrlOpener.h"
#include "framework/ApplicationManager.h"
#include "framework/PlaceholderColors.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel
{

bool GameRun::PrepareFolders(const CommandLine& line)
{
    DataFolder::SetFromFlag(line.dataDir);
    ContentFolder::SetFromFlag(line.contentDir);
    if (!DataFolder::Ensure())
        return false;
    Platform::Use(std::make_unique<StoredDeviceId>(DataFolder::Path()));
    // Headless runs open no browser: the stand-in only records the address.
    if (!line.headless)
        Platform::Use(std::make_unique<SystemUrlOpener>());
    return true;
}

GameRun::GameRun(const CommandLine& line, std::unique_ptr<ARenderBackend> render,
                 std::unique_ptr<AAudioBackend> audio, std::vector<AInputSource*> inputSources,
                 std::unique_ptr<AUtcClock> utcClock)
    : m_engine({.manualClock = line.headless}), m_input(m_engine), m_render(m_engine, std::move(render)),
      m_audio(m_engine, std::move(audio)), m_inputSources(std::move(inputSources)),
      m_preferences(FilePreferences::DefaultFile()),
      m_services(m_preferences, DataFolder::Path(), ContentFolder::Path()), m_words(LoadWords())
{
    if (utcClock)
        m_engine.SetUtcClock(std::move(utcClock));
    if (!line.headless)
        m_engine.time().vSyncCount = 1;
    for (AInputSource* source : m_inputSources)
        m_input.AddSource(*source);
    m_previousLookup = LocalizedText::SetLookup(
        [this](std::string_view term, std::span<const LocalizedText::Parameter> parameters)
        {
            std::vector<LocalisationTable::Parameter> values;
            for (const LocalizedText::Parameter& parameter : parameters)
                values.push_back({parameter.name, parameter.value});
            return m_words.Translate(term, values);
        });
    PlaceholderColors::Register();
    RegisterScenes(m_engine, m_services, !line.headless);
    m_engine.scenes().LoadScene(0);
}

GameRun::~GameRun()
{
    for (auto source = m_inputSources.rbegin(); source != m_inputSources.rend(); ++source)
        m_input.RemoveSource(**source);
    m_engine.Quit();
    LocalizedText::SetLookup(std::move(m_previousLookup));
}

LocalisationTable GameRun::LoadWords()
{
    std::vector<std::string> errors;
    LocalisationTable words = LocalisationTable::Load(
        ContentFolder::Path(), ApplicationManager::currentCulture().twoLetterLanguage(), errors);
    for (const std::string& error : errors)
        Log::Error("Content - " + error);
    return words;
}

} // namespace ostrel
