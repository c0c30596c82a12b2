// The game run as a player runs it: in a real window on a virtual X display (Xvfb), clicked with
// real pointer events (xdotool) and captured from the X server (xwd). For the window and sound
// tests; each helper says when the machine lacks what it needs, so a test can skip.
#pragma once

#include "engine/render/Image.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::testing
{

// A program started in the background with a few more environment variables, its output into
// `log`. Stopped (SIGTERM, then SIGKILL after two seconds) and reaped when destroyed.
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment, const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool Running();
    void Stop();

private:
    pid_t m_pid = -1;
};

// A program on PATH, by name.
bool OnPath(const std::string& program);

// Runs `command` through the shell and returns what it printed; nothing when it failed.
std::optional<std::string> RunCommand(const std::string& command);

// An Xvfb server on the first free display number from 99 on, stopped when destroyed.
class VirtualDisplay
{
public:
    // Nothing, with `why` set, when Xvfb is missing or does not come up within five seconds.
    static std::optional<VirtualDisplay> Start(const std::filesystem::path& folder, std::string& why);
    VirtualDisplay(VirtualDisplay&&) = default;
    VirtualDisplay& operator=(VirtualDisplay&&) = default;

    // ":99" and so on, for DISPLAY.
    const std::string& name() const { return m_name; }

private:
    VirtualDisplay(std::string name, std::unique_ptr<ChildProcess> server);

    std::string m_name;
    std::unique_ptr<ChildProcess> m_server;
};

// A picture reduced to the average colour of each 20 x 20 pixel cell: what a screen looks like,
// without the few pixels by which two renderers draw text and edges differently.
struct Thumbnail
{
    static constexpr int kCell = 20;
    int columns = 0;
    int rows = 0;
    std::vector<float> rgb;

    static Thumbnail Of(const Image& picture);
    // Root mean square of the cells' colour differences, 0 (same) to 1; 1 for different sizes.
    float Distance(const Thumbnail& other) const;
};

// Reads an X window dump (ZPixmap, 24 or 32 bits a pixel, as xwd writes a TrueColor window).
// Nothing, with `error` set, for any other file.
std::optional<Image> ReadXwd(const std::filesystem::path& path, std::string& error);

// The game in a window on `display`, on the data folder `dataFolder`, with `environment` added.
class GameWindow
{
public:
    // Nothing, with `why` set, when the window does not show within twenty seconds.
    static std::optional<GameWindow> Open(const std::filesystem::path& game, const VirtualDisplay& display,
                                          const std::filesystem::path& dataFolder,
                                          std::map<std::string, std::string> environment,
                                          const std::filesystem::path& log, std::string& why);
    GameWindow(GameWindow&&) = default;
    GameWindow& operator=(GameWindow&&) = default;

    // A left click at `x`, `y` of the window (its pixels: the canvas is 540 x 960).
    bool Click(int x, int y) const;
    // Dumps the window into `path` (an X window dump) and reads it back.
    std::optional<Image> Capture(const std::filesystem::path& path, std::string& error) const;
    // Captures every quarter second until the picture is nearest to `references[expected]` of all
    // the references and nearer than `within`; the last capture, with its distance, either way.
    struct Wait
    {
        bool reached = false;
        float distance = 1.0f;
        std::size_t nearest = 0;
    };
    Wait WaitForScreen(const std::vector<Thumbnail>& references, std::size_t expected, float within,
                       const std::filesystem::path& path, std::chrono::seconds timeout) const;
    bool Running() const { return m_process->Running(); }

private:
    GameWindow(std::string display, std::unique_ptr<ChildProcess> process, std::string window);

    std::string m_display;
    std::unique_ptr<ChildProcess> m_process;
    std::string m_window;
};

} // namespace ostrel::testing
