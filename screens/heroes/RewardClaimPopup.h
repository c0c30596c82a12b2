// What the player has just received, as one reward card per line, in a closable popup; a tap on
// the dimmed screen around it closes it like its close button. The shop, the quests, the store
// offers and the hero story open it after a grant.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "progression/rules/RewardInfo.h"
#include "screens/heroes/RewardCard.h"

#include <functional>
#include <vector>

namespace ostrel
{

class RewardClaimPopup : public AClosablePopup
{
public:
    // Makes one card under the given container node and returns it.
    using RewardCardTemplate = std::function<RewardCard&(Object& parent)>;

    // Authored: the button covering the backdrop, the card template and the cards' container.
    Ref<PushButton> m_closeModalButton;
    RewardCardTemplate m_rewardCardTemplate;
    Ref<Object> m_rewardCardParent;

    // Replaces the shown cards with one card per entry, in list order. The caller opens the popup
    // first. Without a template or a container no card is made.
    void Init(const std::vector<RewardInfo>& rewards);

    // The cards shown, in reward order.
    const std::vector<Ref<RewardCard>>& rewardList() const { return m_rewardList; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<Ref<RewardCard>> m_rewardList;
    EventToken m_closeModalToken = 0;
};

} // namespace ostrel
