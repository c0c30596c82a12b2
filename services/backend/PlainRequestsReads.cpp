#include "services/backend/ArgumentReader.h"
#include "services/backend/BackendService.h"
#include "services/backend/PlainRequests.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

Json GetCatalogItems(BackendRequestContext& context)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(context.argument, {"CatalogVersion"});
    const std::string version = args.Id("CatalogVersion");
    if (!BackendContent::IsCatalogVersion(version))
        BackendRefusal::Invalid("unknown catalog version \"" + version + "\"");
    return {{"Catalog", content.CatalogWire(version)}};
}

Json GetTitleData(BackendRequestContext& context)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(context.argument, {"Keys"});
    if (!args.Has("Keys"))
        return {{"Data", content.TitleData()}};
    const Json& keys = args.Field("Keys");
    if (!keys.is_array() || keys.size() > 256)
        BackendRefusal::Invalid("\"Keys\" must be a list of at most 256 keys");
    Json data = Json::object();
    for (const Json& key : keys)
    {
        if (!key.is_string())
            BackendRefusal::Invalid("\"Keys\" must hold texts");
        const auto found = content.TitleData().find(key.get<std::string>());
        if (found != content.TitleData().end())
            data[found->first] = found->second;
    }
    return {{"Data", data}};
}

Json GetUserData(BackendRequestContext& context, bool readOnly)
{
    const ArgumentReader args(context.argument, {});
    std::map<std::string, std::string> data;
    for (auto& [key, value] : context.account.UserData())
        if (BackendAccount::IsClientWritableUserKey(key) != readOnly)
            data[key] = value;
    return {{"Data", PlainRequests::ValueMap(data)}};
}

Json GetCharacterData(BackendRequestContext& context, bool readOnly)
{
    const ArgumentReader args(context.argument, {"CharacterId"});
    const std::string characterId = args.Id("CharacterId");
    if (!context.account.FindCharacter(characterId))
        BackendRefusal::Refuse("the character is not owned by this account");
    std::map<std::string, std::string> data;
    for (auto& [key, value] : context.account.CharacterData(characterId))
        if (BackendAccount::IsClientWritableCharacterKey(key) != readOnly)
            data[key] = value;
    return {{"CharacterId", characterId}, {"Data", PlainRequests::ValueMap(data)}};
}

Json GetUserVirtualCurrency(BackendRequestContext& context)
{
    const ArgumentReader args(context.argument, {});
    return {{"VirtualCurrency", context.account.Balances()}};
}

Json GetUserInventory(BackendRequestContext& context)
{
    const ArgumentReader args(context.argument, {});
    Json items = Json::array();
    for (const BackendAccount::Item& item : context.account.Items())
        items.push_back(BackendAccount::ItemWire(item));
    return {{"Inventory", items}, {"VirtualCurrency", context.account.Balances()}};
}

} // namespace

void AddReadRequests(BackendService& service)
{
    namespace Name = BackendRequestName;
    service.RegisterRequest(Name::GetCatalogItems, GetCatalogItems);
    service.RegisterRequest(Name::GetTitleData, GetTitleData);
    service.RegisterRequest(Name::GetUserData,
                            [](BackendRequestContext& c) { return GetUserData(c, false); });
    service.RegisterRequest(Name::GetUserReadOnlyData,
                            [](BackendRequestContext& c) { return GetUserData(c, true); });
    service.RegisterRequest(Name::GetCharacterData,
                            [](BackendRequestContext& c) { return GetCharacterData(c, false); });
    service.RegisterRequest(Name::GetCharacterReadOnlyData,
                            [](BackendRequestContext& c) { return GetCharacterData(c, true); });
    service.RegisterRequest(Name::GetUserVirtualCurrency, GetUserVirtualCurrency);
    service.RegisterRequest(Name::GetUserInventory, GetUserInventory);
}

} // namespace ostrel
