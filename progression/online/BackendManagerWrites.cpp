#include <algorithm>

#include "progression/online/BackendManagerAccess.h"

// The plain writes: user and character data, the display name, the hero-story currency,
// purchases with virtual currency and container unlocks.

namespace ostrel
{
namespace
{

using A = BackendManagerAccess;
using Json = nlohmann::json;
using ItemList = BackendManager::ItemList;

Json TextObject(const std::map<std::string, std::string>& pairs)
{
    Json object = Json::object();
    for (const auto& [key, value] : pairs)
        object[key] = value;
    return object;
}

UserDataMap ValueRecords(const std::map<std::string, std::string>& pairs)
{
    UserDataMap records;
    for (const auto& [key, value] : pairs)
        records[key] = UserDataRecord{value};
    return records;
}

const Json* EchoedRequest(const BackendAnswer& answer)
{
    const Json& body = answer.Result();
    if (!body.is_object())
        return nullptr;
    const auto request = body.find("Request");
    return request == body.end() || !request->is_object() ? nullptr : &*request;
}

} // namespace

void BackendManager::UpdateUserData(const std::map<std::string, std::string>& dataToUpdate,
                                    BoolCallback callback)
{
    s_state.onUpdateUserData = std::move(callback);
    A::Send(BackendRequestName::UpdateUserData, {{"Data", TextObject(dataToUpdate)}},
            [sent = dataToUpdate](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update User Data Failed : " + answer.Error().report);
                    A::Report(s_state.onUpdateUserData, false);
                    return;
                }
                if (EchoedRequest(answer) == nullptr)
                {
                    A::Report(s_state.onUpdateUserData, false);
                    return;
                }
                onGetUserData.Invoke(ValueRecords(sent));
                A::Report(s_state.onUpdateUserData, true);
                Log::Info("Update User Data Success");
            });
}

void BackendManager::UpdateCharacterData(const std::string& characterID,
                                         const std::map<std::string, std::string>& data,
                                         BoolCallback callback)
{
    s_state.onUpdateCharacterData = std::move(callback);
    A::Send(BackendRequestName::UpdateCharacterData,
            {{"CharacterId", characterID}, {"Data", TextObject(data)}},
            [sent = data](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update Character Data Failed : " + answer.Error().report);
                    A::Report(s_state.onUpdateCharacterData, false);
                    return;
                }
                const Json* request = EchoedRequest(answer);
                const auto id = request != nullptr ? request->find("CharacterId") : Json::const_iterator();
                if (request == nullptr || id == request->end() || !id->is_string())
                {
                    A::Report(s_state.onUpdateCharacterData, false);
                    return;
                }
                onGetPlayerCharacterData.Invoke(id->get<std::string>(), ValueRecords(sent));
                A::Report(s_state.onUpdateCharacterData, true);
                Log::Info("Update Character Data Success");
            });
}

void BackendManager::UpdateDisplayName(const std::string& newName)
{
    A::Send(BackendRequestName::UpdateDisplayName, {{"DisplayName", newName}},
            [](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update Display Name Failed : " + answer.Error().report);
                    return;
                }
                A::Reader reader(answer.Result());
                const std::string name = reader.Text("DisplayName");
                if (!reader.ok())
                {
                    Log::Info("Update Display Name Failed : " + reader.error());
                    return;
                }
                onGetUserDisplayName.Invoke(name);
                Log::Info("Update Display Name Success");
            });
}

void BackendManager::AddCurrency(const std::string& currencyName, int value, BoolCallback callback)
{
    s_state.onModifyUserVirtualCurrency = std::move(callback);
    A::Send(BackendRequestName::AddCurrency, {{"VirtualCurrency", currencyName}, {"Amount", value}},
            [](const BackendAnswer& answer)
            {
                std::string error = answer.IsSuccess() ? "" : answer.Error().report;
                std::string code;
                std::int32_t balance = 0;
                if (answer.IsSuccess())
                {
                    A::Reader reader(answer.Result());
                    code = reader.Text("VirtualCurrency");
                    balance = reader.Int("Balance");
                    if (!reader.ok() || code.empty())
                        error = reader.ok() ? "the answer names no currency" : reader.error();
                }
                if (!error.empty())
                {
                    Log::Info("Modify User Virtual Currency Failed : " + error);
                    A::Report(s_state.onModifyUserVirtualCurrency, false);
                    return;
                }
                Log::Info("Modify User Virtual Currency Success");
                onUpdateCurrency.Invoke(code, balance);
                A::Report(s_state.onModifyUserVirtualCurrency, true);
            });
}

void BackendManager::PurchaseItem(const std::string& catalog, const std::string& itemID,
                                  const std::string& currency, int price, ItemsCallback callback)
{
    s_state.onPurchaseItem = std::move(callback);
    A::Send(
        BackendRequestName::PurchaseItem,
        {{"CatalogVersion", catalog}, {"ItemId", itemID}, {"VirtualCurrency", currency}, {"Price", price}},
        [](const BackendAnswer& answer)
        {
            std::string error = answer.IsSuccess() ? "" : answer.Error().report;
            ItemList items;
            if (answer.IsSuccess())
            {
                A::Reader reader(answer.Result());
                items = reader.Items("Items");
                error = reader.error();
            }
            if (!error.empty())
            {
                Log::Info("Purchase Item Failed : " + error);
                A::Report(s_state.onPurchaseItem, false, ItemList());
                return;
            }
            for (const ItemInstance& item : items)
            {
                onGetPlayerItemData.Invoke(item);
                if (!item.UnitCurrency.empty())
                    onDecreaseCurrency.Invoke(item.UnitCurrency, item.UnitPrice);
            }
            Log::Info("Purchase Item Success");
            A::Report(s_state.onPurchaseItem, true, items);
        });
}

void BackendManager::OpenContainer(const std::string& containerInstanceID, OpenContainerCallback callback)
{
    A::Send(BackendRequestName::UnlockContainerInstance, {{"ContainerItemInstanceId", containerInstanceID}},
            [callback = std::move(callback)](const BackendAnswer& answer)
            {
                std::string error = answer.IsSuccess() ? "" : answer.Error().report;
                std::string unlocked;
                ItemList items;
                GrantedCurrencyMap amounts;
                if (answer.IsSuccess())
                {
                    A::Reader reader(answer.Result());
                    unlocked = reader.Text("UnlockedItemInstanceId");
                    items = reader.Items("GrantedItems");
                    for (const auto& [code, amount] : reader.Currencies("VirtualCurrency"))
                    {
                        if (amount < 0)
                            reader.Fail("a granted currency amount is negative");
                        amounts[code] = static_cast<std::uint32_t>(std::max(amount, 0));
                    }
                    error = reader.error();
                }
                if (!error.empty())
                {
                    Log::Error("Unlock Container Instance Failed : " + error);
                    if (callback)
                        callback(false, ItemList(), GrantedCurrencyMap());
                    return;
                }
                Log::Info("Unlock Container Instance Success");
                onReduceItemUses.Invoke(unlocked);
                for (const ItemInstance& item : items)
                    onGetPlayerItemData.Invoke(item);
                for (const auto& [code, amount] : amounts)
                    onIncreaseCurrency.Invoke(code, amount);
                if (callback)
                    callback(true, items, amounts);
            });
}

} // namespace ostrel
