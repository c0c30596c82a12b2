// The one folder where the game keeps what it writes: save file, sound settings, preferences,
// the backend stand-in's database and the analytics log.
#pragma once

#include <filesystem>
#include <string_view>

namespace ostrel
{

class DataFolder
{
public:
    // Remembers the value of the `--data-dir` flag; an empty value forgets it. The flag wins over
    // every environment variable.
    static void SetFromFlag(std::string_view path);

    // The folder, chosen in this order: the flag, $OSTRELFANE_DATA_DIR, $XDG_DATA_HOME/ostrelfane
    // (only when absolute), ~/.local/share/ostrelfane. The environment is read at every call so a
    // test's temporary folder is seen at once. The folder may not exist yet.
    static std::filesystem::path Path();

    // Creates the folder when missing (owner-only, see Files::CreateFolders) and removes the
    // temporary files that writes killed mid-way left in it. False (and an error line) when it
    // cannot be created.
    [[nodiscard]] static bool Ensure();
};

} // namespace ostrel
