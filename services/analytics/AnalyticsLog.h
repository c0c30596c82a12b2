// The analytics and attribution stand-in: every event becomes one JSON line appended to a log
// file ("analytics.log" in the data folder), tagged with the service that would have received it.
#pragma once

#include <filesystem>
#include <string>

#include "services/analytics/AAnalyticsSink.h"

namespace ostrel
{

class AnalyticsLog final : public AAnalyticsSink, public AAttributionSink
{
public:
    static constexpr const char* kFileName = "analytics.log";

    // `service` names the receiving service in each line ("engine", "hosted", "attribution").
    // Several logs may share one file: each line is appended whole and the file closed again. The
    // file is created readable by its owner only; a FIFO or a device at its name is refused
    // without blocking, and the events are dropped.
    AnalyticsLog(std::filesystem::path file, std::string service);

    // {"service": ..., "event": ..., "parameters": {name: value, ...}}, parameters in order.
    // A line that cannot be written is dropped; the first such failure is logged as a warning.
    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void TrackEvent(std::string_view eventName, const AttributionParameters& parameters) override;

    const std::filesystem::path& file() const { return m_file; }

private:
    void Append(const std::string& line);

    std::filesystem::path m_file;
    std::string m_service;
    bool m_warned = false;
};

} // namespace ostrel
