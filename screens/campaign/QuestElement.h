// One quest row of the quest popup: what to do and how many times, the progress counted by the
// server, the quest-point, gem and gold rewards, and a claim button once done or a button to the
// place where the quest is done.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "progression/rules/CatalogRecords.h"

#include <string>

namespace ostrel
{

class QuestElement : public Component
{
public:
    // Raised with the row's tab word ("daily", "weekly", "monthly") by a claim.
    static inline Event<const std::string&> onClaimQuestClicked;
    // Raised with the row's quest kind by its go button.
    static inline Event<QuestType> onGoToQuestClicked;

    // Authored.
    Ref<PushButton> validateQuestButton;
    Ref<PushButton> gotoQuestButton;
    Ref<LocalizedText> nameTranslation;
    Ref<Text> questPointRewardText;
    Ref<Text> scRewardText;
    Ref<Text> hcRewardText;
    Ref<Text> progressionText;
    Ref<UiImage> progressionFill;

    // The quest kind's name in the game's words ("StartBattle").
    static std::string KindName(QuestType questType);
    // The name term of a quest kind: "QUEST_" and the kind's name in capitals.
    static std::string NameTerm(QuestType questType);

    void Setup(QuestType questType, int questPointReward, int hcReward, int objective, std::string questTime);
    // `progression` is the server's counter of the row's kind for its tab; `scReward` the gold the
    // claim pays at the current campaign position.
    void UpdateProgression(int progression, bool claimed, int scReward);

    QuestType questType() const { return m_questType; }
    int objective() const { return m_objective; }
    const std::string& questTime() const { return m_questTime; }

protected:
    void OnStarted() override;

private:
    int m_objective = 0;
    QuestType m_questType = QuestType::LevelUpCharacter;
    std::string m_questTime;
};

} // namespace ostrel
