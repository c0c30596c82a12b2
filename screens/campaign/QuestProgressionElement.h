// One milestone on the quest-point bar of the quest popup: its cost in quest points and the
// picture of its reward; once the bar reaches it and until it is claimed, its button bounces with
// a badge.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class QuestProgressionElement : public Component
{
public:
    // Raised with the milestone's tab word ("daily", "weekly", "monthly") by its button.
    static inline Event<const std::string&> onClaimQuestProgressionClicked;

    // Authored.
    Ref<PushButton> validateQuestButton;
    Ref<Text> objectiveText;
    Ref<UiImage> rewardIcon;

    // `objective` is the cost in quest points; `icon` the reward's picture name (empty: none).
    void Setup(int objective, std::string questType, const std::string& icon);
    void UpdateProgression(int progression, bool claimed);

    int objective() const { return m_objective; }
    bool claimable() const { return m_claimable; }

protected:
    void OnStarted() override;

private:
    int m_objective = 0;
    std::string m_questType;
    bool m_claimable = false;
};

} // namespace ostrel
