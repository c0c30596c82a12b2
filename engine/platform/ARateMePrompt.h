// The rate-me prompt: armed at start with its timing rules, it later asks the player through the
// game's rating popup and takes the popup's answer.
#pragma once

#include <functional>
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

    // Shows the prompt's question in the game's own screen (which then gives the answer); empty
    // for none.
    using Alert = std::function<void()>;

    virtual void Arm(const Rules& rules) = 0;
    virtual void Initialize() = 0;
    virtual void GiveAnswer(Answer answer) = 0;
    // The prompt asks through `alert` from then on instead of its own question.
    virtual void SetAlert(Alert alert) = 0;
};

// The desktop stand-in: there is no store page to rate, so it logs and remembers its calls, and
// its moment to ask comes only when Prompt is called.
class LoggingRateMePrompt : public ARateMePrompt
{
public:
    void Arm(const Rules& rules) override;
    void Initialize() override;
    void GiveAnswer(Answer answer) override;
    void SetAlert(Alert alert) override;

    // The prompt's moment: asks through the alert; without one it only logs.
    void Prompt();
    bool hasAlert() const { return static_cast<bool>(m_alert); }

    bool armed() const { return m_armed; }
    bool initialized() const { return m_initialized; }
    const Rules& rules() const { return m_rules; }
    const std::vector<Answer>& answers() const { return m_answers; }

private:
    bool m_armed = false;
    bool m_initialized = false;
    Rules m_rules;
    std::vector<Answer> m_answers;
    Alert m_alert;
};

} // namespace ostrel
