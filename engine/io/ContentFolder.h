// Where the game's authored data (JSON under content/) is read from.
#pragma once

#include <filesystem>
#include <string_view>

namespace ostrel
{

class ContentFolder
{
public:
    // Remembers the value of the `--content-dir` flag; an empty value forgets it.
    static void SetFromFlag(std::string_view path);

    // The flag, else $OSTRELFANE_CONTENT_DIR, else the content folder of the source tree this
    // build was made from.
    static std::filesystem::path Path();
};

} // namespace ostrel
