#include "engine/io/FilePreferences.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPreferences.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(Preferences, KeyHoldsOneKindAndOtherKindsReadTheirFallback)
{
    MemoryPreferences store;
    EXPECT_FALSE(store.HasKey("GDPRAnswered"));
    EXPECT_EQ(store.GetInt("GDPRAnswered", 7), 7);

    store.SetInt("k", 3);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", 0), 3);
    EXPECT_EQ(store.GetFloat("k", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("k", "none"), "none");

    store.SetFloat("k", 0.25f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", 0.0f), 0.25f);

    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
}

TEST(Preferences, FileStoreKeepsEveryKindAcrossRuns)
{
    testing::TempDataDir data;
    const auto file = data.path() / "sub" / FilePreferences::kFileName;
    {
        FilePreferences store(file);
        store.SetInt("int", -42);
        store.SetInt("one", 1);
        store.SetFloat("float", 1.0f);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetString("text", "h\xC3\xA9ros \"quoted\"");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    FilePreferences again(file);
    EXPECT_EQ(again.GetInt("int"), -42);
    EXPECT_EQ(again.GetInt("one"), 1);
    EXPECT_EQ(again.GetFloat("float", 0.0f), 1.0f);
    EXPECT_EQ(again.GetInt("float", 9), 9) << "a float stays a float";
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(again.GetString("text"), "h\xC3\xA9ros \"quoted\"");
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST(Preferences, FileStoreSavesUnsavedChangesWhenItGoes)
{
    testing::TempDataDir data;
    const auto file = data.path() / FilePreferences::kFileName;
    {
        FilePreferences store(file);
        store.SetInt("GDPRAnswered", 1);
    }
    EXPECT_EQ(FilePreferences(file).GetInt("GDPRAnswered"), 1);
}

TEST(Preferences, CorruptFileGivesAnEmptyStoreAndMalformedEntriesAreSkipped)
{
    testing::TempDataDir data;
    const auto file = data.path() / FilePreferences::kFileName;
    {
        ASSERT_EQ(Files::WriteAtomic(file, "{\"good\":{\"int\":"), Files::Error::None);
        LogCapture log;
        FilePreferences store(file);
        EXPECT_FALSE(store.HasKey("good"));
        EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {file.string()}));
    }
    ASSERT_EQ(Files::WriteAtomic(
                  file, R"({"good":{"int":5},"big":{"int":4294967296},"odd":{"bool":true},"bare":3})"),
              Files::Error::None);
    LogCapture log;
    FilePreferences store(file);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("bare"));
    EXPECT_TRUE(log.Contains("\"big\""));
}

} // namespace
} // namespace ostrel
