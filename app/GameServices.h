// The game's own answers to what the application root asks: configuration and asset registry from
// the content folder, saved data in the data folder, the backend client over the in-process
// backend stand-in, the store, ads and analytics stand-ins, the title data and the account mirror.
#pragma once

#include "combat/CombatContent.h"
#include "combat/FightContext.h"
#include "combat/SpellExecutor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/io/APreferences.h"
#include "framework/ApplicationManager.h"
#include "progression/GameAssets.h"
#include "progression/GameConfig.h"
#include "progression/GameDatas.h"
#include "progression/online/BackendPurchaseReceiptReport.h"
#include "services/ads/LocalMediation.h"
#include "services/analytics/AnalyticsLog.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"
#include "services/backend/ReceiptKey.h"
#include "services/store/LocalStore.h"
#include "staging/FightCatalog.h"
#include "staging/ModelTemplates.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ostrel
{

class GameServices final : public AApplicationServices
{
public:
    // Reads the configuration and the asset registry of `contentFolder` (content errors are
    // logged) and opens the backend stand-in in `dataFolder` (a failure is logged, and every
    // login then reports a failed loading). `preferences` must outlive this object.
    GameServices(APreferences& preferences, const std::filesystem::path& dataFolder,
                 const std::filesystem::path& contentFolder);
    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The store asks the player through this before a purchase; not owned, it must outlive the
    // store's use. Without one the store does not start.
    void SetPurchaseConfirmation(LocalStore::APurchaseConfirmation* confirmation)
    {
        m_confirmation = confirmation;
    }
    // Answers due on this frame (the backend client and the store); the main loop calls it.
    void Update(std::uint64_t frame);

    GameDatas& datas() { return m_datas; }
    const GameConfig& config() const { return m_config; }
    LocalMediation& mediation() { return m_mediation; }
    // The fight state of the run's combat manager.
    FightContext& fight() { return m_fight; }
    const GameAssets& assets() const { return m_assets; }
    // The fights' spells and fighter templates, and the fighters' models, read at construction
    // (problems are logged; what could not be read is left out).
    const CombatContent& combatContent() const { return *m_combatContent; }
    const ModelTemplates& models() const { return m_models; }
    // The way to the backend stand-in, where tests inject latency and failures; nullptr when the
    // stand-in did not open.
    InProcessTransport* transport() { return m_transport.get(); }

    std::string applicationVersion() const override { return m_config.application.version; }
    int targetFrameRate() const override { return m_config.application.targetFrameRate; }
    bool enablePurchasing() const override { return m_config.application.enablePurchasing; }
    bool enableAds() const override { return m_config.application.enableAds; }
    float purchasingInitializationTimeout() const override
    {
        return m_config.application.purchasingInitializationTimeout;
    }
    float fadeTransitionDuration() const override { return m_config.game.fadeTransitionDuration; }
    void InitializeContent() override;

    Event<>& onLoadComplete() override { return GameDatas::onLoadComplete; }
    void LoadDatas() override { m_datas.LoadDatas(); }
    bool SaveDatas() override { return m_datas.SaveDatas(); }
    void LoadSettings() override { m_datas.LoadSettings(); }
    APreferences& preferences() override { return m_preferences; }
    bool isVibrationActive() const override { return m_datas.isVibrationActive(); }
    bool vip() const override { return m_datas.vip(); }
    std::string playerID() const override { return m_datas.playerID(); }
    void SetPlayerID(std::string playerID) override { m_datas.SetPlayerID(std::move(playerID)); }
    std::uint32_t sessionCount() const override { return m_datas.sessionCount(); }
    void SetSessionCount(std::uint32_t count) override { m_datas.SetSessionCount(count); }
    std::uint32_t firstApplicationLaunchTime() const override { return m_datas.firstApplicationLaunchTime(); }
    void SetFirstApplicationLaunchTime(std::uint32_t t) override { m_datas.SetFirstApplicationLaunchTime(t); }
    std::uint32_t lastApplicationLaunchTime() const override { return m_datas.lastApplicationLaunchTime(); }
    void SetLastApplicationLaunchTime(std::uint32_t t) override { m_datas.SetLastApplicationLaunchTime(t); }
    std::uint32_t lastApplicationQuitTime() const override { return m_datas.lastApplicationQuitTime(); }
    void SetLastApplicationQuitTime(std::uint32_t t) override { m_datas.SetLastApplicationQuitTime(t); }
    std::uint32_t consecutiveDaysLaunches() const override { return m_datas.consecutiveDaysLaunches(); }
    void SetConsecutiveDaysLaunches(std::uint32_t count) override
    {
        m_datas.SetConsecutiveDaysLaunches(count);
    }

    void BackendInitialise(const std::string& playerID) override;
    Event<bool, const std::string&>& onLoadingFinished() override;
    void CheckSessionExpiration() override;
    bool backendInitialised() const override;
    void CheckIn(BoolCallback callback) override;
    void IncreaseQuestCounter(int questIndex, BoolCallback callback) override;

    void StartGameServices(const std::string& environmentName) override;
    void InitializePurchasing(BoolCallback onInitDone,
                              std::function<void(const std::string&)> onProductBought) override;

    bool InitializeAds() override;
    bool adsInitialized() const override;
    float timeSinceLastAd() const override;
    bool isInterstitialReady() const override;
    bool isRewardedVideoAvailable() const override;
    void ShowInterstitial(AdCallback callback) override;
    void ShowRewardedVideo(const std::string& placement, AdCallback callback) override;

    bool enableInterstitial() const override;
    int delayBetweenInterstitials() const override;
    std::string betaSurveyLink() const override;

    int globalLevelIndex() const override;
    bool HasItem(const std::string& catalog, const std::string& itemClass,
                 const std::string& name) const override;

    bool combatDebug() const override;

private:
    APreferences& m_preferences;
    std::filesystem::path m_dataFolder;
    std::filesystem::path m_contentFolder;
    GameConfig m_config;
    GameAssets m_assets;
    std::unique_ptr<CombatContent> m_combatContent;
    ModelTemplates m_models;
    GameDatas m_datas;
    Event<> m_remoteSettingsUpdated;
    std::unique_ptr<BackendService> m_backend;
    std::unique_ptr<InProcessTransport> m_transport;
    LocalStore::APurchaseConfirmation* m_confirmation = nullptr;
    std::optional<ReceiptKey> m_receiptKey;
    std::unique_ptr<LocalStore> m_store;
    std::unique_ptr<BackendPurchaseReceiptReport> m_receiptReport;
    LocalMediation m_mediation;
    // The analytics and attribution stand-ins, one line per event in the data folder's log.
    AnalyticsLog m_engineAnalytics;
    AnalyticsLog m_hostedAnalytics;
    AnalyticsLog m_attribution;
    // The fight's catalog and spell casting; the fight points to them.
    FightCatalog m_fightCatalog{m_assets};
    SpellExecutor m_spellExecutor;
    FightContext m_fight;
    EventToken m_buttonClickToken = 0;
};

// Runs the services' frame work once a frame; lives on the root's object.
class GameServicesPump final : public Component
{
public:
    GameServices* services = nullptr;

protected:
    void OnFrame() override;
};

} // namespace ostrel
