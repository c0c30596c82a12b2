// The game in a real window on a virtual display, clicked through the start with real pointer
// events: consent, the first-run popup, the loading screen's touch, then the campaign hub, each
// screen recognised in the window's dump by its likeness to the same screen drawn headless. With
// SDL's disk audio driver the mixed sound goes to a file: the hub's campaign theme must be heard,
// and nothing when the music track is muted in the sound settings. Skipped, with the reason,
// where no virtual display can be started. The dumps stay in window-run/ of the build's app folder
// (`xwud -in <file>` shows one).
#include "tests/app/WindowRun.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/SoundManagerSettingsInfo.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace ostrel::testing
{
namespace
{

using namespace std::chrono_literals;

// The screens of the start in the order a new player meets them, and where the player touches
// each (window pixels; the window shows the 540 x 960 canvas as it is).
enum Screen : std::size_t
{
    kConsent,
    kBetaPopup,
    kLoadingReady,
    kCampaignHub,
    kScreenCount
};
constexpr const char* kScreenNames[kScreenCount] = {"consent", "first-run popup", "loading screen",
                                                    "campaign hub"};
struct Touch
{
    int x;
    int y;
};
constexpr Touch kTouches[kCampaignHub] = {{270, 480}, {270, 480}, {270, 780}};

// The same touches headless, on the manual clock: the frame each screen is pictured at, and the
// frames of the touch after it. The start needs under 60 frames to show consent, the loading far
// fewer than 100 after the first-run popup.
constexpr int kPictureFrames[kScreenCount] = {90, 180, 270, 420};
constexpr int kTouchFrames[kCampaignHub] = {100, 200, 300};
constexpr int kEvery = 30;

// A window screen counts as a headless one when its cells differ by less than this (0 to 1). The
// window's renderer and the headless one draw the same screen 0.001 to 0.02 apart (the hub's
// moving parts make the most of it); the two nearest screens of the start, the first-run popup
// and the loading screen under it, are 0.064 apart.
constexpr float kSameScreen = 0.04f;

// The campaign theme is heard above this peak (it peaks near -11 dBFS in the hub); with the music
// muted the output stays below the other (the track is set to -80 dB; the hub then writes zeros).
constexpr double kAudibleDbfs = -30.0;
constexpr double kSilentDbfs = -70.0;
// The span listened to in the hub, in seconds of the disk driver's real-time output.
constexpr double kListenSeconds = 2.0;
// SDL_mixer's device format in this game: 48 kHz, signed 16-bit, two channels.
constexpr int kBytesPerSecond = 48000 * 2 * 2;

std::filesystem::path GameBinary()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ostrelfane";
}

// What a start needs besides a display, to say why it is skipped.
std::optional<std::string> MissingTool()
{
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout"})
        if (!OnPath(tool))
            return std::string(tool) + " is not installed (make test installs it)";
    if (!std::filesystem::exists(GameBinary()))
        return GameBinary().string() + " is not built";
    return std::nullopt;
}

// The four screens drawn headless with the same touches, once for the test program (ctest runs
// one test a program).
const std::vector<Thumbnail>& HeadlessScreens()
{
    static const std::vector<Thumbnail> screens = []
    {
        std::vector<Thumbnail> drawn;
        // Under the running test's own folder: ctest runs the window tests as parallel processes.
        const std::filesystem::path folder = std::filesystem::current_path() / "window-run" /
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() /
                                             "headless";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::ofstream replay(folder / "touches.txt");
        for (std::size_t i = 0; i < kCampaignHub; ++i)
            replay << kTouchFrames[i] << " down 0 " << kTouches[i].x << ' ' << kTouches[i].y << '\n'
                   << kTouchFrames[i] + 2 << " up 0 " << kTouches[i].x << ' ' << kTouches[i].y << '\n';
        replay.close();
        const std::string command = "LC_ALL=en_GB.UTF-8 SDL_VIDEODRIVER=dummy '" + GameBinary().string() +
                                    "' --headless --data-dir '" + (folder / "data").string() + "' --input '" +
                                    (folder / "touches.txt").string() + "' --screenshot '" + folder.string() +
                                    "' --every " + std::to_string(kEvery) + " --frames " +
                                    std::to_string(kPictureFrames[kCampaignHub]) + " >'" +
                                    (folder / "game.log").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0)
            return drawn;
        for (const int frame : kPictureFrames)
        {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06d.png", frame);
            std::string error;
            const std::optional<Image> picture = LoadPng((folder / name).string(), error);
            if (!picture)
                return std::vector<Thumbnail>{};
            drawn.push_back(Thumbnail::Of(*picture));
        }
        return drawn;
    }();
    return screens;
}

class WindowRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> missing = MissingTool())
            GTEST_SKIP() << "no window run: " << missing.value();
        m_folder = std::filesystem::current_path() / "window-run" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::string why;
        m_display = VirtualDisplay::Start(m_folder, why);
        if (!m_display)
            GTEST_SKIP() << "no virtual display could be started: " << why;
        ASSERT_EQ(HeadlessScreens().size(), std::size_t{kScreenCount})
            << "the headless start did not picture its screens (see the test's window-run folder, "
               "headless/game.log)";
    }

    // Opens the game on a data folder of its own and clicks through the start into the hub,
    // leaving a dump of each screen in the test's folder. False, with the failure added, when a
    // screen does not come.
    bool ClickIntoTheHub(const std::filesystem::path& dataFolder,
                         std::map<std::string, std::string> environment)
    {
        environment["LC_ALL"] = "en_GB.UTF-8";
        std::string why;
        m_window =
            GameWindow::Open(GameBinary(), *m_display, dataFolder, environment, m_folder / "game.log", why);
        if (!m_window)
        {
            ADD_FAILURE() << why;
            return false;
        }
        for (std::size_t screen = 0; screen < kScreenCount; ++screen)
        {
            const std::filesystem::path dump =
                m_folder / (std::to_string(screen) + "-" + kScreenNames[screen] + ".xwd");
            const GameWindow::Wait wait =
                m_window->WaitForScreen(HeadlessScreens(), screen, kSameScreen, dump, 30s);
            if (!wait.reached)
            {
                ADD_FAILURE() << "the window does not show the " << kScreenNames[screen] << " (nearest: the "
                              << kScreenNames[wait.nearest] << ", distance " << wait.distance << "; see "
                              << dump << ")";
                return false;
            }
            if (screen < kCampaignHub)
            {
                // The time a player takes to read a screen; longer than a button's cool-down.
                std::this_thread::sleep_for(500ms);
                EXPECT_TRUE(m_window->Click(kTouches[screen].x, kTouches[screen].y));
            }
        }
        return true;
    }

    std::filesystem::path m_folder;
    std::optional<VirtualDisplay> m_display;
    std::optional<GameWindow> m_window;
};

TEST_F(WindowRunTest, RealClicksTakeANewPlayerThroughTheStartIntoTheCampaignHub)
{
    TempDataDir data;
    ASSERT_TRUE(ClickIntoTheHub(data.path(), {{"SDL_AUDIODRIVER", "dummy"}}));
    EXPECT_TRUE(m_window->Running());
}

// The peak of the signed 16-bit samples of `file` from byte `from`, in dBFS (-infinity for silence).
double PeakDbfs(const std::filesystem::path& file, std::uintmax_t from, std::uintmax_t length)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<char> bytes(length);
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    int peak = 0;
    for (std::streamsize i = 0; i + 1 < in.gcount(); i += 2)
    {
        const auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]) |
                                      static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i) + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return 20.0 * std::log10(static_cast<double>(peak) / 32768.0);
}

// Writes sound settings with the music track off into the data folder (the TempDataDir the
// variable points to), as the settings popup leaves them.
void MuteMusic()
{
    SoundManagerSettingsInfo info;
    info.Settings.MusicOn = false;
    EXPECT_TRUE(info.SaveSoundSettings());
}

TEST_F(WindowRunTest, TheHubsThemeIsHeardAndTheMutedMusicLeavesSilence)
{
    struct Case
    {
        const char* name;
        bool musicOn;
    };
    for (const Case& c : {Case{"music on", true}, Case{"music muted", false}})
    {
        SCOPED_TRACE(c.name);
        TempDataDir data;
        if (!c.musicOn)
            MuteMusic();
        const std::filesystem::path output = m_folder / (std::string(c.musicOn ? "on" : "muted") + ".raw");
        ASSERT_TRUE(
            ClickIntoTheHub(data.path(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output}}));
        // From the hub on, no input: only what the hub plays by itself.
        ASSERT_TRUE(std::filesystem::exists(output)) << "the disk audio driver wrote no file";
        const std::uintmax_t from = std::filesystem::file_size(output);
        // The driver paces itself in real time; on a loaded machine the game may write more slowly,
        // so the span is waited for (up to five times its length) rather than slept.
        const auto length = static_cast<std::uintmax_t>(kListenSeconds * kBytesPerSecond) / 2;
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(kListenSeconds * 5000));
        while (std::filesystem::file_size(output) < from + length &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_GE(std::filesystem::file_size(output), from + length) << "the disk driver wrote too little";
        const double peak = PeakDbfs(output, from, length);
        if (c.musicOn)
            EXPECT_GT(peak, kAudibleDbfs);
        else
            EXPECT_LT(peak, kSilentDbfs);
        m_window.reset();
    }
}

} // namespace
} // namespace ostrel::testing
