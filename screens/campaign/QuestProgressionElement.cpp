#include "screens/campaign/QuestProgressionElement.h"

#include "engine/core/Object.h"

namespace ostrel
{

void QuestProgressionElement::OnStarted()
{
    // Rows are made while the popup shows: the builder hands the buttons over after the
    // component is added, so the subscriptions wait for the start.
    Component::OnStarted();
    if (PushButton* claim = validateQuestButton.Get())
        claim->onClick.Add(*this, [this] { onClaimQuestProgressionClicked.Invoke(m_questType); });
}

void QuestProgressionElement::Setup(int objective, std::string questType, const std::string& icon)
{
    m_objective = objective;
    m_questType = std::move(questType);
    if (Text* cost = objectiveText.Get())
        cost->SetText(std::to_string(objective));
    if (UiImage* picture = rewardIcon.Get())
    {
        picture->sprite.texture = icon;
        picture->GetObject().SetActive(!icon.empty());
    }
}

void QuestProgressionElement::UpdateProgression(int progression, bool claimed)
{
    m_claimable = progression >= m_objective && !claimed;
    PushButton* claim = validateQuestButton.Get();
    if (claim == nullptr)
        return;
    claim->SetInteractable(m_claimable);
    claim->SetBouncing(m_claimable);
    if (m_claimable)
        claim->ShowNotification(0);
    else
        claim->HideNotification();
}

} // namespace ostrel
