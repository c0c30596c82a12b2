/*
 * Keeps the picked items together with running totals of their experience and price. Toggle is the
 * only way in; it and Clear change the totals along with the list, so the sums always match the
 * picks. Levels are worked out from the item's own experience plus the picked total.
 */
#include "screens/heroes/ScrapSelection.h"

#include "progression/rules/OstrelHelper.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ostrel
{

ScrapSelection::ScrapSelection(RarityType rarity, int xp)
    : m_factor(OstrelHelper::GetItemXpBase(rarity)), m_xp(std::max(xp, 0))
{
}

ScrapSelection::Candidate ScrapSelection::MakeCandidate(std::string instanceId, RarityType rarity, int xp)
{
    return {std::move(instanceId), std::max(xp, 0) + OstrelHelper::GetItemXpBase(rarity),
            OstrelHelper::GetItemDestroyCost(rarity)};
}

// Judged against the item's own experience only, ignoring current picks; landing exactly on the
// top level is allowed.
bool ScrapSelection::CanList(const Candidate& candidate) const
{
    return OstrelHelper::GetLevelItem(m_xp + candidate.contribution, m_factor) <= OstrelHelper::kMaxItemLevel;
}

int ScrapSelection::LevelWith(int experience) const
{
    // Summed in 64 bits and capped before narrowing, so a huge total reads as a very high level
    // instead of wrapping negative.
    const std::int64_t total = std::int64_t{m_xp} + experience;
    return OstrelHelper::GetLevelItem(static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)), m_factor);
}

int ScrapSelection::PreviewLevel() const
{
    return std::min(LevelWith(m_experience), OstrelHelper::kMaxItemLevel);
}

bool ScrapSelection::Toggle(const Candidate& candidate)
{
    const auto picked =
        std::find_if(m_picked.begin(), m_picked.end(),
                     [&](const Candidate& entry) { return entry.instanceId == candidate.instanceId; });
    // Tested before the cap, so a pick can still be taken back when the item is at its top level.
    // Release subtracts the stored entry's numbers, not those passed in.
    if (picked != m_picked.end())
    {
        Release(static_cast<std::size_t>(picked - m_picked.begin()));
        return true;
    }
    if (LevelWith(m_experience) >= OstrelHelper::kMaxItemLevel)
        return false;
    if (LevelWith(m_experience + candidate.contribution) >= OstrelHelper::kMaxItemLevel)
    {
        // The surplus is what lies above the top level, whatever level the sum would read: the
        // server keeps no level beyond the top, so those picks would be paid for nothing.
        const std::int64_t top = OstrelHelper::GetItemXpForLevel(OstrelHelper::kMaxItemLevel, m_factor);
        // With the top at 1000, the item at 400, picks of 300 then 100 and a new 350, the surplus
        // is 150. The 100 is released, leaving 50, and the 300 stays; the total is then 1050.
        // Releases never exceed the surplus, so the item still reaches the top.
        std::int64_t surplus = std::int64_t{candidate.contribution} + m_xp + m_experience - top;
        // Walking from the back keeps the lower indexes valid when Release erases an entry.
        for (std::size_t i = m_picked.size(); i-- > 0 && surplus > 0;)
            if (m_picked[i].contribution <= surplus)
            {
                surplus -= m_picked[i].contribution;
                Release(i);
            }
    }
    m_picked.push_back(candidate);
    m_experience += candidate.contribution;
    m_cost += candidate.cost;
    return true;
}

// The totals are reduced first, since the erase removes the entry they are read from.
void ScrapSelection::Release(std::size_t index)
{
    m_experience -= m_picked[index].contribution;
    m_cost -= m_picked[index].cost;
    m_picked.erase(m_picked.begin() + static_cast<std::ptrdiff_t>(index));
}

void ScrapSelection::Clear()
{
    m_picked.clear();
    m_experience = 0;
    m_cost = 0;
}

bool ScrapSelection::IsPicked(const std::string& instanceId) const
{
    return std::any_of(m_picked.begin(), m_picked.end(),
                       [&](const Candidate& entry) { return entry.instanceId == instanceId; });
}

std::vector<std::string> ScrapSelection::PickedIds() const
{
    std::vector<std::string> ids;
    ids.reserve(m_picked.size());
    for (const Candidate& entry : m_picked)
        ids.push_back(entry.instanceId);
    return ids;
}

} // namespace ostrel
