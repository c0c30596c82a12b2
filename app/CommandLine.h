// The game's command line: what to run (window or headless), for how long and where to keep data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

struct CommandLine
{
    bool headless = false;
    // Stop after this many frames; none: run until quit.
    std::optional<std::uint64_t> frames;
    std::string dataDir;
    // The authored data folder; empty: the default (see ContentFolder).
    std::string contentDir;
    // Write a PNG of the canvas into this folder every `every` frames (and of the last frame
    // of a --frames run); empty: no screenshots. Headless runs draw offscreen for it.
    std::string screenshotDir;
    std::uint64_t every = 60;
    // Replay the touches and keys recorded in this file; empty: none.
    std::string inputFile;
    bool help = false;

    // Parses argv. On a bad argument returns nothing and sets `error` to a sentence for the user.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};

} // namespace ostrel
