// The hero screens' main scene against the backend stand-in on a temporary data folder: the
// shipped catalogs, title data and rules, with the new account's balances and grants chosen by
// the test; the account logged in and mirrored, and the stand-in's answers delivered on the
// frames the test advances. Every request the game sends is recorded, and the test may refuse
// some.
#pragma once

#include "engine/io/ContentFolder.h"
#include "engine/json/JsonProblems.h"
#include "engine/json/JsonText.h"
#include "engine/platform/ADeviceId.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "progression/online/BackendManager.h"
#include "progression/online/PlayerProfileBackend.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "tests/screens/heroes/HeroScreenFixture.h"
#include "tests/support/BackendContentWriter.h"
#include "tests/support/TempDataDir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

// Delivers the stand-in's answers each frame, as the game's main loop does.
class BackendPump final : public Component
{
protected:
    void OnFrame() override { BackendManager::Update(++m_frame); }

private:
    std::uint64_t m_frame = 0;
};

class HeroBackendFixture : public HeroScreenFixture
{
protected:
    using HeroScreenFixture::HeroScreenFixture;

    ~HeroBackendFixture() override
    {
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        Platform::UseStandIns();
    }

    // Draws the scene as it stands into `file` (in the working folder, build/ under ctest) and
    // checks that a whole screen was written.
    void SavePicture(const std::string& file)
    {
        IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *engine.FindFirstOfType<Camera>());
        driver.AdvanceFrames(10);
        const std::string path = (std::filesystem::current_path() / file).string();
        ASSERT_TRUE(render->backend().SaveScreenshot(path));
        std::string error;
        const auto image = LoadPng(path, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
    }

    // Opens the stand-in, whose new account starts with `currencies` ({"SC": 1000, ...}) and the
    // offer strings `grants` ("Character:Kops:2" is Kops with one token), logs in and waits until
    // the account is mirrored.
    void StartAccount(const nlohmann::json& currencies, const std::vector<std::string>& grants)
    {
        const std::filesystem::path content = data.path() / "backend-content";
        std::filesystem::copy(ContentFolder::Path() / "backend", content,
                              std::filesystem::copy_options::recursive);
        JsonProblems problems;
        auto rules = JsonText::ReadFile(content / "server-rules.json", "server-rules.json", problems);
        ASSERT_TRUE(rules) << problems.Lines().front();
        (*rules)["initialAccount"]["currencies"] = currencies;
        (*rules)["initialAccount"]["grants"] = grants;
        WriteFile(content / "server-rules.json", rules->dump(2));
        std::string error;
        service = BackendService::Open({data.path(), content, {}, {}, {}}, error);
        ASSERT_TRUE(service) << error;
        transport = std::make_unique<InProcessTransport>(*service);
        transport->SetFailure(
            [this](const BackendRequest& request) -> std::optional<BackendError>
            {
                sent.push_back(RequestName(request));
                if (refuse && refuse(request))
                    return BackendError{BackendError::Code::Transport, "refused by the test"};
                return std::nullopt;
            });
        BackendManager::Reset();
        BackendManager::SetTransport(transport.get());
        Platform::Use(std::make_unique<FixedDeviceId>("device-heroes-1"));
        ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
        engine.CreateObject("BackendPump")->AddComponent<BackendPump>();
        bool loaded = false;
        BackendManager::onLoadingFinished.Add([&loaded](bool success, const std::string&)
                                              { loaded = success; });
        BackendManager::Initialise("");
        Settle();
        ASSERT_TRUE(loaded);
        profile->UpdateCharacterLists();
        sent.clear();
    }

    // Advances frames until every request is answered (at most 300 frames).
    void Settle()
    {
        for (int i = 0; i < 300 && (i == 0 || transport->PendingCount() > 0); ++i)
            driver.AdvanceFrames(1);
        driver.AdvanceFrames(1);
    }

    // Levels `heroId` up to `level` through the server, paid from the account's balances.
    void RaiseLevel(const std::string& heroId, int level)
    {
        bool done = false;
        PlayerProfileBackend::IncreaseCharacterLevel(heroId, level,
                                                     [&done](bool success) { done = success; });
        Settle();
        ASSERT_TRUE(done) << heroId << " to level " << level;
        profile->UpdateCharacterLists();
    }

    // Puts the account's first `itemId` on `heroId` through the server.
    void Equip(const std::string& heroId, const std::string& itemId)
    {
        const PlayerItem* item = profile->GetItemByName("Items", "Equipment", itemId);
        ASSERT_NE(item, nullptr) << itemId;
        const CatalogItem::Type slot = catalog->itemCatalog.at(itemId).itemType;
        bool done = false;
        PlayerProfileBackend::UpdateEquipment(heroId, {{slot, item->backendID}},
                                              [&done](bool success) { done = success; });
        Settle();
        ASSERT_TRUE(done) << itemId << " on " << heroId;
    }

    // How many requests of `name` (a server function's name for those) were sent.
    int SentCount(const std::string& name) const
    {
        return static_cast<int>(std::count(sent.begin(), sent.end(), name));
    }

    int Balance(const std::string& code) const
    {
        const auto found = profile->currencies.find(code);
        return found != profile->currencies.end() ? found->second : 0;
    }

    TempDataDir data;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<InProcessTransport> transport;
    std::vector<std::string> sent;
    // Requests it says yes to are answered with a transport failure.
    std::function<bool(const BackendRequest&)> refuse;

private:
    static std::string RequestName(const BackendRequest& request)
    {
        if (request.name == BackendRequestName::ExecuteFunction)
            return request.argument.value("FunctionName", request.name);
        return request.name;
    }
};

} // namespace ostrel::testing
