#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace ostrel
{
namespace
{

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolder, ChoosesFlagThenOwnVariableThenXdgThenHome)
{
    struct Case
    {
        const char* flag;
        const char* own;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/flag", "/own", "/xdg", "/flag"},
        {"", "/own", "/xdg", "/own"},
        {"", nullptr, "/xdg", "/xdg/ostrelfane"},
        {"", "", "/xdg", "/xdg/ostrelfane"},
        {"", nullptr, "relative/xdg", "/home/player/.local/share/ostrelfane"},
        {"", nullptr, nullptr, "/home/player/.local/share/ostrelfane"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases)
    {
        ScopedEnv own("OSTRELFANE_DATA_DIR", c.own);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        DataFolder::SetFromFlag(c.flag);
        EXPECT_EQ(DataFolder::Path(), std::filesystem::path(c.expected)) << "flag '" << c.flag << "'";
    }
    DataFolder::SetFromFlag("");
}

TEST(DataFolder, FollowsTheTestFolderAndCreatesIt)
{
    testing::TempDataDir data;
    const auto nested = data.path() / "nested";
    {
        ScopedEnv own("OSTRELFANE_DATA_DIR", nested.c_str());
        EXPECT_EQ(DataFolder::Path(), nested);
        EXPECT_TRUE(DataFolder::Ensure());
    }
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

// A write killed between creating its temporary file and renaming it leaves the temporary behind;
// the next start clears it.
TEST(DataFolder, OpeningItRemovesTheTemporariesOfKilledWrites)
{
    testing::TempDataDir data;
    const auto killed = data.path() / "product.sav.89abcdef01234567.tmp";
    ASSERT_EQ(Files::WriteAtomic(killed, "half a save"), Files::Error::None);
    std::filesystem::last_write_time(killed,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_TRUE(DataFolder::Ensure());
    EXPECT_FALSE(Files::Exists(killed));
}

} // namespace
} // namespace ostrel
