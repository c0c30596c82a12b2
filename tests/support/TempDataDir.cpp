#include "tests/support/TempDataDir.h"

#include <cstdlib>
#include <random>
#include <string>

namespace ostrel::testing
{

TempDataDir::TempDataDir()
{
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    do
    {
        m_path = base / ("ostrelfane-test-" + std::to_string(device()));
    } while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
    setenv("OSTRELFANE_DATA_DIR", m_path.c_str(), 1);
}

TempDataDir::~TempDataDir()
{
    unsetenv("OSTRELFANE_DATA_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace ostrel::testing
