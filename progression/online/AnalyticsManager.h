// The game's analytics: named events with parameters to the engine's analytics and to the hosted
// analytics service, and the milestones, ad views and clicks and store purchases reported to the
// attribution service. Called on the main loop only; sending never fails from the game's side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/AAnalyticsSink.h"

namespace ostrel
{

class AnalyticsManager
{
public:
    // What the store reports of a processed purchase.
    struct Purchase
    {
        // The localised price as a decimal text ("4.99").
        std::string localizedPrice;
        std::string isoCurrencyCode;
        std::string productId;
        // The store receipt's transaction id: order id and receipt id at once.
        std::string transactionID;
    };

    // The sinks are not owned; null drops that service's events. Until set, nothing is sent.
    static void SetSinks(AAnalyticsSink* engineAnalytics, AAnalyticsSink* hostedAnalytics,
                         AAttributionSink* attribution);

    static void LogEvent(const std::string& eventName);
    // The engine's analytics gets the parameters unchanged; the hosted service one text per
    // parameter, in order.
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);

    // The game's events. The level events read the current world and level of the account
    // mirror; "LevelComplete" is followed by the level-achieved attribution event.
    static void LevelStart();
    static void LevelComplete();
    static void LevelFailed();
    // The saved tutorial step index before it is increased; with the tutorial-completion
    // attribution event.
    static void TutoStepFinished(int stepIndex);
    static void ButtonClick(const std::string& objectName);

    // Attribution events.
    static void TrackLevelAchieved(int globalLevelIndex);
    static void TrackTutorialCompletion(int stepIndex);
    // `adType` "interstitial" or "rewarded"; a rewarded click names its placement.
    static void TrackAdView(std::string_view adType);
    static void TrackAdClick(std::string_view adType, const std::optional<std::string>& placement);
    static void TrackPurchase(const Purchase& purchase);

    // The text the hosted analytics service receives for a value.
    static std::string ValueText(const AnalyticsValue& value);
};

} // namespace ostrel
