#include "progression/online/AnalyticsManager.h"

#include <charconv>

#include "engine/io/Log.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"

namespace ostrel
{
namespace
{

AAnalyticsSink* s_engineAnalytics = nullptr;
AAnalyticsSink* s_hostedAnalytics = nullptr;
AAttributionSink* s_attribution = nullptr;

void Attribute(std::string_view eventName, const AttributionParameters& parameters)
{
    if (s_attribution != nullptr)
        s_attribution->TrackEvent(eventName, parameters);
}

void LevelEvent(const char* eventName)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
    {
        Log::Warning(std::string("[A] Analytics: \"") + eventName +
                     "\" without an account mirror is not sent");
        return;
    }
    AnalyticsManager::LogEvent(eventName, {{"World", std::to_string(profile->currentWorld)},
                                           {"Level", std::to_string(profile->currentLevel)}});
}

} // namespace

void AnalyticsManager::SetSinks(AAnalyticsSink* engineAnalytics, AAnalyticsSink* hostedAnalytics,
                                AAttributionSink* attribution)
{
    s_engineAnalytics = engineAnalytics;
    s_hostedAnalytics = hostedAnalytics;
    s_attribution = attribution;
}

void AnalyticsManager::LogEvent(const std::string& eventName)
{
    LogEvent(eventName, {});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (s_engineAnalytics != nullptr)
        s_engineAnalytics->LogEvent(eventName, parameters);
    if (s_hostedAnalytics == nullptr)
        return;
    AnalyticsParameters texts;
    texts.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        texts.emplace_back(name, ValueText(value));
    s_hostedAnalytics->LogEvent(eventName, texts);
}

std::string AnalyticsManager::ValueText(const AnalyticsValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), std::get<double>(value));
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

void AnalyticsManager::LevelStart()
{
    LevelEvent("LevelStart");
}

void AnalyticsManager::LevelComplete()
{
    LevelEvent("LevelComplete");
    if (const PlayerProfileManager* profile = PlayerProfileManager::Instance())
        TrackLevelAchieved(OstrelProfileHelper::globalLevelIndex(*profile));
}

void AnalyticsManager::LevelFailed()
{
    LevelEvent("LevelFailed");
}

void AnalyticsManager::TutoStepFinished(int stepIndex)
{
    LogEvent("TutoStepFinished", {{"stepIndex", std::int64_t{stepIndex}}});
    TrackTutorialCompletion(stepIndex);
}

void AnalyticsManager::ButtonClick(const std::string& objectName)
{
    LogEvent("Button_Click", {{"name", objectName}});
}

void AnalyticsManager::TrackLevelAchieved(int globalLevelIndex)
{
    Attribute("level_achieved", {{"level", std::to_string(globalLevelIndex)}});
}

void AnalyticsManager::TrackTutorialCompletion(int stepIndex)
{
    Attribute("tutorial_completion", {{"success", ""}, {"tutorial_id", std::to_string(stepIndex)}});
}

void AnalyticsManager::TrackAdView(std::string_view adType)
{
    Attribute("ad_view", {{"ad_type", std::string(adType)}});
}

void AnalyticsManager::TrackAdClick(std::string_view adType, const std::optional<std::string>& placement)
{
    AttributionParameters parameters = {{"ad_type", std::string(adType)}};
    if (placement)
        parameters.emplace_back("placement", *placement);
    Attribute("ad_click", parameters);
}

void AnalyticsManager::TrackPurchase(const Purchase& purchase)
{
    Attribute("purchase", {{"revenue", purchase.localizedPrice},
                           {"currency", purchase.isoCurrencyCode},
                           {"quantity", "1"},
                           {"content_id", purchase.productId},
                           {"order_id", purchase.transactionID},
                           {"receipt_id", purchase.transactionID}});
}

} // namespace ostrel
