// The backend fixture with a content set for the server functions: quests, shop cards, store
// offers, two campaign worlds, timed packs; and helpers that call a function and read its answer.
#pragma once

#include <string>
#include <vector>

#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{

inline constexpr std::int64_t kHourMs = 3'600'000;
inline constexpr std::int64_t kDayMs = 24 * kHourMs;

// A world text of five levels whose rewards are `rewards` ("" for none).
inline std::string WorldText(const std::string& name, const std::vector<std::string>& rewards)
{
    nlohmann::json levels = nlohmann::json::array();
    const std::vector<int> twelve(12, 0);
    for (const std::string& reward : rewards)
        levels.push_back(nlohmann::json{
            {"allyBonusList", twelve},
            {"idEnemies", twelve},
            {"m_lockLevel", false},
            {"enemyLevels", twelve},
            {"itemRewardID",
             reward}}.dump());
    return nlohmann::json{{"name", name}, {"environmentID", 0}, {"levelJsons", levels}}.dump();
}

inline void WriteFunctionContent(const std::filesystem::path& folder)
{
    const BackendContentWriter writer(folder);
    writer.Catalog("InAppPurchases", nlohmann::json::parse(R"([
        {"ItemId":"com.qzv.ostrelfane.starterpack","ItemClass":"Inapp","UsageCount":1},
        {"ItemId":"com.qzv.ostrelfane.gems","ItemClass":"Inapp","UsageCount":1},
        {"ItemId":"Gems_Epic","ItemClass":"Inapp","UsageCount":1},
        {"ItemId":"StarterPackLock","ItemClass":"Lock"}])"));
    const nlohmann::json title = {
        {"currentVersion", "1.0"},
        {"heroLevelUpCostSC_base", "10"},
        {"heroLevelUpCostSC_coeff", "10"},
        {"heroLevelUpCostHE_base", "10"},
        {"heroLevelUpCostHE_coeff", "0.05"},
        {"passiveEarningSC_base", "100"},
        {"passiveEarningSC_gain", "20"},
        {"passiveEarningHE_base", "5"},
        {"passiveEarningHE_gain", "1"},
        {"passiveEarning_stepInterval", "1"},
        {"questReward_stepInterval", "3"},
        {"itemPackUnlockPrice", "100"},
        {"characterPackUnlockPrice", "150"},
        {"dailyQuestRewards",
         R"([{"type":1,"name":"Q_BATTLE","SCbase":100,"SCscale":50,"HC":5,"QuestPoint":10,"objectiveCount":2},
            {"type":2,"name":"Q_VIDEO","SCbase":150,"SCscale":0,"HC":3,"QuestPoint":20,"objectiveCount":1}])"},
        {"weeklyQuestRewards",
         R"([{"type":1,"name":"Q_BATTLE","SCbase":500,"SCscale":0,"HC":10,"QuestPoint":10,"objectiveCount":3}])"},
        {"monthlyQuestRewards",
         R"([{"type":3,"name":"Q_EARN","SCbase":1000,"SCscale":0,"HC":20,"QuestPoint":10,"objectiveCount":1}])"},
        {"dailyQuestProgressionRewards", R"([{"cost":10,"itemID":"Item:ItemContainerReward:1","HC":10},
            {"cost":30,"itemID":"Character:Wei:3","HC":20}])"},
        {"weeklyQuestProgressionRewards", "[]"},
        {"monthlyQuestProgressionRewards", "[]"},
        {"dailyRVRewards",
         R"([{"name":"RV_GOLD","rvCount":1,"limit":2,"itemReward":"","SCbase":500,"SCscale":100},
            {"name":"RV_SWORD","rvCount":2,"limit":1,"itemReward":"Item:Sword_%0:1"}])"},
        {"dailyFreeRewards", R"([{"name":"FREE_GEMS","itemReward":"","HC":10},
            {"name":"FREE_ESSENCE","itemReward":"","HEbase":20,"HEscale":5}])"},
        {"shopCurrencyDefinitions",
         R"([{"name":"SC_PACK","priceCurrency":"HC","price":50,"itemReward":"","SCbase":5000,"SCscale":1000},
            {"name":"HELM_PACK","priceCurrency":"SC","price":700,"itemReward":"Item:Helm_Rare:3"}])"},
        {"dailyCharacterSelection",
         R"([{"name":"HERO_WEI","rvCount":2,"limit":1,"itemReward":"Wei","count":5}])"},
        {"InappDefinitions", R"([{"name":"com.qzv.ostrelfane.gems","dailyLimit":2,"HC":500,"items":[]},
            {"name":"com.qzv.ostrelfane.starterpack","dailyLimit":0,"HC":100,"lockItem":"StarterPackLock",
             "items":["Character:Wei:10","Item:Sword_%0:1"]},
            {"name":"Gems_%0","dailyLimit":0,"HC":0,"items":["Item:Sword_%0:1"]}])"},
        {"World1", WorldText("Forest", {"", "", "Character:Wei:1", "", "Item:Sword_%0:1"})},
        {"World2", WorldText("Fjord", {"", "", "", "", ""})},
    };
    writer.TitleData(title);
    writer.ServerRules(nlohmann::json::parse(R"({
        "packageName": "com.qzv.ostrelfane",
        "sessionSeconds": 8640000,
        "initialAccount": {"displayNamePrefix": "HERO",
                           "currencies": {"SC": 1000, "HC": 300, "HE": 100, "QP": 0},
                           "grants": ["Character:Theos:1", "Item:CharacterContainerReward:1"]},
        "containers": {
            "CharacterContainerReward": {"cards": 2,
                "drops": [{"reward": "Character:Theos:5", "weight": 1}, {"reward": "Character:Wei:5", "weight": 1}]},
            "ItemContainerReward": {"cards": 3,
                "drops": [{"reward": "Item:Sword_%0", "weight": 1}, {"reward": "Item:Helm_Rare", "weight": 1}],
                "currencies": {"SC": 100}}},
        "packUnlockSeconds": {"CharacterContainerReward": 14400, "ItemContainerReward": 7200},
        "openNowCurrency": "HC"})"));
}

class ServerFunctionFixture : public BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        WriteFunctionContent(ContentFolder());
        Reopen();
        NewAccount();
    }

    BackendAnswer Function(const std::string& name, const nlohmann::json& parameter = nullptr)
    {
        nlohmann::json request = {{"FunctionName", name}, {"LogEvent", true}};
        if (!parameter.is_null())
            request["FunctionParameter"] = parameter;
        return Call(BackendRequestName::ExecuteFunction, request);
    }

    // The function's result; a failed expectation when it refused or failed.
    nlohmann::json Run(const std::string& name, const nlohmann::json& parameter = nullptr)
    {
        const BackendAnswer answer = Function(name, parameter);
        EXPECT_TRUE(answer.IsSuccess()) << name << ": " << (answer.IsSuccess() ? "" : answer.Error().report);
        if (!answer.IsSuccess())
            return nlohmann::json();
        EXPECT_TRUE(answer.Result().contains("FunctionResult")) << name << ": " << answer.Result().dump();
        return answer.Result().value("FunctionResult", nlohmann::json());
    }

    // The script error's message; a failed expectation when the function did not refuse.
    std::string Refusal(const std::string& name, const nlohmann::json& parameter = nullptr)
    {
        const BackendAnswer answer = Function(name, parameter);
        EXPECT_TRUE(answer.IsSuccess()) << name << ": a refusal is an execution answer, not "
                                        << (answer.IsSuccess() ? "" : answer.Error().report);
        if (!answer.IsSuccess())
            return answer.Error().report;
        EXPECT_FALSE(answer.Result().contains("FunctionResult")) << name << ": " << answer.Result().dump();
        const nlohmann::json error = answer.Result().value("Error", nlohmann::json::object());
        return error.is_object() ? error.value("Message", std::string()) : std::string();
    }

    // Everything of the account a function may change.
    nlohmann::json Snapshot()
    {
        nlohmann::json snapshot = {
            {"user", Ok(BackendRequestName::GetUserReadOnlyData)["Data"]},
            {"inventory", Inventory()},
            {"balances", Ok(BackendRequestName::GetUserVirtualCurrency)["VirtualCurrency"]}};
        for (const char* hero : {"Theos", "Wei"})
        {
            const std::string id = HeroId(hero);
            if (!id.empty())
                snapshot[hero] =
                    Ok(BackendRequestName::GetCharacterReadOnlyData, {{"CharacterId", id}})["Data"];
        }
        return snapshot;
    }

    nlohmann::json UserData()
    {
        nlohmann::json values = nlohmann::json::object();
        const nlohmann::json data = Ok(BackendRequestName::GetUserReadOnlyData)["Data"];
        for (const auto& [key, record] : data.items())
            values[key] = record["Value"];
        return values;
    }

    nlohmann::json UserArray(const std::string& key)
    {
        return nlohmann::json::parse(UserData()[key].get<std::string>());
    }

    // The character id of an owned hero, "" when not owned (logs in again).
    std::string HeroId(const std::string& heroId) { return CharacterIdOf(heroId); }

    std::string HeroValue(const std::string& heroId, const std::string& key)
    {
        const nlohmann::json data =
            Ok(BackendRequestName::GetCharacterReadOnlyData, {{"CharacterId", HeroId(heroId)}})["Data"];
        return data.contains(key) ? data[key]["Value"].get<std::string>() : std::string();
    }

    std::int64_t Uses(const std::string& itemId)
    {
        const nlohmann::json item = FindItem(itemId);
        return item.is_object() ? item.value("RemainingUses", std::int64_t{0}) : 0;
    }

    std::vector<std::string> InstancesOf(const std::string& itemId)
    {
        std::vector<std::string> ids;
        for (const nlohmann::json& item : Inventory())
            if (item["ItemId"] == itemId)
                ids.push_back(item["ItemInstanceId"].get<std::string>());
        return ids;
    }

    void StartBattle() { Run("increaseQuestCounter", {{"questIndex", 1}}); }
};

} // namespace ostrel::testing
