// One line of what the player received or is about to buy, as the reward popup and the reward
// cards draw it.
#pragma once

#include <string>

namespace ostrel
{

enum class RewardType
{
    // `id` is a currency code: "SC", "HC", "HE" or "QP".
    Currency = 0,
    // `id` is a catalog item id.
    Item = 1,
    // `id` is a hero id; the reward is hero tokens.
    Character = 2,
};

struct RewardInfo
{
    RewardType rewardType = RewardType::Currency;
    int count = 0;
    std::string id;

    bool operator==(const RewardInfo&) const = default;
};

} // namespace ostrel
