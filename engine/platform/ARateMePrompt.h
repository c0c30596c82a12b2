// The rate-me prompt: armed at start with its timing rules, it later asks the player through the
// game's rating popup and takes the popup's answer.
#pragma once

#include <vector>

namespace ostrel
{

class ARateMePrompt
{
public:
    struct Rules
    {
        int requiredCustomEvents = 0;
        float hoursUntilFirstShow = 0.0f; // after the first launch
        float hoursOfPostponement = 0.0f; // after a neutral answer
    };

    enum class Answer
    {
        Positive,
        Neutral,
        Negative,
    };

    virtual ~ARateMePrompt() = default;

    virtual void Arm(const Rules& rules) = 0;
    virtual void Initialize() = 0;
    virtual void GiveAnswer(Answer answer) = 0;
};

// The desktop stand-in: there is no store page to rate, so it logs and remembers its calls.
class LoggingRateMePrompt : public ARateMePrompt
{
public:
    void Arm(const Rules& rules) override;
    void Initialize() override;
    void GiveAnswer(Answer answer) override;

    bool armed() const { return m_armed; }
    bool initialized() const { return m_initialized; }
    const Rules& rules() const { return m_rules; }
    const std::vector<Answer>& answers() const { return m_answers; }

private:
    bool m_armed = false;
    bool m_initialized = false;
    Rules m_rules;
    std::vector<Answer> m_answers;
};

} // namespace ostrel
