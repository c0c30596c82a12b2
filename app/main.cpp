// ostrelfane: the game. Picks the backends (null ones headless), builds the scenes and runs the
// main loop until the game quits or the frame budget of --frames is spent.
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"

#include <cstdio>
#include <cstdlib>

using namespace ostrel;

namespace
{

int RunHeadless(const CommandLine& line)
{
    Engine engine({.manualClock = true});
    RegisterScenes(engine);
    engine.scenes().LoadScene(0);
    for (std::uint64_t frame = 0; !line.frames || frame < *line.frames; ++frame)
    {
        engine.Step();
        if (engine.quitRequested())
            break;
    }
    engine.Quit();
    return EXIT_SUCCESS;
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
    if (!line->headless)
    {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland))
        {
            std::fputs("ostrelfane: no display found; run with --headless to play without a window\n",
                       stderr);
            return EXIT_FAILURE;
        }
        std::fputs("ostrelfane: the window is not built yet; running headless\n", stderr);
    }
    return RunHeadless(*line);
}
