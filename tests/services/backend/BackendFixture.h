// A backend on a temporary data folder with a small content set of its own, a manual UTC clock
// and seeded draws, for the backend's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/backend/BackendService.h"
#include "tests/support/BackendContentWriter.h"
#include "tests/support/TempDataDir.h"

namespace ostrel::testing
{

// 2026-12-29 14:00:00 UTC, a Tuesday.
inline constexpr std::int64_t kTestNow = 1'798'552'800'000;

// The store's product list written beside the backend content.
constexpr const char* kStoreProductsFile = "store-products.json";

// Heroes Theos (Warrior) and Wei (Mage); equipment, packs and store items; store offers; the
// store's products.
inline void WriteTestContent(const std::filesystem::path& folder)
{
    const BackendContentWriter writer(folder);
    writer.Catalog("Characters", nlohmann::json::parse(R"([
        {"ItemId":"Theos","ItemClass":"Character","DisplayName":"Theos","Tags":["Warrior","Rare"],
         "IsStackable":true,"CanBecomeCharacter":true},
        {"ItemId":"Wei","ItemClass":"Character","DisplayName":"Wei","Tags":["Mage","Epic"],
         "IsStackable":true,"CanBecomeCharacter":true},
        {"ItemId":"Goblin","ItemClass":"Monster","Tags":["Warrior","Common"],"IsStackable":true,"CanBecomeCharacter":true},
        {"ItemId":"CharacterContainerReward","ItemClass":"Container","Tags":["Rare"],"IsStackable":true}])"));
    writer.Catalog("Items", nlohmann::json::parse(R"([
        {"ItemId":"Sword_Rare","ItemClass":"Equipment","Tags":["Rare","Weapon","Warrior"]},
        {"ItemId":"Sword_Epic","ItemClass":"Equipment","Tags":["Epic","Weapon","Warrior"]},
        {"ItemId":"Staff_Rare","ItemClass":"Equipment","Tags":["Rare","Weapon","Mage"]},
        {"ItemId":"Helm_Rare","ItemClass":"Equipment","Tags":["Rare","Head","All"]},
        {"ItemId":"ItemContainerReward","ItemClass":"Container","Tags":["Rare"],"IsStackable":true,
         "VirtualCurrencyPrices":{"HC":50}}])"));
    writer.Catalog("InAppPurchases", nlohmann::json::parse(R"([
        {"ItemId":"com.qzv.ostrelfane.starterpack","ItemClass":"Bundle","UsageCount":1,
         "VirtualCurrencyPrices":{"HC":200}},
        {"ItemId":"com.qzv.ostrelfane.gems","ItemClass":"Inapp","UsageCount":1},
        {"ItemId":"Chest_Epic","ItemClass":"Bundle","UsageCount":1,"VirtualCurrencyPrices":{"HC":100}},
        {"ItemId":"com.qzv.ostrelfane.noads","ItemClass":"NoAds"},
        {"ItemId":"StarterPackLock","ItemClass":"Lock"}])"));
    nlohmann::json title = {
        {"currentVersion", "1.0"},
        {"dailyQuestRewards", R"([{"type":1},{"type":2}])"},
        {"weeklyQuestRewards", R"([{"type":1}])"},
        {"monthlyQuestRewards", "[]"},
        {"dailyRVRewards", R"([{"name":"SHOP_RV_GOLD"}])"},
        {"dailyFreeRewards", R"([{"name":"SHOP_FREE_GEMS"},{"name":"SHOP_FREE_GOLD"}])"},
        {"dailyCharacterSelection", "[]"},
        {"InappDefinitions", R"([{"name":"com.qzv.ostrelfane.starterpack","dailyLimit":0,"HC":500,
            "lockItem":"StarterPackLock","items":["Character:Wei:10","Item:Sword_%0:1"]},
            {"name":"Chest_%0","dailyLimit":1,"HC":0,"lockItem":"StarterPackLock","items":["Item:Sword_%0:2"]}])"},
    };
    writer.TitleData(title);
    WriteFile(folder / kStoreProductsFile, R"({"products":[{"id":"com.qzv.ostrelfane.gems"},
        {"id":"com.qzv.ostrelfane.noads"},{"id":"com.qzv.ostrelfane.starterpack"}]})");
    writer.ServerRules(nlohmann::json::parse(R"({
        "packageName": "com.qzv.ostrelfane",
        "sessionSeconds": 3600,
        "initialAccount": {"displayNamePrefix": "HERO",
                           "currencies": {"SC": 1000, "HC": 300, "HE": 0, "QP": 0},
                           "grants": ["Character:Theos:1", "Item:CharacterContainerReward:1"]},
        "containers": {"ItemContainerReward": {"cards": 3,
                           "drops": [{"reward": "Item:Sword_%0", "weight": 1}, {"reward": "Item:Helm_Rare", "weight": 1}],
                           "currencies": {"SC": 100}}},
        "packUnlockSeconds": {"CharacterContainerReward": 14400},
        "openNowCurrency": "HC"})"));
}

class BackendFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestContent(ContentFolder());
        Reopen();
    }

    std::filesystem::path ContentFolder() const { return m_dataDir.path() / "content"; }
    const std::filesystem::path& DataFolder() const { return m_dataDir.path(); }

    void Reopen()
    {
        m_service.reset();
        std::string error;
        m_service =
            BackendService::Open({DataFolder(), ContentFolder(), [this] { return now; },
                                  ServerHelpers::SeededRandom(7), ContentFolder() / kStoreProductsFile},
                                 error);
        ASSERT_TRUE(m_service) << error;
        // Puts an account in the state a test needs, as a server function would.
        m_service->RegisterRequest(
            "TestSetUp",
            [](BackendRequestContext& context)
            {
                BackendAccount::Grants grants;
                const nlohmann::json offers = context.argument.value("offers", nlohmann::json::array());
                const nlohmann::json userData = context.argument.value("userData", nlohmann::json::object());
                const nlohmann::json add = context.argument.value("add", nlohmann::json::object());
                for (const nlohmann::json& offer : offers)
                    context.account.GrantOffer(offer.get<std::string>(), grants);
                for (const auto& [key, value] : userData.items())
                    context.account.SetUserValue(key, value.get<std::string>());
                for (const auto& [code, amount] : add.items())
                    context.account.AddBalance(code, amount.get<std::int64_t>());
                return nlohmann::json{{"GrantedItems", grants.items},
                                      {"NewCharacters", grants.newCharacters}};
            });
    }

    nlohmann::json Prepare(nlohmann::json argument) { return Ok("TestSetUp", std::move(argument)); }

    BackendAnswer Login(const std::string& customId, bool create, nlohmann::json infoRequest = AllInfo())
    {
        BackendAnswer answer = m_service->Handle(
            {BackendRequestName::LoginWithCustomId,
             {{"CustomId", customId}, {"CreateAccount", create}, {"InfoRequest", std::move(infoRequest)}}});
        if (answer.IsSuccess())
            ticket = answer.Result()["SessionTicket"].get<std::string>();
        return answer;
    }

    static nlohmann::json AllInfo()
    {
        return {{"GetCharacterList", true}, {"GetPlayerProfile", true},    {"GetUserData", true},
                {"GetUserInventory", true}, {"GetUserReadOnlyData", true}, {"GetUserVirtualCurrency", true},
                {"GetTitleData", true}};
    }

    // Logs a new account in and keeps its ticket.
    void NewAccount(const std::string& customId = "device-0001")
    {
        ASSERT_TRUE(Login(customId, true).IsSuccess());
    }

    BackendAnswer Call(const std::string& name, nlohmann::json argument = nlohmann::json::object())
    {
        return m_service->Handle({name, std::move(argument), ticket});
    }

    nlohmann::json Ok(const std::string& name, nlohmann::json argument = nlohmann::json::object())
    {
        const BackendAnswer answer = Call(name, std::move(argument));
        EXPECT_TRUE(answer.IsSuccess()) << name << ": " << (answer.IsSuccess() ? "" : answer.Error().report);
        return answer.IsSuccess() ? answer.Result() : nlohmann::json();
    }

    std::int64_t Balance(const std::string& code)
    {
        const nlohmann::json balances = Ok(BackendRequestName::GetUserVirtualCurrency)["VirtualCurrency"];
        return balances.value(code, std::int64_t{0});
    }

    nlohmann::json Inventory() { return Ok(BackendRequestName::GetUserInventory)["Inventory"]; }

    nlohmann::json FindItem(const std::string& itemId)
    {
        for (const nlohmann::json& item : Inventory())
            if (item["ItemId"] == itemId)
                return item;
        return nlohmann::json();
    }

    std::string CharacterIdOf(const std::string& heroId)
    {
        const nlohmann::json login = Login(m_lastCustomId, false).Result();
        for (const nlohmann::json& character : login["InfoResultPayload"]["CharacterList"])
            if (character["CharacterType"] == heroId)
                return character["CharacterId"].get<std::string>();
        return std::string();
    }

    std::int64_t now = kTestNow;
    std::string ticket;
    std::string m_lastCustomId = "device-0001";
    TempDataDir m_dataDir;
    std::unique_ptr<BackendService> m_service;
};

} // namespace ostrel::testing
