// Marks a test account's tutorial done, for runs about other screens that its veil would cover.
#pragma once

#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/TutoManager.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrel::testing
{

// Past every phase: the tutorial starts nothing.
inline constexpr int kTutorialDone = 999;

// Writes "tutoStepIndex" = 999 through the backend stand-in, so that the touch into the hub and
// every later login start no tutorial. `game` advances frames with AdvanceUntil(done). False when
// the write is refused or unanswered.
template <class Game>
bool MarkTutorialDone(Game& game)
{
    auto answer = std::make_shared<std::optional<bool>>();
    BackendManager::UpdateUserData({{"tutoStepIndex", std::to_string(kTutorialDone)}},
                                   [answer](bool success) { *answer = success; });
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return game.AdvanceUntil([answer] { return answer->has_value(); }) && answer->value_or(false) &&
           profile && profile->tutoStepIndex == kTutorialDone;
}

// As MarkTutorialDone, for a hub already shown: the running tutorial is started again from the
// saved index and so ends.
template <class Game>
bool FinishTutorial(Game& game)
{
    if (!MarkTutorialDone(game) || !TutoManager::Instance())
        return false;
    TutoManager::Instance()->Init();
    return TutoManager::Instance()->done();
}

} // namespace ostrel::testing
