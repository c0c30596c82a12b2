#include "engine/platform/ARateMePrompt.h"

#include "engine/io/Log.h"

#include <string>
#include <utility>

namespace ostrel
{

void LoggingRateMePrompt::Arm(const Rules& rules)
{
    m_armed = true;
    m_rules = rules;
    Log::Debug("Rate-me prompt armed: first show after " + std::to_string(rules.hoursUntilFirstShow) +
               " h, postponed by " + std::to_string(rules.hoursOfPostponement) + " h");
}

void LoggingRateMePrompt::Initialize()
{
    m_initialized = true;
    Log::Debug("Rate-me prompt initialised");
}

void LoggingRateMePrompt::GiveAnswer(Answer answer)
{
    m_answers.push_back(answer);
    const char* name = answer == Answer::Positive  ? "positive"
                       : answer == Answer::Neutral ? "neutral"
                                                   : "negative";
    Log::Debug(std::string("Rate-me prompt answer: ") + name);
}

void LoggingRateMePrompt::SetAlert(Alert alert)
{
    m_alert = std::move(alert);
}

void LoggingRateMePrompt::Prompt()
{
    if (!m_alert)
    {
        Log::Debug("Rate-me prompt: no alert to ask through");
        return;
    }
    // The alert may replace itself while it runs.
    const Alert alert = m_alert;
    alert();
}

} // namespace ostrel
