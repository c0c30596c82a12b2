#include "app/CommandLine.h"

#include "engine/platform/ApplicationInfo.h"

#include <charconv>

namespace ostrel
{

namespace
{

bool ParseCount(const std::string& text, std::uint64_t& value)
{
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    CommandLine line;
    bool everyGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--headless")
        {
            line.headless = true;
        }
        else if (argument == "--help" || argument == "-h")
        {
            line.help = true;
        }
        else if (argument == "--frames")
        {
            std::uint64_t frames = 0;
            if (!hasValue || !ParseCount(arguments[++i], frames))
            {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            line.frames = frames;
        }
        else if (argument == "--data-dir")
        {
            if (!hasValue || arguments[i + 1].empty())
            {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            line.dataDir = arguments[++i];
        }
        else if (argument == "--content-dir")
        {
            if (!hasValue || arguments[i + 1].empty())
            {
                error = "--content-dir needs a folder";
                return std::nullopt;
            }
            line.contentDir = arguments[++i];
        }
        else if (argument == "--screenshot")
        {
            if (!hasValue || arguments[i + 1].empty())
            {
                error = "--screenshot needs a folder";
                return std::nullopt;
            }
            line.screenshotDir = arguments[++i];
        }
        else if (argument == "--every")
        {
            std::uint64_t every = 0;
            if (!hasValue || !ParseCount(arguments[++i], every) || every == 0)
            {
                error = "--every needs a whole number of frames, 1 or more";
                return std::nullopt;
            }
            line.every = every;
            everyGiven = true;
        }
        else if (argument == "--input")
        {
            if (!hasValue || arguments[i + 1].empty())
            {
                error = "--input needs a file";
                return std::nullopt;
            }
            line.inputFile = arguments[++i];
        }
        else
        {
            error = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
    }
    if (everyGiven && line.screenshotDir.empty())
    {
        error = "--every needs --screenshot";
        return std::nullopt;
    }
    return line;
}

const char* CommandLine::Usage()
{
    static const std::string usage = []
    {
        const std::string name = ApplicationInfo::kProductName;
        const std::string under(std::string("usage: ").size() + name.size() + 1, ' ');
        return "usage: " + name +
               " [--headless] [--frames N] [--data-dir DIR] [--screenshot DIR [--every N]]\n" + under +
               "[--input FILE] [--content-dir DIR]\n" +
               "  --headless        run without a window or sound, on the manual clock\n"
               "  --frames N        stop after N frames\n"
               "  --data-dir DIR    keep the save file, settings and account data in DIR\n"
               "  --screenshot DIR  write a PNG of the screen into DIR every N frames (default 60)\n"
               "                    and of the last frame; headless runs draw offscreen for it\n"
               "  --input FILE      replay the touches and keys recorded in FILE\n"
               "  --content-dir DIR read the game's authored data from DIR\n"
               "       " +
               name + " fight --level W-L --heroes ID:LEVEL,... [--seed S] [--json]\n" +
               "                    simulate one fight headless and print its summary\n";
    }();
    return usage.c_str();
}

} // namespace ostrel
