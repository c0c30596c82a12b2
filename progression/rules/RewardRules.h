// Rules shared by every screen that lists rewards or offers, and by the backend stand-in that
// grants them: campaign progress as a level index, the rarity word that "%0" in catalog ids
// stands for, the step of scaled reward amounts, offer strings "tag:id[:count]", and the
// conversion of a backend grant into a reward list.
#pragma once

#include "progression/rules/GrantedItemInstance.h"
#include "progression/rules/RewardInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class RewardRules
{
public:
    // Answers whether a hero catalog (or an asset map) holds an id.
    using IdLookup = std::function<bool(std::string_view id)>;

    static constexpr int kLevelsPerWorld = 5;
    static constexpr std::string_view kRarityPlaceholder = "%0";

    // Campaign position counted in levels from 0: world x 5 + level, saturating.
    static int GlobalLevelIndex(int currentWorld, int currentLevel);
    // "Rare" up to index 60, "Epic" to 150, "Legendary" to 250, "Mythic" above.
    static std::string_view GetRewardRarityWord(int globalLevelIndex);
    // `id` with every "%0" replaced by `rarityWord`.
    static std::string ReplaceRarityPlaceholder(std::string_view id, std::string_view rarityWord);

    // Whole steps of campaign progress: index / interval, 0 when the interval is 0.
    static int GetRewardStep(int globalLevelIndex, int questReward_stepInterval);
    // base + scale x step, saturating.
    static int GetScaledAmount(int base, int scale, int step);

    // Reads an offer string: part 0 (the tag) is ignored, part 1 is the id, part 2 when present
    // the count as a decimal integer (else 1); further parts are ignored. The reward is a
    // Character when `isHeroId` knows part 1 as written, else an Item; its id has "%0" replaced.
    // Nothing when the text has no id part, the id is empty, or the count is not a decimal
    // integer of 0 or more within the int range.
    [[nodiscard]] static std::optional<RewardInfo>
    ParseOfferString(std::string_view offer, const IdLookup& isHeroId, std::string_view rarityWord);
    // The item id of a shop card's or quest milestone's reward definition (part 1 of the same
    // form, "%0" replaced); nothing when it has no id part or the id is empty.
    [[nodiscard]] static std::optional<std::string> ReadOfferItemId(std::string_view offer,
                                                                    std::string_view rarityWord);

    // The reward list of a backend grant: the granted instances in order (Character when the
    // item class is "Character", else Item; count = uses added, 0 when none stated), then each
    // currency gain above 0 in the given order. Pass no currencies where a result carries none.
    static std::vector<RewardInfo> BuildRewardInfos(const std::vector<GrantedItemInstance>& grantedItems,
                                                    const std::vector<CurrencyChange>& currencyChanges);
    // The same, listing only the instances whose item id `isListed` knows (a store purchase
    // leaves out the bought containers and store items themselves).
    static std::vector<RewardInfo> BuildRewardInfos(const std::vector<GrantedItemInstance>& grantedItems,
                                                    const std::vector<CurrencyChange>& currencyChanges,
                                                    const IdLookup& isListed);
};

} // namespace ostrel
