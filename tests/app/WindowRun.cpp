/*
 * Runs programs as child processes and works the game through X command line tools. VirtualDisplay
 * starts a server, and GameWindow::Open starts the game on it and finds its window id, which
 * clicks and captures then pass to RunCommand. A capture goes from a dump file through ReadXwd to
 * an Image, and WaitForScreen shrinks it to a Thumbnail to compare with the references. Server and
 * game each belong to a ChildProcess that stops them on destruction. A GameWindow keeps only the
 * display's name, so the VirtualDisplay must outlive it.
 */
#include "tests/app/WindowRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace ostrel::testing
{
namespace
{

using namespace std::chrono_literals;

// A file name or argument passed through the shell as one word.
std::string Quoted(const std::string& text)
{
    // Nothing is special to the shell inside single quotes except the quote itself, which is
    // written by closing, adding an escaped quote and reopening: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // The caller guarantees that offset + 3 is inside the bytes. The casts come before the shifts
    // because a byte would otherwise be promoted to a signed int, which a shift by 24 can
    // overflow.
    return static_cast<std::uint32_t>(bytes[offset]) << 24 |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

// The lowest set bit of a colour mask, and the channel's value scaled to 0..1.
float Channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without a set bit the search below would never find its end.
    if (mask == 0)
        return 0.0f;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    // With mask 0xFF00 and pixel 0x123456 the shift is 8, so the result is 0x34 / 0xFF = 52 / 255,
    // about 0.2.
    return static_cast<float>((pixel & mask) >> shift) / static_cast<float>(mask >> shift);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& log)
{
    // The parent leaves here with the child's id. If fork fails the id is -1, and Running then
    // reports false.
    m_pid = fork();
    if (m_pid != 0)
        return;
    // From here on only the child runs. The log is truncated at each start, and if it can't be
    // opened the child keeps the output it inherited.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0)
    {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
    }
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    // The pointers refer to the strings in arguments, which stay alive until execvp replaces the
    // process; execvp needs the closing null to find the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and buffered output copied
    // from the parent, which must not run twice.
    _exit(127);
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Running()
{
    // This guard matters beyond speed: to waitpid, -1 means whichever child ends first.
    if (m_pid <= 0)
        return false;
    int status = 0;
    // With WNOHANG, 0 means the child still runs. Otherwise it has been reaped by this call, and
    // its id is forgotten because the system may give the number to another process.
    if (waitpid(m_pid, &status, WNOHANG) == 0)
        return true;
    m_pid = -1;
    return false;
}

void ChildProcess::Stop()
{
    if (!Running())
        return;
    kill(m_pid, SIGTERM);
    // At most 20 waits of 100 ms. Running also reaps the child, so the loop ends soon after it
    // exits.
    for (int tick = 0; tick < 20 && Running(); ++tick)
        std::this_thread::sleep_for(100ms);
    if (Running())
    {
        // SIGKILL can't be caught or ignored, so a blocking wait is used to reap the child.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

bool OnPath(const std::string& program)
{
    return std::system(("command -v " + Quoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<std::string> RunCommand(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string output;
    std::array<char, 256> buffer{};
    // Reads until fread returns 0; the length is passed along, so zero bytes in the output are
    // kept.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    // pclose waits for the command and gives its status. Output already read is dropped when that
    // status isn't 0.
    return pclose(pipe) == 0 ? std::optional<std::string>(output) : std::nullopt;
}

VirtualDisplay::VirtualDisplay(std::string name, std::unique_ptr<ChildProcess> server)
    : m_name(std::move(name)), m_server(std::move(server))
{
}

std::optional<VirtualDisplay> VirtualDisplay::Start(const std::filesystem::path& folder, std::string& why)
{
    if (!OnPath("Xvfb"))
    {
        why = "Xvfb is not installed (make test installs it)";
        return std::nullopt;
    }
    // Two test programs may pick the same free number at once: the loser's server exits, and it
    // tries the next number.
    int number = 99;
    for (int attempt = 0; attempt < 10; ++attempt, ++number)
    {
        // Either the lock file or the socket marks a number as taken: if 99 has a lock and 100 has
        // neither, 100 is tried.
        while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
               std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            ++number;
        const std::string name = ":" + std::to_string(number);
        auto server = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            std::map<std::string, std::string>{}, folder / "xvfb.log");
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
        // Fifty pauses of 100 ms, cut short when the server exits. A server that didn't come up is
        // stopped as its pointer leaves scope, before the next attempt.
        for (int tick = 0; tick < 50 && server->Running(); ++tick)
        {
            // The socket alone isn't enough: the server must also answer a client. Running is
            // asked again last, because the socket and the answer could belong to another
            // program's server that won the same number.
            if (std::filesystem::exists(socket) &&
                RunCommand("DISPLAY=" + name + " xdotool getdisplaygeometry 2>/dev/null") &&
                server->Running())
                return VirtualDisplay(name, std::move(server));
            std::this_thread::sleep_for(100ms);
        }
    }
    why = "Xvfb did not start (see " + (folder / "xvfb.log").string() + ")";
    return std::nullopt;
}

Thumbnail Thumbnail::Of(const Image& picture)
{
    Thumbnail thumbnail;
    // Only whole cells count, and leftover pixels at the right and bottom are dropped. A 540 x 960
    // picture gives 27 columns, 48 rows and 27 * 48 * 3 = 3888 values.
    thumbnail.columns = picture.width / kCell;
    thumbnail.rows = picture.height / kCell;
    thumbnail.rgb.assign(static_cast<std::size_t>(thumbnail.columns * thumbnail.rows * 3), 0.0f);
    for (int y = 0; y < thumbnail.rows * kCell; ++y)
        for (int x = 0; x < thumbnail.columns * kCell; ++x)
        {
            // The picture has four bytes a pixel, the thumbnail three values a cell. At width 540,
            // pixel (45, 30) falls in column 2, row 1, so its cell starts at (27 + 2) * 3 = 87.
            const std::size_t pixel = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            const std::size_t cell =
                static_cast<std::size_t>((y / kCell) * thumbnail.columns + x / kCell) * 3;
            for (std::size_t channel = 0; channel < 3; ++channel)
                thumbnail.rgb[cell + channel] += static_cast<float>(picture.rgba[pixel + channel]) / 255.0f;
        }
    for (float& value : thumbnail.rgb)
        value /= static_cast<float>(kCell * kCell);
    return thumbnail;
}

float Thumbnail::Distance(const Thumbnail& other) const
{
    // The check for no values also keeps the division below from dividing by zero.
    if (columns != other.columns || rows != other.rows || rgb.empty())
        return 1.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < rgb.size(); ++i)
        sum += static_cast<double>(rgb[i] - other.rgb[i]) * static_cast<double>(rgb[i] - other.rgb[i]);
    // The mean is over channel values, not cells: pictures that differ by 1 in red alone are
    // sqrt(1 / 3), about 0.58, apart.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(rgb.size())));
}

std::optional<Image> ReadXwd(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // can't be opened gives no bytes and fails the size check below.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    constexpr std::size_t kHeaderWords = 25;
    if (bytes.size() < kHeaderWords * 4)
    {
        error = path.string() + " is no window dump";
        return std::nullopt;
    }
    // The header is written most significant byte first, whatever the machine.
    const auto word = [&bytes](std::size_t index) { return BigEndian32(bytes, index * 4); };
    const std::uint32_t headerSize = word(0);
    const std::uint32_t format = word(2);
    const std::uint32_t width = word(4);
    const std::uint32_t height = word(5);
    const std::uint32_t byteOrder = word(7);
    const std::uint32_t bitsPerPixel = word(11);
    const std::uint32_t bytesPerLine = word(12);
    const std::uint32_t masks[3] = {word(14), word(15), word(16)};
    const std::uint32_t colours = word(19);
    constexpr std::uint32_t kZPixmap = 2;
    // The pixels follow the header and a colour table of 12 bytes an entry: a 100-byte header with
    // 256 entries puts them at 100 + 3072 = 3172.
    const std::size_t data = static_cast<std::size_t>(headerSize) + static_cast<std::size_t>(colours) * 12;
    // The order matters: width is limited before it is multiplied, so that product can't overflow.
    // The last test makes sure every row lies inside the file, which the pixel loop relies on
    // without checking again.
    if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 ||
        width > 4096 || height > 4096 || bytesPerLine < width * (bitsPerPixel / 8) ||
        data + static_cast<std::size_t>(bytesPerLine) * height > bytes.size())
    {
        error = path.string() + ": not a 24 or 32-bit ZPixmap dump of a sane size";
        return std::nullopt;
    }
    Image picture(static_cast<int>(width), static_cast<int>(height));
    const std::size_t pixelBytes = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            // Rows are bytesPerLine apart, which may be more than the pixels need when rows are
            // padded.
            const std::size_t at = data + static_cast<std::size_t>(y) * bytesPerLine + x * pixelBytes;
            std::uint32_t pixel = 0;
            // Byte order 0 puts the least significant byte first: bytes 10 20 30 (hex) become
            // 0x302010, and 0x102030 in the other order.
            for (std::size_t i = 0; i < pixelBytes; ++i)
                pixel |= static_cast<std::uint32_t>(bytes[at + i])
                         << (8 * (byteOrder == 0 ? i : pixelBytes - 1 - i));
            picture.SetPixel(
                static_cast<int>(x), static_cast<int>(y),
                Color(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2])));
        }
    return picture;
}

GameWindow::GameWindow(std::string display, std::unique_ptr<ChildProcess> process, std::string window)
    : m_display(std::move(display)), m_process(std::move(process)), m_window(std::move(window))
{
}

std::optional<GameWindow> GameWindow::Open(const std::filesystem::path& game, const VirtualDisplay& display,
                                           const std::filesystem::path& dataFolder,
                                           std::map<std::string, std::string> environment,
                                           const std::filesystem::path& log, std::string& why)
{
    // The map is this function's own copy; these two entries replace any the caller gave under the
    // same names.
    environment["DISPLAY"] = display.name();
    environment["OSTRELFANE_DATA_DIR"] = dataFolder.string();
    auto process = std::make_unique<ChildProcess>(std::vector<std::string>{game.string()}, environment, log);
    // With --sync the search waits for a visible window of this process, and timeout ends that
    // wait.
    const std::optional<std::string> found =
        RunCommand("DISPLAY=" + display.name() + " timeout 20 xdotool search --sync --onlyvisible --pid " +
                   std::to_string(process->pid()) + " 2>/dev/null");
    if (!found || found->empty())
    {
        // Returning here destroys process, which stops the game.
        why = "the game's window did not show within 20 s (see " + log.string() + ")";
        return std::nullopt;
    }
    // The search prints one id a line and the first is used; without a newline, substr takes the
    // whole text.
    return GameWindow(display.name(), std::move(process), found->substr(0, found->find('\n')));
}

bool GameWindow::Click(int x, int y) const
{
    // True means that xdotool succeeded, not that the game has reacted; use WaitForScreen for
    // that.
    return RunCommand("DISPLAY=" + m_display + " xdotool mousemove --window " + m_window + " " +
                      std::to_string(x) + " " + std::to_string(y) + " click 1")
        .has_value();
}

std::optional<Image> GameWindow::Capture(const std::filesystem::path& path, std::string& error) const
{
    if (!RunCommand("DISPLAY=" + m_display + " xwd -silent -id " + m_window + " -out " +
                    Quoted(path.string())))
    {
        error = "xwd could not dump the window";
        return std::nullopt;
    }
    return ReadXwd(path, error);
}

GameWindow::Wait GameWindow::WaitForScreen(const std::vector<Thumbnail>& references, std::size_t expected,
                                           float within, const std::filesystem::path& path,
                                           std::chrono::seconds timeout) const
{
    // references must not be empty and expected must be a valid index, since neither is checked.
    Wait wait;
    const auto end = std::chrono::steady_clock::now() + timeout;
    do
    {
        std::string error;
        // A failed capture is simply tried again after the pause, and wait keeps the values of the
        // last one that worked.
        if (const std::optional<Image> picture = Capture(path, error))
        {
            const Thumbnail shown = Thumbnail::Of(*picture);
            wait.nearest = 0;
            // Only a strictly smaller distance replaces the nearest, so on a tie the earlier
            // reference stays.
            for (std::size_t i = 0; i < references.size(); ++i)
                if (shown.Distance(references[i]) < shown.Distance(references[wait.nearest]))
                    wait.nearest = i;
            wait.distance = shown.Distance(references[expected]);
            // Both conditions are needed: being nearest rules out the other screens, and the limit
            // rules out a picture that resembles none of them. With distances 0.08, 0.03 and 0.20,
            // expected 1 is reached for a limit of 0.05 but not for 0.02.
            wait.reached = wait.nearest == expected && wait.distance < within;
            if (wait.reached)
                return wait;
        }
        std::this_thread::sleep_for(250ms);
    } while (std::chrono::steady_clock::now() < end);
    return wait;
}

} // namespace ostrel::testing
