// One run of the game from the parsed command line to the frame loop: the data folder and the
// platform services, the engine with its input, drawing and sound, the game's services, the words
// of the chosen culture and the first scene. The executable and the end-to-end tests start here.
#pragma once

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "engine/audio/AAudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/FilePreferences.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/render/ARenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LocalizedText.h"

#include <memory>
#include <vector>

namespace ostrel
{

class GameRun
{
public:
    // Points the data and content folders at the command line's choices (else their defaults),
    // creates the data folder and installs the stored device id and, in a window, the system
    // browser. False when the data folder cannot be created (the error line is logged).
    static bool PrepareFolders(const CommandLine& line);

    // Builds the engine (on the manual clock when headless) drawing with `render` and sounding with
    // `audio`, fed by `inputSources` (not owned; each must outlive the run), reads the preferences,
    // the game's services and the culture's words from the prepared folders and loads the first
    // scene. Content and backend failures are logged and show in the game as failed loadings.
    // `utcClock`, when given, is the run's UTC clock from the first scene on (else the system's),
    // so that a scripted run's first day is the one the scenes start on.
    GameRun(const CommandLine& line, std::unique_ptr<ARenderBackend> render,
            std::unique_ptr<AAudioBackend> audio, std::vector<AInputSource*> inputSources,
            std::unique_ptr<AUtcClock> utcClock = nullptr);
    // Quits the engine (every component's OnAppQuit, which saves), then tears the run down.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Engine& engine() { return m_engine; }
    const Engine& engine() const { return m_engine; }
    Input& input() { return m_input; }
    RenderSystem& render() { return m_render; }
    GameServices& services() { return m_services; }

private:
    static LocalisationTable LoadWords();

    Engine m_engine;
    Input m_input;
    RenderSystem m_render;
    AudioSystem m_audio;
    std::vector<AInputSource*> m_inputSources;
    // One preferences store for the whole run: the saved data, the consent answer and the store
    // all read and write it.
    FilePreferences m_preferences;
    GameServices m_services;
    const LocalisationTable m_words;
    LocalizedText::Lookup m_previousLookup;
};

} // namespace ostrel
