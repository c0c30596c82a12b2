#include "services/analytics/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace ostrel
{

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::string service)
    : m_file(std::move(file)), m_service(std::move(service))
{
}

void AnalyticsLog::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters)
{
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        std::visit([&values, &name](const auto& v) { values[name] = v; }, value);
    Append(nlohmann::ordered_json{{"service", m_service}, {"event", eventName}, {"parameters", values}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsLog::TrackEvent(std::string_view eventName, const AttributionParameters& parameters)
{
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        values[name] = value;
    Append(nlohmann::ordered_json{{"service", m_service}, {"event", eventName}, {"parameters", values}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsLog::Append(const std::string& line)
{
    if (Files::Append(m_file, line + '\n') != Files::Error::None && !m_warned)
    {
        m_warned = true;
        Log::Warning("[A] Analytics: cannot append to the analytics log; events are dropped");
    }
}

} // namespace ostrel
