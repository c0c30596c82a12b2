// The backend client on a scripted transport, with a scene holding the catalog and the account
// mirror, a fixed device id and application version, and records of the loading's events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "tests/progression/online/ScriptedTransport.h"

namespace ostrel::testing
{

using Json = nlohmann::json;

class ClientFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BackendManager::Reset();
        BackendManager::SetTransport(&transport);
        BackendManager::SetShuffleSeedSource([] { return 11u; });
        Platform::Use(std::make_unique<FixedDeviceId>("device-42"));
        ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        BackendManager::onLoadingFinished.Add([this](bool success, const std::string& id)
                                              { finished.emplace_back(success, id); });
        BackendManager::onLoadingProgress.Add([this](int done, int started)
                                              { progress.emplace_back(done, started); });
    }

    void TearDown() override
    {
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        Platform::UseStandIns();
    }

    static Json Item(const std::string& itemId, const std::string& instanceId, const std::string& itemClass,
                     const std::string& catalogVersion, std::optional<int> uses = std::nullopt)
    {
        Json item = {{"ItemId", itemId},
                     {"ItemInstanceId", instanceId},
                     {"ItemClass", itemClass},
                     {"CatalogVersion", catalogVersion}};
        if (uses)
            item["RemainingUses"] = *uses;
        return item;
    }

    static Json LoginAnswer(Json payload = Json::object())
    {
        return {{"NewlyCreated", false},
                {"SessionTicket", "ticket-1"},
                {"TokenExpiration", "2026-12-30T14:00:00.000Z"},
                {"InfoResultPayload", std::move(payload)}};
    }

    // A catalog answer of nothing, a character-data answer of nothing, an empty check-in.
    static BackendAnswer EmptyAnswer(const BackendRequest& request)
    {
        if (request.name == BackendRequestName::GetCatalogItems)
            return BackendAnswer::Success({{"Catalog", Json::array()}});
        if (request.name == BackendRequestName::GetCharacterData ||
            request.name == BackendRequestName::GetCharacterReadOnlyData)
            return BackendAnswer::Success(
                {{"CharacterId", request.argument["CharacterId"]}, {"Data", Json::object()}});
        if (request.name == BackendRequestName::UnlockContainerInstance)
            return BackendAnswer::Success(
                {{"UnlockedItemInstanceId", request.argument["ContainerItemInstanceId"]}});
        return BackendAnswer::Success({{"FunctionResult", Json::object()}});
    }

    // Logs in with `payload` and answers every follow-up with `EmptyAnswer`.
    void LoadAccount(Json payload = Json::object())
    {
        BackendManager::Initialise("player-7");
        ASSERT_TRUE(
            transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer(std::move(payload))));
        transport.AnswerAll(EmptyAnswer);
    }

    Engine engine;
    ScriptedTransport transport;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    std::vector<std::pair<bool, std::string>> finished;
    std::vector<std::pair<int, int>> progress;
};

} // namespace ostrel::testing
