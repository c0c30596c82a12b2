#include "engine/platform/AHaptics.h"

#include "engine/io/Log.h"

#include <string>

namespace ostrel
{

void LoggingHaptics::SetActive(bool active)
{
    m_active = active;
    Log::Debug(std::string("Haptics ") + (active ? "on" : "off"));
}

void LoggingHaptics::Play(Pattern pattern)
{
    if (!m_active)
        return;
    m_played.push_back(pattern);
    Log::Debug(std::string("Haptics: ") + PatternName(pattern));
}

const char* LoggingHaptics::PatternName(Pattern pattern)
{
    switch (pattern)
    {
    case Pattern::Selection:
        return "selection";
    case Pattern::Success:
        return "success";
    case Pattern::Failure:
        return "failure";
    case Pattern::LightImpact:
        return "light impact";
    case Pattern::MediumImpact:
        return "medium impact";
    case Pattern::HeavyImpact:
        return "heavy impact";
    }
    return "?";
}

} // namespace ostrel
