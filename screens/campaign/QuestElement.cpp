/*
 * Fills one quest row and turns its two buttons into events shared by the rows. Setup stores the
 * kind, the objective and the tab word and writes the fixed texts; UpdateProgression then compares
 * a counter with the stored objective, so Setup has to run first. The click handlers read the
 * stored values at the click, so a later Setup needs no new subscription. References that are not
 * set are skipped.
 */
#include "screens/campaign/QuestElement.h"

#include "engine/core/Object.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace ostrel
{

namespace
{

void ShowButton(PushButton* button, bool shown)
{
    if (button != nullptr)
        button->GetObject().SetActive(shown);
}

void Write(Text* text, const std::string& value)
{
    if (text != nullptr)
        text->SetText(value);
}

} // namespace

std::string QuestElement::KindName(QuestType questType)
{
    switch (questType)
    {
    case QuestType::LevelUpCharacter:
        return "LevelUpCharacter";
    case QuestType::StartBattle:
        return "StartBattle";
    case QuestType::WatchVideo:
        return "WatchVideo";
    case QuestType::CollectEarning:
        return "CollectEarning";
    case QuestType::UpgradeItem:
        return "UpgradeItem";
    }
    // Reached by a value outside the named kinds, which then goes by its number.
    return std::to_string(static_cast<int>(questType));
}

std::string QuestElement::NameTerm(QuestType questType)
{
    std::string term = "QUEST_" + KindName(questType);
    // LevelUpCharacter becomes QUEST_LEVELUPCHARACTER, with no separator between the words. The
    // unsigned char parameter matters because std::toupper is undefined for negative char values.
    std::transform(term.begin(), term.end(), term.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    return term;
}

void QuestElement::OnStarted()
{
    // Rows are made while the popup shows: the builder hands the buttons over after the
    // component is added, so the subscriptions wait for the start.
    Component::OnStarted();
    if (PushButton* claim = validateQuestButton.Get())
        claim->onClick.Add(*this, [this] { onClaimQuestClicked.Invoke(m_questTime); });
    if (PushButton* go = gotoQuestButton.Get())
        go->onClick.Add(*this, [this] { onGoToQuestClicked.Invoke(m_questType); });
}

void QuestElement::Setup(QuestType questType, int questPointReward, int hcReward, int objective,
                         std::string questTime)
{
    m_questType = questType;
    m_objective = objective;
    m_questTime = std::move(questTime);
    // Scripted players and tests find a row's buttons by the quest kind.
    if (PushButton* claim = validateQuestButton.Get())
        claim->GetObject().SetName("Claim" + KindName(questType));
    if (PushButton* go = gotoQuestButton.Get())
    {
        go->GetObject().SetName("GoTo" + KindName(questType));
        go->SetAdsButton(questType == QuestType::WatchVideo);
    }
    if (LocalizedText* name = nameTranslation.Get())
    {
        name->SetTerm(NameTerm(questType));
        name->SetParameter("count", std::to_string(objective));
    }
    Write(questPointRewardText.Get(), std::to_string(questPointReward));
    Write(hcRewardText.Get(), std::to_string(hcReward));
}

void QuestElement::UpdateProgression(int progression, bool claimed, int scReward)
{
    // At most one button shows: go while the quest is neither done nor claimed, claim once it is
    // done. A claimed and done quest keeps its claim button, but greyed out from presses.
    const bool done = progression >= m_objective;
    ShowButton(gotoQuestButton.Get(), !done && !claimed);
    ShowButton(validateQuestButton.Get(), done);
    if (PushButton* claim = validateQuestButton.Get())
        claim->SetInteractable(!claimed);
    // The count stops at the objective: a counter of 5 against an objective of 3 reads "3/3".
    Write(progressionText.Get(),
          std::to_string(std::min(progression, m_objective)) + "/" + std::to_string(m_objective));
    // A negative amount is raised to 0 first, since the cast to unsigned would turn it into a huge
    // number.
    Write(scRewardText.Get(),
          MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(std::max(0, scReward)), 4, 2,
                                                   ApplicationManager::currentCulture().decimalSeparator()));
    // An authored objective of 0 is done from the start.
    if (UiImage* fill = progressionFill.Get())
        fill->SetFillAmount(
            m_objective > 0 ? static_cast<float>(progression) / static_cast<float>(m_objective) : 1.0f);
}

} // namespace ostrel
