// Where the game's analytics and attribution events go: the analytics services take named events
// with parameters, the attribution service named events with text parameters. Sending never
// fails from the game's side; a sink deals with its own failures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostrel
{

// A parameter value: numbers stay numbers, everything else travels as its text.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
// Parameters in the order the game lists them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

class AAnalyticsSink
{
public:
    virtual ~AAnalyticsSink() = default;
    virtual void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

class AAttributionSink
{
public:
    virtual ~AAttributionSink() = default;
    virtual void TrackEvent(std::string_view eventName, const AttributionParameters& parameters) = 0;
};

} // namespace ostrel
