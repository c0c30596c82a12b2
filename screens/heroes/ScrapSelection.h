// The items picked to be used up in an item's upgrade: the experience and the "SC" price they
// add, with the item's level cap kept: a pick that would carry the item past its top level
// releases earlier picks the surplus covers, and once the item reaches the top no more is taken.
#pragma once

#include "progression/rules/RarityType.h"

#include <string>
#include <vector>

namespace ostrel
{

class ScrapSelection
{
public:
    // An item that may be used up: its experience plus its rarity's factor, and its price.
    struct Candidate
    {
        std::string instanceId;
        int contribution = 0;
        int cost = 0;
    };

    // For an item of `rarity` holding `xp` experience.
    ScrapSelection(RarityType rarity, int xp);

    // A candidate as the server counts it: its own experience and rarity factor, its scrap price.
    static Candidate MakeCandidate(std::string instanceId, RarityType rarity, int xp);
    // Whether a candidate is worth listing: alone it keeps the item within its top level.
    bool CanList(const Candidate& candidate) const;

    // Picks `candidate`, or releases it when it is picked. A pick is refused (false, nothing
    // changes) once the picked items already take the item to its top level. A pick that goes
    // past the top releases earlier picks, latest first, whose contribution the surplus over the
    // top level covers.
    bool Toggle(const Candidate& candidate);
    void Clear();

    bool IsPicked(const std::string& instanceId) const;
    // Instance ids in picking order.
    std::vector<std::string> PickedIds() const;
    int upgradeExperience() const { return m_experience; }
    int upgradeCost() const { return m_cost; }
    // The item's level with the picked experience, uncapped.
    int LevelWith(int experience) const;
    // The item's level with the picked experience, at most the top level.
    int PreviewLevel() const;

private:
    void Release(std::size_t index);

    int m_factor = 0;
    int m_xp = 0;
    int m_experience = 0;
    int m_cost = 0;
    std::vector<Candidate> m_picked;
};

} // namespace ostrel
