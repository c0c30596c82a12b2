#include "progression/online/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "progression/PlayerProfileManager.h"

namespace ostrel
{
namespace
{

struct RecordingSink final : AAnalyticsSink, AAttributionSink
{
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override
    {
        events.emplace_back(std::string(name), parameters);
    }
    void TrackEvent(std::string_view name, const AttributionParameters& parameters) override
    {
        tracked.emplace_back(std::string(name), parameters);
    }
    std::vector<std::pair<std::string, AnalyticsParameters>> events;
    std::vector<std::pair<std::string, AttributionParameters>> tracked;
};

class AnalyticsTest : public ::testing::Test
{
protected:
    AnalyticsTest() { AnalyticsManager::SetSinks(&engineSink, &hostedSink, &attribution); }
    ~AnalyticsTest() override { AnalyticsManager::SetSinks(nullptr, nullptr, nullptr); }

    RecordingSink engineSink;
    RecordingSink hostedSink;
    RecordingSink attribution;
};

TEST_F(AnalyticsTest, TheHostedServiceGetsTextsInOrderAndTheEngineTheValues)
{
    AnalyticsManager::TutoStepFinished(4);
    AnalyticsManager::LogEvent("Opened");
    ASSERT_EQ(engineSink.events.size(), 2u);
    EXPECT_EQ(engineSink.events[0].second, (AnalyticsParameters{{"stepIndex", std::int64_t{4}}}));
    EXPECT_EQ(hostedSink.events[0].second, (AnalyticsParameters{{"stepIndex", std::string("4")}}));
    EXPECT_TRUE(hostedSink.events[1].second.empty());
    EXPECT_EQ(attribution.tracked[0], (std::pair<std::string, AttributionParameters>{
                                          "tutorial_completion", {{"success", ""}, {"tutorial_id", "4"}}}));
    EXPECT_EQ(AnalyticsManager::ValueText(0.25), "0.25");
}

TEST_F(AnalyticsTest, AWonFightReportsTheMirrorsLevelAndTheGlobalIndex)
{
    Engine engine;
    auto* profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
    profile->currentWorld = 1;
    profile->currentLevel = 2;
    AnalyticsManager::LevelComplete();
    ASSERT_EQ(hostedSink.events.size(), 1u);
    EXPECT_EQ(hostedSink.events[0].first, "LevelComplete");
    EXPECT_EQ(hostedSink.events[0].second,
              (AnalyticsParameters{{"World", std::string("1")}, {"Level", std::string("2")}}));
    ASSERT_EQ(attribution.tracked.size(), 1u);
    EXPECT_EQ(attribution.tracked[0].second, (AttributionParameters{{"level", "7"}}));

    AnalyticsManager::TrackAdClick("rewarded", std::string("vault"));
    AnalyticsManager::TrackPurchase({"4.99", "EUR", "com.qzv.ostrelfane.gems", "GPA.1"});
    EXPECT_EQ(attribution.tracked[1].second,
              (AttributionParameters{{"ad_type", "rewarded"}, {"placement", "vault"}}));
    EXPECT_EQ(attribution.tracked[2].second.size(), 6u);
}

} // namespace
} // namespace ostrel
