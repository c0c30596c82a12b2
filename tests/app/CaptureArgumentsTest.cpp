#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(CommandLine, ReadsScreenshotsAndReplayedInput)
{
    std::string error;
    const auto line = CommandLine::Parse(
        {"--headless", "--screenshot", "shots", "--every", "15", "--input", "taps.txt"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->screenshotDir, "shots");
    EXPECT_EQ(line->every, 15u);
    EXPECT_EQ(line->inputFile, "taps.txt");

    const auto defaults = CommandLine::Parse({"--screenshot", "shots"}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->every, 60u);
    EXPECT_TRUE(defaults->inputFile.empty());
}

TEST(CommandLine, RefusesBadCaptureArguments)
{
    const std::vector<std::vector<std::string>> bad = {{"--screenshot"},
                                                       {"--screenshot", ""},
                                                       {"--screenshot", "d", "--every", "0"},
                                                       {"--screenshot", "d", "--every"},
                                                       {"--every", "5"},
                                                       {"--input"},
                                                       {"--input", ""}};
    for (const auto& arguments : bad)
    {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error)) << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}
