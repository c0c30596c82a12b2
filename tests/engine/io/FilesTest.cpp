#include "engine/io/Files.h"

#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace ostrel
{
namespace
{

std::string Text(const Files::ReadResult& read)
{
    return std::string(read.bytes.begin(), read.bytes.end());
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    testing::TempDataDir data;
    const auto file = data.path() / "product.sav";
    ASSERT_EQ(Files::WriteAtomic(file, "first version, longer"), Files::Error::None);
    ASSERT_EQ(Files::WriteAtomic(file, "second"), Files::Error::None);

    EXPECT_EQ(Text(Files::ReadBounded(file, 1024)), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1)
        << "a temporary is left";
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Files, FailedWriteKeepsTheOldFileAndSaysSo)
{
    testing::TempDataDir data;
    // The longest name a folder takes leaves no room for the temporary file's longer name, which
    // makes the write fail even for root.
    const auto file = data.path() / (std::string(250, 's') + ".sav");
    std::ofstream(file) << "kept";

    LogCapture log;
    EXPECT_EQ(Files::WriteAtomic(file, "lost"), Files::Error::WriteFailed);
    EXPECT_TRUE(log.Contains(".sav"));
    EXPECT_EQ(Text(Files::ReadBounded(file, 1024)), "kept");
}

TEST(Files, BoundedReadRefusesWhatItCannotOrMustNotRead)
{
    testing::TempDataDir data;
    const auto file = data.path() / "ten";
    ASSERT_EQ(Files::WriteAtomic(file, "0123456789"), Files::Error::None);

    EXPECT_EQ(Text(Files::ReadBounded(file, 10)), "0123456789");
    const Files::ReadResult tooLarge = Files::ReadBounded(file, 9);
    EXPECT_EQ(tooLarge.error, Files::Error::TooLarge);
    EXPECT_TRUE(tooLarge.bytes.empty());
    EXPECT_EQ(Files::ReadBounded(data.path() / "missing", 10).error, Files::Error::NotFound);
    EXPECT_EQ(Files::ReadBounded(data.path(), 10).error, Files::Error::NotAFile);

    ASSERT_EQ(Files::WriteAtomic(file, ""), Files::Error::None);
    const Files::ReadResult empty = Files::ReadBounded(file, 10);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(Files, RemoveIsDoneWhenNothingIsLeft)
{
    testing::TempDataDir data;
    const auto file = data.path() / "gone";
    ASSERT_EQ(Files::WriteAtomic(file, "x"), Files::Error::None);
    EXPECT_TRUE(Files::Remove(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Remove(file));
}

TEST(Files, AWriteNeverFollowsASymlinkPlantedAtATemporaryName)
{
    testing::TempDataDir data;
    const auto outside = data.path() / "outside";
    ASSERT_EQ(Files::WriteAtomic(outside, "outside"), Files::Error::None);
    const auto file = data.path() / "product.sav";
    std::filesystem::create_symlink(outside, data.path() / "product.sav.tmp");

    ASSERT_EQ(Files::WriteAtomic(file, "saved"), Files::Error::None);
    EXPECT_EQ(Text(Files::ReadBounded(outside, 1024)), "outside");
    EXPECT_EQ(Text(Files::ReadBounded(file, 1024)), "saved");
    EXPECT_TRUE(std::filesystem::is_symlink(data.path() / "product.sav.tmp"));
}

TEST(Files, WritersOnOneFolderNeverShareATemporaryName)
{
    testing::TempDataDir data;
    const auto file = data.path() / "product.sav";
    constexpr int kWriters = 8;
    constexpr int kWrites = 30;
    std::vector<int> failures(kWriters, 0);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back(
            [&, writer]
            {
                for (int i = 0; i < kWrites; ++i)
                    failures[writer] +=
                        Files::WriteAtomic(file, "writer " + std::to_string(writer)) != Files::Error::None;
            });
    for (std::thread& writer : writers)
        writer.join();
    for (int writer = 0; writer < kWriters; ++writer)
        EXPECT_EQ(failures[writer], 0) << "writer " << writer;
    EXPECT_EQ(Text(Files::ReadBounded(file, 1024)).rfind("writer ", 0), 0u);
}

TEST(Files, AWriteRefusesATargetThatIsNotARegularFile)
{
    testing::TempDataDir data;
    const auto fifo = data.path() / "product.sav";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    const auto folder = data.path() / "preferences.json";
    std::filesystem::create_directory(folder);

    LogCapture log;
    EXPECT_EQ(Files::WriteAtomic(fifo, "x"), Files::Error::NotAFile);
    EXPECT_EQ(Files::WriteAtomic(folder, "x"), Files::Error::NotAFile);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

// Before the type was checked first, opening a FIFO waited for a writer that never came.
TEST(Files, EveryReaderRefusesAFifoAtOnce)
{
    testing::TempDataDir data;
    const auto fifo = data.path() / "sound.settings";
    ASSERT_TRUE(testing::MakeFifo(fifo));

    Files::Error bounded = Files::Error::None;
    EXPECT_TRUE(
        testing::ReturnsWithoutBlocking(fifo, [&] { bounded = Files::ReadBounded(fifo, 1024).error; }));
    EXPECT_EQ(bounded, Files::Error::NotAFile);
    std::string error;
    EXPECT_TRUE(
        testing::ReturnsWithoutBlocking(fifo, [&] { EXPECT_FALSE(JsonText::ReadText(fifo, 1024, error)); }));
    EXPECT_EQ(error, "not a regular file");
    Files::Error appended = Files::Error::None;
    EXPECT_TRUE(testing::ReturnsWithoutBlocking(fifo, [&] { appended = Files::Append(fifo, "line\n"); }));
    EXPECT_EQ(appended, Files::Error::NotAFile);
}

// A /proc file says it is empty and then yields bytes; a device never ends.
TEST(Files, AFileThatIsNotWhatItsSizeSaysIsRefused)
{
    EXPECT_EQ(Files::ReadBounded("/proc/self/status", 1 << 20).error, Files::Error::ReadFailed);
    EXPECT_EQ(Files::ReadBounded("/dev/zero", 1 << 20).error, Files::Error::NotAFile);
}

TEST(Files, FoldersAndAppendedFilesAreTheOwnersOnlyWhateverTheUmask)
{
    testing::TempDataDir data;
    const mode_t previous = ::umask(0);
    const auto folder = data.path() / "a" / "b";
    const bool created = Files::CreateFolders(folder);
    const Files::Error appended = Files::Append(folder / "analytics.log", "line\n");
    ::umask(previous);
    ASSERT_TRUE(created);
    ASSERT_EQ(appended, Files::Error::None);
    using std::filesystem::perms;
    for (const auto& made : {data.path() / "a", folder})
        EXPECT_EQ(std::filesystem::status(made).permissions() & perms::all, perms::owner_all) << made;
    EXPECT_EQ(std::filesystem::status(folder / "analytics.log").permissions() & perms::all,
              perms::owner_read | perms::owner_write);
    EXPECT_EQ(Text(Files::ReadBounded(folder / "analytics.log", 64)), "line\n");
}

TEST(Files, OnlyStaleTemporariesOfAtomicWritesAreRemoved)
{
    testing::TempDataDir data;
    const auto nested = data.path() / "SavedData";
    ASSERT_TRUE(Files::CreateFolders(nested));
    const auto stale = data.path() / "product.sav.0123456789abcdef.tmp";
    const auto staleNested = nested / "sound.settings.fedcba9876543210.tmp";
    const auto young = data.path() / "preferences.json.00112233445566ff.tmp";
    const auto notOurs = data.path() / "notes.tmp";
    for (const auto& file : {stale, staleNested, young, notOurs})
        ASSERT_EQ(Files::WriteAtomic(file, "x"), Files::Error::None);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& file : {stale, staleNested, notOurs})
        std::filesystem::last_write_time(file, longAgo);

    EXPECT_EQ(Files::RemoveStaleTemporaries(data.path()), 2u);
    EXPECT_FALSE(Files::Exists(stale));
    EXPECT_FALSE(Files::Exists(staleNested));
    EXPECT_TRUE(Files::Exists(young));
    EXPECT_TRUE(Files::Exists(notOurs));
}

} // namespace
} // namespace ostrel
