// The application's version and identifier, set once at start from the configuration and read by
// the version gate, the backend login and the analytics.
#pragma once

#include <string>
#include <string_view>

namespace ostrel
{

class ApplicationInfo
{
public:
    // Both default to empty until the application sets them.
    static void Set(std::string_view version, std::string_view identifier);
    static const std::string& version();
    static const std::string& identifier();
};

} // namespace ostrel
