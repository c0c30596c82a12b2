/*
 * Rebuilds the popup's cards on each Init and ties the backdrop button to the popup's closing for
 * as long as the popup exists.
 */
#include "screens/heroes/RewardClaimPopup.h"

#include "engine/core/Engine.h"

namespace ostrel
{

void RewardClaimPopup::Init(const std::vector<RewardInfo>& rewards)
{
    Engine& engine = GetEngine();
    for (const Ref<RewardCard>& card : m_rewardList)
        if (RewardCard* shown = card.Get())
            engine.Destroy(&shown->GetObject());
    m_rewardList.clear();
    // Checked only after the old cards are destroyed, so a popup that cannot make cards ends up
    // empty instead of showing the previous rewards.
    Object* parent = m_rewardCardParent.Get();
    if (!parent || !m_rewardCardTemplate)
        return;
    for (const RewardInfo& reward : rewards)
    {
        RewardCard& card = m_rewardCardTemplate(*parent);
        card.Init(reward);
        m_rewardList.emplace_back(&card);
    }
}

void RewardClaimPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (m_closeModalButton)
        m_closeModalToken = m_closeModalButton->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
}

void RewardClaimPopup::OnDestroyed()
{
    if (m_closeModalButton)
        m_closeModalButton->onClick.Remove(m_closeModalToken);
    m_closeModalToken = 0;
    AClosablePopup::OnDestroyed();
}

} // namespace ostrel
