#include "framework/MainSceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "framework/AUIPanel.h"
#include "framework/GDPRPopup.h"
#include "framework/ProcessingPopup.h"
#include "tests/framework/FakeApplicationServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostrel
{
namespace
{

using AdEvent = AApplicationServices::AdEvent;
constexpr std::uint32_t kHour = 3600;

class HubPanel : public AUIPanel
{
};
class WaitPanel : public AUIPanel
{
};

class MainSceneManagerTest : public ::testing::Test
{
protected:
    void Build(std::uint32_t now)
    {
        ApplicationManager::ResetStatics();
        auto clock = std::make_unique<ManualUtcClock>(now);
        utc = clock.get();
        engine.SetUtcClock(std::move(clock));
        Engine::BuildScope build(engine);
        Object* rootObject = engine.CreateObject("ApplicationManager");
        auto* root = rootObject->AddComponent<ApplicationManager>();
        root->m_services = &fake;
        Object* ui = engine.CreateObject("UI");
        uiManager = ui->AddComponent<MainSceneUIManager>();
        hub = engine.CreateObject("Hub", ui)->AddComponent<HubPanel>();
        wait = engine.CreateObject("Wait", ui)->AddComponent<WaitPanel>();
        uiManager->m_panels = {hub, wait};
        busy = engine.CreateObject("Busy", ui)->AddComponent<ProcessingPopup>();
        busy->GetObject().SetActive(false);
        uiManager->m_processingPopup = busy;
        manager = engine.CreateObject("MainSceneManager")->AddComponent<MainSceneManager>();
        manager->m_UIManager = uiManager;
        manager->m_campaignPanelType = typeid(HubPanel);
        manager->m_loadingPanelType = typeid(WaitPanel);
        manager->m_initTutorial = [this] { ++tutorials; };
    }

    ~MainSceneManagerTest() override
    {
        MainSceneManager::onDayChanged.Clear();
        MainSceneManager::onQuestsChanged.Clear();
        engine.Quit();
        ApplicationManager::ResetStatics();
    }

    bool Busy() const { return busy->GetObject().activeSelf(); }

    Engine engine;
    ManualUtcClock* utc = nullptr;
    testing::FakeApplicationServices fake;
    MainSceneUIManager* uiManager = nullptr;
    HubPanel* hub = nullptr;
    WaitPanel* wait = nullptr;
    ProcessingPopup* busy = nullptr;
    MainSceneManager* manager = nullptr;
    int tutorials = 0;
};

TEST_F(MainSceneManagerTest, RegistersWithTheRootAndOpensTheLoadingPanelUntilALoginFinished)
{
    int ready = 0;
    const EventToken token = ASceneManager::onSceneReady.Add([&] { ++ready; });
    Build(UtcMidnight(2026, 5, 5));
    engine.Step();
    EXPECT_EQ(ApplicationManager::currentSceneManager(), manager);
    EXPECT_EQ(uiManager->sceneManager(), manager);
    EXPECT_EQ(uiManager->currentPanel(), wait);
    EXPECT_EQ(tutorials, 0);
    EXPECT_EQ(ready, 1);
    ASceneManager::onSceneReady.Remove(token);
}

TEST_F(MainSceneManagerTest, OpensTheHubAndStartsTheTutorialAfterALogin)
{
    fake.isBackendInitialised = true;
    Build(UtcMidnight(2026, 5, 5));
    engine.Step();
    EXPECT_EQ(uiManager->currentPanel(), hub);
    EXPECT_EQ(tutorials, 1);
}

TEST_F(MainSceneManagerTest, EachNewUtcDayChecksInOnceAndOnlyASuccessRaisesTheDayChange)
{
    Build(UtcMidnight(2026, 12, 31) + 23 * kHour);
    int dayChanges = 0;
    MainSceneManager::onDayChanged.Add([&] { ++dayChanges; });
    engine.RunFrames(3);
    EXPECT_TRUE(fake.checkIns.empty());

    utc->Set(UtcMidnight(2027, 1, 1) + 1);
    engine.RunFrames(3);
    ASSERT_EQ(fake.checkIns.size(), 1u) << "the year grew";
    EXPECT_TRUE(Busy());
    fake.checkIns[0](false);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(dayChanges, 0);

    utc->Set(UtcMidnight(2027, 1, 2) + 1);
    engine.RunFrames(3);
    ASSERT_EQ(fake.checkIns.size(), 2u);
    fake.checkIns[1](true);
    EXPECT_EQ(dayChanges, 1);
}

TEST_F(MainSceneManagerTest, RewardedVideoRestoresTimeAtItsFirstEventAndCountsOneQuestVideo)
{
    Build(UtcMidnight(2026, 5, 5));
    engine.Step();
    EXPECT_FALSE(manager->ShowRewardedVideo([](AdEvent) {}, "DailyQuest")) << "no video available";
    EXPECT_TRUE(fake.rewardedShows.empty());

    fake.adsReady = true;
    fake.rewardedAvailable = true;
    std::vector<AdEvent> received;
    int questRedraws = 0;
    MainSceneManager::onQuestsChanged.Add([&] { ++questRedraws; });
    ASSERT_TRUE(manager->ShowRewardedVideo([&](AdEvent event) { received.push_back(event); }, "DailyQuest"));
    ASSERT_EQ(fake.rewardedShows.size(), 1u);
    EXPECT_EQ(fake.rewardedShows[0].first, "DailyQuest");
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(Busy());

    fake.rewardedShows[0].second(AdEvent::Rewarded);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(Busy()) << "the quest count is being sent";
    ASSERT_EQ(fake.questCounters, std::vector<int>{2});

    // A revive bought with the video doubles the speed before the closed event arrives.
    engine.time().timeScale = 2.0f;
    fake.rewardedShows[0].second(AdEvent::Closed);
    EXPECT_EQ(engine.time().timeScale, 2.0f);
    EXPECT_TRUE(Busy()) << "the closed event leaves the pending request's indicator alone";
    EXPECT_EQ(fake.questCounters.size(), 1u);

    fake.questCallbacks[0](false);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(questRedraws, 1);
    EXPECT_EQ(received, (std::vector<AdEvent>{AdEvent::Rewarded, AdEvent::Closed}));
}

TEST_F(MainSceneManagerTest, AScreensCallAfterTheRewardKeepsTheIndicatorUpUntilItAnswers)
{
    Build(UtcMidnight(2026, 5, 5));
    engine.Step();
    fake.adsReady = true;
    fake.rewardedAvailable = true;
    ASSERT_TRUE(manager->ShowRewardedVideo(
        [this](AdEvent event)
        {
            if (event == AdEvent::Rewarded)
                uiManager->HoldProcessingPopup("Connecting");
        },
        "WinPanel_Rv_Double"));
    fake.rewardedShows[0].second(AdEvent::Rewarded);
    fake.questCallbacks[0](true);
    fake.rewardedShows[0].second(AdEvent::Closed);
    EXPECT_TRUE(Busy()) << "the screen's call has not answered";

    uiManager->ReleaseProcessingPopup();
    EXPECT_FALSE(Busy());
}

TEST_F(MainSceneManagerTest, AdsShownWhileTimeStandsRestoreTheStoppedTime)
{
    Build(UtcMidnight(2026, 5, 5));
    engine.Step();
    fake.adsReady = true;
    fake.rewardedAvailable = true;
    engine.time().timeScale = 0.0f;
    ASSERT_TRUE(manager->ShowRewardedVideo({}, "DailyQuest"));
    fake.rewardedShows[0].second(AdEvent::Closed);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fake.questCounters.empty());

    engine.time().timeScale = 1.5f;
    manager->ShowInterstitial();
    ASSERT_EQ(fake.interstitialShows.size(), 1u);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    fake.interstitialShows[0](AdEvent::Failed);
    EXPECT_EQ(engine.time().timeScale, 1.5f);
    EXPECT_FALSE(Busy());

    fake.levelIndex = 9;
    manager->ShowInterstitial();
    EXPECT_EQ(fake.interstitialShows.size(), 1u) << "not eligible below level index 10";
}

TEST(SceneManagerWithoutRoot, AMainSceneStartedAloneIsReplacedByTheFirstScene)
{
    ApplicationManager::ResetStatics();
    Engine engine;
    engine.scenes().Register("InitScene", [](Engine& built) { built.CreateObject("FirstSceneContent"); });
    engine.scenes().Register("MainScene", [](Engine& built)
                             { built.CreateObject("MainSceneManager")->AddComponent<MainSceneManager>(); });
    engine.scenes().LoadScene("MainScene");
    EXPECT_EQ(ApplicationManager::currentSceneManager(), nullptr);
    engine.Step();
    ASSERT_NE(engine.scenes().activeScene(), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "InitScene");
    EXPECT_EQ(engine.FindFirstOfType<MainSceneManager>(true), nullptr);
    engine.Quit();
}

} // namespace
} // namespace ostrel
