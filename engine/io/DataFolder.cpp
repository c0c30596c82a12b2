#include "engine/io/DataFolder.h"

#include "engine/io/Files.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace ostrel
{

namespace
{

std::filesystem::path& FlagPath()
{
    static std::filesystem::path path;
    return path;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder()
{
    if (std::string home = Environment("HOME"); !home.empty())
        return home;
    // A session without $HOME (a service, a bare container) still has a password entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] != '\0')
        return entry->pw_dir;
    return std::filesystem::current_path();
}

} // namespace

void DataFolder::SetFromFlag(std::string_view path)
{
    FlagPath() = std::filesystem::path(path);
}

std::filesystem::path DataFolder::Path()
{
    if (!FlagPath().empty())
        return FlagPath();
    if (std::string own = Environment("OSTRELFANE_DATA_DIR"); !own.empty())
        return own;
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute())
        return xdg / "ostrelfane";
    return HomeFolder() / ".local" / "share" / "ostrelfane";
}

bool DataFolder::Ensure()
{
    if (!Files::CreateFolders(Path()))
        return false;
    Files::RemoveStaleTemporaries(Path());
    return true;
}

} // namespace ostrel
