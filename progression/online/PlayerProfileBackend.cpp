#include "progression/online/PlayerProfileBackend.h"

#include "engine/io/Log.h"

namespace ostrel
{
namespace
{

// The mirror exists per scene: an event raised while there is none changes nothing.
template <typename Handler>
auto ToMirror(Handler handler)
{
    return [handler](const auto&... args)
    {
        if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
            (profile->*handler)(args...);
    };
}

std::optional<std::string> OwnedBackendID(const std::string& heroId,
                                          const BackendManager::BoolCallback& callback)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    std::optional<std::string> backendId = profile ? profile->GetBackendID(heroId) : std::nullopt;
    if (!backendId)
    {
        Log::Warning("[A] PlayerProfile: no owned hero \"" + heroId + "\" to send a request for");
        if (callback)
            callback(false);
    }
    return backendId;
}

std::map<std::string, std::string> Texts(const UserDataMap& records)
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, record] : records)
        texts[key] = record.Value;
    return texts;
}

} // namespace

void PlayerProfileBackend::Connect()
{
    using M = BackendManager;
    using P = PlayerProfileManager;
    M::onGetPlayerCharacterData.Add(ToMirror(&P::AddCharacter));
    M::onGetPlayerItemData.Add(ToMirror(&P::AddItem));
    M::onReduceItemUses.Add(ToMirror(&P::ReduceItemUses));
    M::onRemovePlayerItem.Add(ToMirror(&P::RemoveItem));
    M::onUpdateCurrency.Add(ToMirror(&P::UpdateCurrency));
    M::onIncreaseCurrency.Add(ToMirror(&P::IncreaseCurrency));
    M::onDecreaseCurrency.Add(ToMirror(&P::DecreaseCurrency));
    M::onGetUserData.Add(ToMirror(&P::UpdateUserData));
    M::onGetUserDisplayName.Add(ToMirror(&P::UpdateUserDisplayName));
}

void PlayerProfileBackend::IncreaseCharacterLevel(const std::string& heroId, int targetLevel,
                                                  BackendManager::BoolCallback callback)
{
    if (const auto backendId = OwnedBackendID(heroId, callback))
        BackendManager::IncreaseCharacterLevel(*backendId, heroId, targetLevel, std::move(callback));
}

void PlayerProfileBackend::ResetCharacter(const std::string& heroId, BackendManager::BoolCallback callback)
{
    if (const auto backendId = OwnedBackendID(heroId, callback))
        BackendManager::ResetCharacter(*backendId, std::move(callback));
}

void PlayerProfileBackend::UpdateEquipment(const std::string& heroId,
                                           const PlayerProfileManager::EquipmentPairs& pairs,
                                           BackendManager::BoolCallback callback)
{
    if (const auto backendId = OwnedBackendID(heroId, callback))
        BackendManager::UpdateCharacterData(
            *backendId, Texts(PlayerProfileManager::BuildEquipmentData(pairs)), std::move(callback));
}

void PlayerProfileBackend::RemoveEquipments(const std::string& heroId, BackendManager::BoolCallback callback)
{
    if (const auto backendId = OwnedBackendID(heroId, callback))
        BackendManager::UpdateCharacterData(
            *backendId, Texts(PlayerProfileManager::BuildRemoveEquipmentsData()), std::move(callback));
}

} // namespace ostrel
