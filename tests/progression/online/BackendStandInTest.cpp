// The client against the real backend stand-in, in process, on a temporary data folder.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "services/backend/InProcessTransport.h"
#include "tests/services/backend/BackendFixture.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

class StandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestContent(m_dataDir.path() / "content");
        std::string error;
        m_service = BackendService::Open({m_dataDir.path(), m_dataDir.path() / "content",
                                          [] { return kTestNow; }, ServerHelpers::SeededRandom(7)},
                                         error);
        ASSERT_TRUE(m_service) << error;
        m_transport = std::make_unique<InProcessTransport>(*m_service);
        BackendManager::Reset();
        BackendManager::SetTransport(m_transport.get());
        Platform::Use(std::make_unique<FixedDeviceId>("device-standin-1"));
        ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        BackendManager::onLoadingFinished.Add([this](bool success, const std::string& id)
                                              { finished.emplace_back(success, id); });
        BackendManager::onLoadingProgress.Add([this](int done, int started) { progress = {done, started}; });
    }

    void TearDown() override
    {
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        Platform::UseStandIns();
    }

    // Runs frames until every request is answered (at most 200).
    void Pump()
    {
        for (int i = 0; i < 200 && (i == 0 || m_transport->PendingCount() > 0); ++i)
            BackendManager::Update(++m_frame);
    }

    Engine engine;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    std::vector<std::pair<bool, std::string>> finished;
    std::pair<int, int> progress;
    TempDataDir m_dataDir;
    std::unique_ptr<BackendService> m_service;
    std::unique_ptr<InProcessTransport> m_transport;
    std::uint64_t m_frame = 0;
};

TEST_F(StandIn, ANewAccountLoadsIntoTheMirror)
{
    LogCapture log;
    BackendManager::Initialise("");
    Pump();
    ASSERT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{true, "device-standin-1"}}));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Info, {"Account Creation"}));
    EXPECT_EQ(progress.first, progress.second);
    EXPECT_GT(progress.second, 5);
    EXPECT_TRUE(BackendManager::isInitialised());
    EXPECT_TRUE(BackendManager::catalogInitialized());
    ASSERT_NE(profile->GetCharacterData("Theos"), nullptr);
    EXPECT_GE(profile->GetCharacterData("Theos")->level, 1);
    EXPECT_EQ(profile->currencies["SC"], 1000);
    EXPECT_EQ(profile->campaignGrid.size(), 15u);
    EXPECT_NE(profile->GetItemByName("Characters", "Container", "CharacterContainerReward"), nullptr);
    EXPECT_EQ(catalog->characterCatalog.count("Wei"), 1u);
    EXPECT_EQ(catalog->itemCatalog.count("Sword_Rare"), 1u);
    EXPECT_FALSE(log.Contains("device-standin-1"));

    // The same account again, known now: no creation.
    log.Clear();
    finished.clear();
    profile->ResetPlayerProfile();
    BackendManager::Initialise("device-standin-1");
    Pump();
    EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{true, "device-standin-1"}}));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Info, {"Login"}));
    EXPECT_NE(profile->GetCharacterData("Theos"), nullptr);
}

TEST_F(StandIn, AnUnknownIdWithoutCreationFails)
{
    BackendManager::Initialise("nobody-here");
    Pump();
    EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

TEST_F(StandIn, AFailureAtEachLoadingStepEndsTheLoadingOnce)
{
    struct Case
    {
        std::string failing;
        bool loaded;
    };
    for (const Case& c : {Case{BackendRequestName::LoginWithCustomId, false},
                          Case{BackendRequestName::GetCatalogItems, false},
                          Case{BackendRequestName::GetCharacterReadOnlyData, false},
                          Case{BackendRequestName::GetCharacterData, false}, Case{"ExecuteFunction", true}})
    {
        finished.clear();
        BackendManager::Reset();
        BackendManager::SetTransport(m_transport.get());
        BackendManager::onLoadingFinished.Add([this](bool success, const std::string& id)
                                              { finished.emplace_back(success, id); });
        m_transport->SetFailure(
            [&c](const BackendRequest& request) -> std::optional<BackendError>
            {
                if (request.name != c.failing)
                    return std::nullopt;
                return BackendError{BackendError::Code::Transport, "injected"};
            });
        BackendManager::Initialise("");
        Pump();
        ASSERT_EQ(finished.size(), 1u) << c.failing;
        EXPECT_EQ(finished[0].first, c.loaded) << c.failing;
        EXPECT_EQ(m_transport->PendingCount(), 0u);
    }
}

TEST_F(StandIn, AWriteLandsInTheMirrorBeforeItsCallback)
{
    BackendManager::Initialise("");
    Pump();
    ASSERT_EQ(finished.size(), 1u);
    std::vector<std::string> grid(15);
    grid[3] = "Theos";
    std::optional<bool> reported;
    BackendManager::UpdateUserData({{"campaignGrid", PlayerProfileManager::CampaignGridToJson(grid)}},
                                   [&](bool success)
                                   {
                                       reported = success;
                                       EXPECT_EQ(profile->campaignGrid, grid);
                                   });
    Pump();
    EXPECT_EQ(reported, true);

    // The check-in of the loading went through the server function: a second one answers too.
    std::optional<bool> checkedIn;
    BackendManager::CheckIn([&](bool success) { checkedIn = success; });
    Pump();
    EXPECT_TRUE(checkedIn.has_value());
}

TEST_F(StandIn, ARequestRefusedForAnEndedSessionLogsInAgainOnce)
{
    BackendManager::Initialise("");
    Pump();
    ASSERT_EQ(finished.size(), 1u);
    // Other clients of the same account push the game's session out of the few an account keeps.
    for (int other = 0; other < 10; ++other)
        ASSERT_TRUE(m_service
                        ->Handle({BackendRequestName::LoginWithCustomId,
                                  {{"CustomId", "device-standin-1"}, {"CreateAccount", false}}})
                        .IsSuccess());
    std::vector<std::string> grid(15);
    grid[2] = "Theos";
    std::optional<bool> reported;
    BackendManager::UpdateUserData({{"campaignGrid", PlayerProfileManager::CampaignGridToJson(grid)}},
                                   [&](bool success) { reported = success; });
    Pump();
    EXPECT_EQ(reported, true);
    EXPECT_EQ(profile->campaignGrid, grid);

    // A session refused again after the new login: the request fails, once, and nothing loops.
    int logins = 0;
    m_transport->SetFailure(
        [&logins](const BackendRequest& request) -> std::optional<BackendError>
        {
            if (request.name == BackendRequestName::LoginWithCustomId)
            {
                ++logins;
                return std::nullopt;
            }
            return BackendError{BackendError::Code::Authentication, "the session is unknown or expired"};
        });
    std::optional<bool> checkedIn;
    int answers = 0;
    BackendManager::CheckIn(
        [&](bool success)
        {
            checkedIn = success;
            ++answers;
        });
    Pump();
    EXPECT_EQ(checkedIn, false);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(logins, 1);
}

} // namespace
} // namespace ostrel::testing
