// Ties the account mirror to the backend client: the client's events fill the mirror that exists
// when they are raised, and the mirror's requests (level-up, reset, equipment) go out through
// the client with the hero's backend character id.
#pragma once

#include <string>

#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"

namespace ostrel
{

class PlayerProfileBackend
{
public:
    // Subscribes the mirror's handlers to the client's events. The client calls it once per set
    // of subscriptions (at its first request after a start or a `Reset`).
    static void Connect();

    // Each refuses a hero the mirror does not own (or a missing mirror): logged, no request, and
    // the callback hears false at once.
    static void IncreaseCharacterLevel(const std::string& heroId, int targetLevel,
                                       BackendManager::BoolCallback callback);
    static void ResetCharacter(const std::string& heroId, BackendManager::BoolCallback callback);
    static void UpdateEquipment(const std::string& heroId, const PlayerProfileManager::EquipmentPairs& pairs,
                                BackendManager::BoolCallback callback);
    static void RemoveEquipments(const std::string& heroId, BackendManager::BoolCallback callback);
};

} // namespace ostrel
