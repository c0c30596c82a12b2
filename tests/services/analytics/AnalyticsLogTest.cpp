#include "services/analytics/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

// Read in file order, so the test sees the parameters' order as written.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file)
{
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(AnalyticsLogTest, AppendsOneLinePerEventWithParametersInOrder)
{
    testing::TempDataDir folder;
    const auto file = folder.path() / AnalyticsLog::kFileName;
    AnalyticsLog engine(file, "engine");
    AnalyticsLog attribution(file, "attribution");
    engine.LogEvent("TutoStepFinished",
                    {{"stepIndex", std::int64_t{3}}, {"ratio", 0.5}, {"name", "Play\n\"now\""}});
    engine.LogEvent("Empty", {});
    attribution.TrackEvent("level_achieved", {{"level", "7"}});

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(lines[0]["service"], "engine");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"stepIndex":3,"ratio":0.5,"name":"Play\n\"now\""})");
    EXPECT_TRUE(lines[1]["parameters"].empty());
    EXPECT_EQ(lines[2], nlohmann::ordered_json({{"service", "attribution"},
                                                {"event", "level_achieved"},
                                                {"parameters", {{"level", "7"}}}}));
}

TEST(AnalyticsLogTest, AnUnwritableLogDropsEventsWithOneWarning)
{
    testing::TempDataDir folder;
    AnalyticsLog log(folder.path() / "missing" / "analytics.log", "hosted");
    LogCapture capture;
    log.LogEvent("A", {});
    log.LogEvent("B", {});
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(AnalyticsLogTest, AFifoAtTheLogDropsEventsWithoutWaitingForAReader)
{
    testing::TempDataDir folder;
    const auto fifo = folder.path() / AnalyticsLog::kFileName;
    ASSERT_TRUE(testing::MakeFifo(fifo));
    AnalyticsLog log(fifo, "engine");
    LogCapture capture;
    EXPECT_TRUE(testing::ReturnsWithoutBlocking(fifo, [&] { log.LogEvent("A", {}); }));
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
} // namespace ostrel
