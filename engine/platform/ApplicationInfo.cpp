#include "engine/platform/ApplicationInfo.h"

namespace ostrel
{

namespace
{

struct Values
{
    std::string version;
    std::string identifier;
};

Values& Current()
{
    static Values values;
    return values;
}

} // namespace

void ApplicationInfo::Set(std::string_view version, std::string_view identifier)
{
    Current() = {std::string(version), std::string(identifier)};
}

const std::string& ApplicationInfo::version()
{
    return Current().version;
}

const std::string& ApplicationInfo::identifier()
{
    return Current().identifier;
}

} // namespace ostrel
