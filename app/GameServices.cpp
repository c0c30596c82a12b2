#include "app/GameServices.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "framework/UIServices.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/BackendManager.h"
#include "progression/online/MediationAdAgent.h"
#include "progression/online/PurchasingManager.h"
#include "services/backend/ServerHelpers.h"
#include "services/store/StoreCatalog.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ostrel
{

namespace
{

void LogContentErrors(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
        Log::Error("Content - " + error);
}

AApplicationServices::AdEvent FromInterstitial(InterstitialEvent event)
{
    return event == InterstitialEvent::Closed ? AApplicationServices::AdEvent::Closed
                                              : AApplicationServices::AdEvent::Failed;
}

AApplicationServices::AdEvent FromRewarded(RewardedVideoEvent event)
{
    switch (event)
    {
    case RewardedVideoEvent::Closed:
        return AApplicationServices::AdEvent::Closed;
    case RewardedVideoEvent::Rewarded:
        return AApplicationServices::AdEvent::Rewarded;
    case RewardedVideoEvent::Failed:
        break;
    }
    return AApplicationServices::AdEvent::Failed;
}

// The stand-in's UTC milliseconds: the engine's clock when a test or a scripted run set it by hand
// (so moving that clock moves the server's time too), else the system's (empty).
UtcClock StandInClock()
{
    return []
    {
        if (Engine::Exists())
            if (const auto* manual = dynamic_cast<const ManualUtcClock*>(&Engine::Current().utcClock()))
                return std::int64_t{manual->NowSeconds()} * 1000;
        using namespace std::chrono;
        return std::int64_t{duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
    };
}

// The stand-in's draws (what a pack holds): the system's, or pinned by OSTRELFANE_BACKEND_SEED (a
// whole number) so that a scripted run draws the same packs on every machine.
RandomSource StandInRandom()
{
    const char* seed = std::getenv("OSTRELFANE_BACKEND_SEED");
    if (seed == nullptr || *seed == '\0')
        return {};
    std::uint64_t value = 0;
    const char* end = seed + std::strlen(seed);
    const auto [stop, failure] = std::from_chars(seed, end, value);
    if (failure != std::errc{} || stop != end)
    {
        Log::Warning(
            "GameServices - OSTRELFANE_BACKEND_SEED is not a whole number: the stand-in draws at random");
        return {};
    }
    return ServerHelpers::SeededRandom(value);
}

} // namespace

GameServices::GameServices(APreferences& preferences, const std::filesystem::path& dataFolder,
                           const std::filesystem::path& contentFolder)
    : m_preferences(preferences), m_dataFolder(dataFolder), m_contentFolder(contentFolder),
      m_datas(preferences, dataFolder), m_engineAnalytics(dataFolder / AnalyticsLog::kFileName, "engine"),
      m_hostedAnalytics(dataFolder / AnalyticsLog::kFileName, "hosted"),
      m_attribution(dataFolder / AnalyticsLog::kFileName, "attribution")
{
    std::vector<std::string> errors;
    m_config = GameConfig::Load(contentFolder / "config.json", errors);
    m_assets = GameAssets::Load(contentFolder, errors);
    m_combatContent = CombatContent::LoadFolder(contentFolder / "combat", errors);
    m_combatContent->ReadModels(contentFolder, errors);
    JsonProblems modelProblems;
    m_models = ModelTemplates::Load(contentFolder, modelProblems);
    modelProblems.AppendLinesTo(errors);
    LogContentErrors(errors);
    m_fight.ReadSettings(m_config);
    m_fight.catalog = &m_fightCatalog;
    m_fight.spellExecutor = &m_spellExecutor;
    ApplicationInfo::Set(m_config.application.version, ApplicationInfo::kProductIdentifier);

    std::string error;
    m_backend = BackendService::Open({dataFolder, contentFolder / "backend", StandInClock(), StandInRandom(),
                                      contentFolder / StoreCatalog::kFileName},
                                     error);
    if (m_backend)
    {
        m_transport = std::make_unique<InProcessTransport>(*m_backend);
        BackendManager::SetTransport(m_transport.get());
    }
    else
        Log::Error("GameServices - the backend stand-in did not open: " + error);

    MediationAdAgent::Connect({&m_mediation, &m_preferences, {}});
    AnalyticsManager::SetSinks(&m_engineAnalytics, &m_hostedAnalytics, &m_attribution);
    m_buttonClickToken = UIServices::buttonClicked.Add(
        [](const std::string& name) {
            AnalyticsManager::LogEvent("Button_Click", {{"name", name}});
        });
}

GameServices::~GameServices()
{
    UIServices::buttonClicked.Remove(m_buttonClickToken);
    AnalyticsManager::SetSinks(nullptr, nullptr, nullptr);
    StorePurchasingAgent::Reset();
    MediationAdAgent::Connect({});
    BackendManager::SetTransport(nullptr);
}

void GameServices::Update(std::uint64_t frame)
{
    BackendManager::Update(frame);
    if (m_store)
        StorePurchasingAgent::Update();
}

void GameServices::InitializeContent()
{
    m_assets.Initialize();
    m_config.Inititialize(m_remoteSettingsUpdated);
}

void GameServices::BackendInitialise(const std::string& playerID)
{
    if (CatalogManager* catalog = CatalogManager::Instance())
        catalog->SetInstalledVersion(m_config.application.version);
    if (!m_transport)
    {
        // No stand-in, no server: the loading fails as it would without a network.
        BackendManager::onLoadingFinished.Invoke(false, "");
        return;
    }
    BackendManager::Initialise(playerID);
}

Event<bool, const std::string&>& GameServices::onLoadingFinished()
{
    return BackendManager::onLoadingFinished;
}

void GameServices::CheckSessionExpiration()
{
    if (m_transport)
        BackendManager::CheckSessionExpiration();
}

bool GameServices::backendInitialised() const
{
    return BackendManager::isInitialised();
}

void GameServices::CheckIn(BoolCallback callback)
{
    BackendManager::CheckIn(std::move(callback));
}

void GameServices::IncreaseQuestCounter(int questIndex, BoolCallback callback)
{
    BackendManager::IncreaseQuestCounter(questIndex, std::move(callback));
}

void GameServices::StartGameServices(const std::string& environmentName)
{
    Log::Info("GameServices - game services started in [" + environmentName + "]");
}

void GameServices::InitializePurchasing(BoolCallback onInitDone,
                                        std::function<void(const std::string&)> onProductBought)
{
    if (!m_store)
    {
        std::string error;
        std::optional<StoreCatalog> catalog = StoreCatalog::Load(m_contentFolder, error);
        if (catalog)
            m_receiptKey = ReceiptKey::LoadOrCreate(m_dataFolder, error);
        if (!catalog || !m_receiptKey || !m_confirmation)
        {
            Log::Error("GameServices - the store stand-in did not start: " +
                       (m_confirmation ? error : std::string("no purchase confirmation")));
            onInitDone(false);
            return;
        }
        LocalStore::Settings settings;
        settings.catalog = *catalog;
        settings.dataFolder = m_dataFolder;
        settings.signer = [this](std::string_view purchaseData) { return m_receiptKey->Sign(purchaseData); };
        settings.confirmation = m_confirmation;
        m_store = std::make_unique<LocalStore>(std::move(settings));
        m_receiptReport = std::make_unique<BackendPurchaseReceiptReport>();
        StorePurchasingAgent::Connect(
            {m_store.get(), &m_preferences, m_receiptReport.get(), catalog->Definitions()});
    }
    Zembrin::PurchasingManager::Initialize(std::move(onInitDone), std::move(onProductBought));
}

bool GameServices::InitializeAds()
{
    return AdsManager::Initialize();
}

bool GameServices::adsInitialized() const
{
    return AdsManager::isInitialized();
}

float GameServices::timeSinceLastAd() const
{
    return AdsManager::timeSinceLastAd();
}

bool GameServices::isInterstitialReady() const
{
    return AdsManager::isInterstitialReady();
}

bool GameServices::isRewardedVideoAvailable() const
{
    return AdsManager::isRewardedVideoAvailable();
}

void GameServices::ShowInterstitial(AdCallback callback)
{
    AdsManager::ShowInterstitial([callback = std::move(callback)](InterstitialEvent event)
                                 { callback(FromInterstitial(event)); });
}

void GameServices::ShowRewardedVideo(const std::string& placement, AdCallback callback)
{
    AdsManager::ShowRewardedVideo(placement, [callback = std::move(callback)](RewardedVideoEvent event)
                                  { callback(FromRewarded(event)); });
}

bool GameServices::enableInterstitial() const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    return catalog && catalog->enableInterstitial;
}

int GameServices::delayBetweenInterstitials() const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    return catalog ? catalog->delayBetweenInterstitials : 0;
}

std::string GameServices::betaSurveyLink() const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    return catalog ? catalog->betaSurveyLink : std::string();
}

int GameServices::globalLevelIndex() const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? profile->currentWorld * 5 + profile->currentLevel : 0;
}

bool GameServices::HasItem(const std::string& catalog, const std::string& itemClass,
                           const std::string& name) const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile && profile->GetItemByName(catalog, itemClass, name) != nullptr;
}

bool GameServices::combatDebug() const
{
    const CombatManager* manager = CombatManager::Instance();
    return manager && manager->debug;
}

void GameServicesPump::OnFrame()
{
    Component::OnFrame();
    if (services)
        services->Update(GetEngine().time().frameCount);
}

} // namespace ostrel
