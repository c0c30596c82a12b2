#include "engine/io/Files.h"

#include "engine/io/Log.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
    EXPECT_FALSE(Files::Exists(data.path() / "product.sav.tmp"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Files, FailedWriteKeepsTheOldFileAndSaysSo)
{
    testing::TempDataDir data;
    const auto file = data.path() / "product.sav";
    ASSERT_EQ(Files::WriteAtomic(file, "kept"), Files::Error::None);
    // A folder where the temporary file must go makes the write fail even for root.
    std::filesystem::create_directory(data.path() / "product.sav.tmp");

    LogCapture log;
    EXPECT_EQ(Files::WriteAtomic(file, "lost"), Files::Error::WriteFailed);
    EXPECT_TRUE(log.Contains("product.sav"));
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

} // namespace
} // namespace ostrel
