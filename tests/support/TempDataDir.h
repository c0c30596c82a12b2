// A fresh data folder for one test: created empty, pointed to by OSTRELFANE_DATA_DIR,
// removed with everything in it when the test ends.
#pragma once

#include <filesystem>

namespace ostrel::testing
{

class TempDataDir
{
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace ostrel::testing
