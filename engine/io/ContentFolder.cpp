#include "engine/io/ContentFolder.h"

#include <cstdlib>
#include <string>

namespace ostrel
{

namespace
{

std::string& FlagValue()
{
    static std::string value;
    return value;
}

} // namespace

void ContentFolder::SetFromFlag(std::string_view path)
{
    FlagValue() = std::string(path);
}

std::filesystem::path ContentFolder::Path()
{
    if (!FlagValue().empty())
        return FlagValue();
    if (const char* fromEnvironment = std::getenv("OSTRELFANE_CONTENT_DIR");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return OSTREL_SOURCE_CONTENT_DIR;
}

} // namespace ostrel
