// Builds the quest popup: a dimmed screen that closes it, a frame with the three tab buttons, the
// reset countdown, the quest-point bar with its milestones, the quest rows, a close button, and
// the reward list it shows over itself after a claim.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class QuestPopup;

struct QuestPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`. `assets` is not owned and must
    // outlive the popup (its rows, milestones and reward cards read it).
    static QuestPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
