#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(CommandLine, ReadsTheHeadlessRun)
{
    std::string error;
    const auto line = CommandLine::Parse(
        {"--headless", "--frames", "30", "--data-dir", "/tmp/x", "--content-dir", "/tmp/content"}, error);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 30u);
    EXPECT_EQ(line->dataDir, "/tmp/x");
    EXPECT_EQ(line->contentDir, "/tmp/content");
}

TEST(CommandLine, RefusesBadArgumentsWithAReason)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},      {"--frames", "-1"}, {"--frames", "12x"}, {"--data-dir"}, {"--data-dir", ""},
        {"--content-dir"}, {"--fly"}};
    for (const auto& arguments : bad)
    {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}
