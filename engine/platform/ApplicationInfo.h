// The application's name, version and identifier: the name and identifier are the product's, the
// version is set once at start from the configuration; read by the version gate, the backend login
// and the analytics.
#pragma once

#include <string>
#include <string_view>

namespace ostrel
{

class ApplicationInfo
{
public:
    // The product's name: the executable, the window title and the prefix of its messages.
    static constexpr const char* kProductName = "ostrelfane";
    // The product's store and backend identifier; its in-app products' ids begin with it.
    static constexpr const char* kProductIdentifier = "com.qzv.ostrelfane";

    // Both default to empty until the application sets them.
    static void Set(std::string_view version, std::string_view identifier);
    static const std::string& version();
    static const std::string& identifier();
};

} // namespace ostrel
