// Builds the reward popup: a dimmed screen that closes it, a titled frame with a scrolling grid
// of reward cards, and a close button.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class RewardClaimPopup;

struct RewardClaimPopupBuilder
{
    // Cards a row.
    static constexpr int kColumns = 4;

    // Builds it under the UI manager's canvas node `canvas`. `assets` is not owned and must
    // outlive the popup (its cards read it).
    static RewardClaimPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
