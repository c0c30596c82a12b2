// ostrelfane: the game. Picks the backends (null ones headless, the offscreen renderer for
// headless screenshots, the SDL window otherwise), builds the scenes and runs the main loop
// until the game quits or the frame budget of --frames is spent.
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/io/DataFolder.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/render/sdl/SdlWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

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

// Runs the game on `backend`; `window`, when given, is also the input device.
int Run(const CommandLine& line, std::unique_ptr<ARenderBackend> backend, SdlWindow* window,
        std::optional<InputReplay> replay)
{
    Engine engine({.manualClock = line.headless});
    if (!line.headless)
        engine.time().vSyncCount = 1;
    Input input(engine);
    RenderSystem render(engine, std::move(backend));
    if (window)
        input.AddSource(*window);
    if (replay)
        input.AddSource(*replay);

    RegisterScenes(engine);
    engine.scenes().LoadScene(0);
    bool screenshotsFailed = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    for (std::uint64_t frame = 1; !line.frames || frame <= *line.frames; ++frame)
    {
        engine.Step();
        // Vsync paces the window; where the driver gives none, sleeping keeps the loop from
        // spinning faster than the target frame rate.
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
            screenshotsFailed = !render.backend().SaveScreenshot(ScreenshotPath(line.screenshotDir, frame));
        if (engine.quitRequested())
            break;
    }
    if (replay)
        input.RemoveSource(*replay);
    if (window)
        input.RemoveSource(*window);
    engine.Quit();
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
    std::string error;
    const auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line)
    {
        std::fprintf(stderr, "ostrelfane: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help)
    {
        std::fputs(CommandLine::Usage(), stdout);
        return EXIT_SUCCESS;
    }
    DataFolder::SetFromFlag(line->dataDir);
    if (!DataFolder::Ensure())
        return EXIT_FAILURE;

    std::optional<InputReplay> replay;
    if (!line->inputFile.empty())
    {
        replay = InputReplay::Load(line->inputFile, error);
        if (!replay)
        {
            std::fprintf(stderr, "ostrelfane: cannot replay input: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
    }
    if (!line->screenshotDir.empty())
    {
        std::error_code failure;
        std::filesystem::create_directories(line->screenshotDir, failure);
        if (failure)
        {
            std::fprintf(stderr, "ostrelfane: cannot make the screenshot folder %s: %s\n",
                         line->screenshotDir.c_str(), failure.message().c_str());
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
            std::fprintf(stderr, "ostrelfane: cannot draw offscreen for screenshots: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
        return Run(*line, std::move(backend), nullptr, std::move(replay));
    }

    if (!HasDisplay())
    {
        std::fputs("ostrelfane: no display found; run with --headless to play without a window\n", stderr);
        return EXIT_FAILURE;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Create("ostrelfane", kCanvasSize, error);
    if (!window)
    {
        std::fprintf(stderr,
                     "ostrelfane: cannot open a window (%s); run with --headless to play without a window\n",
                     error.c_str());
        return EXIT_FAILURE;
    }
    SdlWindow* device = window.get();
    return Run(*line, std::move(window), device, std::move(replay));
}
