// The stand-in's database holds every account's sessions and purchases: it and the folder it
// creates are its owner's only, whatever the umask, and an older build's readable database is
// narrowed when opened.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "services/backend/SqliteDatabase.h"
#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{
namespace
{

using std::filesystem::perms;

// Masking with perms::all keeps the set-id and sticky bits too, so the exact comparisons below
// fail on a stray special bit as well as on a wrong read, write or execute bit.
perms Mode(const std::filesystem::path& path)
{
    return std::filesystem::status(path).permissions() & perms::all;
}

TEST(BackendFilePermissions, TheDatabaseAndItsFolderAreTheOwnersOnly)
{
    TempDataDir folder;
    const std::filesystem::path content = folder.path() / "content";
    WriteTestContent(content);
    // Neither "new" nor "data" exists yet, so opening the service has to create both levels, and
    // both modes are checked.
    const std::filesystem::path data = folder.path() / "new" / "data";
    // The umask belongs to the whole process. Zero strips nothing from requested modes, so the
    // narrow modes must come from the service; the old value is put back before an assertion can
    // leave the test.
    const mode_t previous = ::umask(0);
    std::string error;
    std::unique_ptr<BackendService> service = BackendService::Open({data, content, {}, {}}, error);
    ::umask(previous);
    ASSERT_TRUE(service) << error;

    EXPECT_EQ(Mode(folder.path() / "new"), perms::owner_all);
    EXPECT_EQ(Mode(data), perms::owner_all);
    for (const char* file : {"", "-wal", "-shm"})
    {
        const std::filesystem::path path = data / (std::string(BackendService::kDatabaseFile) + file);
        // The main file has to exist; the two side files are checked if SQLite has left them
        // there.
        if (*file == '\0' || std::filesystem::exists(path))
        {
            EXPECT_EQ(Mode(path), perms::owner_read | perms::owner_write) << path;
        }
    }
}

TEST(BackendFilePermissions, AReadableDatabaseIsNarrowedAndAFifoRefused)
{
    TempDataDir folder;
    const std::filesystem::path database = folder.path() / "old.sqlite";
    std::ofstream{database};
    std::filesystem::permissions(database, perms::owner_read | perms::owner_write | perms::group_read |
                                               perms::others_read);
    std::string error;
    ASSERT_TRUE(SqliteDatabase::Open(database, error)) << error;
    EXPECT_EQ(Mode(database), perms::owner_read | perms::owner_write);

    const std::filesystem::path fifo = folder.path() / "fifo.sqlite";
    // The fifo is owner-only already, so its mode cannot be the reason for the refusal; the error
    // text shows that its kind is.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SqliteDatabase::Open(fifo, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

} // namespace
} // namespace ostrel::testing
