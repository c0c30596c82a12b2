// ostrelfane: the game. Picks the backends (null ones headless, the offscreen renderer for
// headless screenshots, the SDL window and sound device otherwise), installs the platform
// services, builds the scenes and runs the main loop until the game quits or the frame budget of
// --frames is spent.
#include "app/CommandLine.h"
#include "app/FightCommand.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/render/sdl/SdlWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

using namespace ostrel;

namespace
{

constexpr Vec2 kCanvasSize{540.0f, 960.0f};

std::string ScreenshotPath(const std::string& folder, std::uint64_t frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(folder) / name).string();
}

// One line on standard error, after the product's name.
void PrintError(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", ApplicationInfo::kProductName, message.c_str());
}

// The sound device in a window, when there is one; silence headless or without a device.
std::unique_ptr<AAudioBackend> OpenAudio(bool headless)
{
    if (!headless)
    {
        SdlAudioBackend::OpenResult opened = SdlAudioBackend::Open();
        if (opened.backend)
            return std::move(opened.backend);
        Log::Warning(std::string(ApplicationInfo::kProductName) + " - no sound device (" + opened.error +
                     "); playing without sound");
    }
    return std::make_unique<NullAudioBackend>();
}

// Runs the game on `backend`; `window`, when given, is also the input device.
int Run(const CommandLine& line, std::unique_ptr<ARenderBackend> backend, SdlWindow* window,
        std::optional<InputReplay> replay)
{
    std::vector<AInputSource*> sources;
    if (window)
        sources.push_back(window);
    if (replay)
        sources.push_back(&*replay);
    GameRun run(line, std::move(backend), OpenAudio(line.headless), std::move(sources));
    Engine& engine = run.engine();
    bool screenshotsFailed = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    for (std::uint64_t frame = 1; !line.frames || frame <= *line.frames; ++frame)
    {
        engine.Step();
        // Vsync paces the frames the window presents; a still frame is not presented, and some
        // drivers give no vsync, so sleeping keeps the loop from spinning faster than the
        // target frame rate.
        if (!line.headless)
        {
            const int rate = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
            nextFrame +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const Clock::time_point now = Clock::now();
            if (now < nextFrame)
                std::this_thread::sleep_until(nextFrame);
            else
                nextFrame = now;
        }
        const bool last = engine.quitRequested() || (line.frames && frame == *line.frames);
        if (!line.screenshotDir.empty() && !screenshotsFailed && (frame % line.every == 0 || last))
            screenshotsFailed =
                !run.render().backend().SaveScreenshot(ScreenshotPath(line.screenshotDir, frame));
        if (engine.quitRequested())
            break;
    }
    return screenshotsFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    // "ostrelfane fight ..." simulates one fight headless and prints its summary; it builds an
    // engine of its own, so it runs before and without the game's.
    if (argc > 1 && std::string_view(argv[1]) == "fight")
        return FightCommand::Main(std::vector<std::string>(argv + 2, argv + argc), ContentFolder::Path(),
                                  std::cout, std::cerr);

    std::string error;
    const auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line)
    {
        std::fprintf(stderr, "%s: %s\n%s", ApplicationInfo::kProductName, error.c_str(),
                     CommandLine::Usage());
        return 2;
    }
    if (line->help)
    {
        std::fputs(CommandLine::Usage(), stdout);
        return EXIT_SUCCESS;
    }
    if (!GameRun::PrepareFolders(*line))
        return EXIT_FAILURE;

    std::optional<InputReplay> replay;
    if (!line->inputFile.empty())
    {
        replay = InputReplay::Load(line->inputFile, error);
        if (!replay)
        {
            PrintError("cannot replay input: " + error);
            return EXIT_FAILURE;
        }
    }
    if (!line->screenshotDir.empty())
    {
        std::error_code failure;
        std::filesystem::create_directories(line->screenshotDir, failure);
        if (failure)
        {
            PrintError("cannot make the screenshot folder " + line->screenshotDir + ": " + failure.message());
            return EXIT_FAILURE;
        }
    }

    if (line->headless)
    {
        std::unique_ptr<ARenderBackend> backend;
        if (line->screenshotDir.empty())
            backend = std::make_unique<NullRenderBackend>(kCanvasSize);
        else if (!(backend = SdlOffscreenBackend::Create(kCanvasSize, error)))
        {
            PrintError("cannot draw offscreen for screenshots: " + error);
            return EXIT_FAILURE;
        }
        return Run(*line, std::move(backend), nullptr, std::move(replay));
    }

    if (!HasDisplay())
    {
        PrintError("no display found; run with --headless to play without a window");
        return EXIT_FAILURE;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(ApplicationInfo::kProductName, kCanvasSize, error);
    if (!window)
    {
        PrintError("cannot open a window (" + error + "); run with --headless to play without a window");
        return EXIT_FAILURE;
    }
    SdlWindow* device = window.get();
    return Run(*line, std::move(window), device, std::move(replay));
}
