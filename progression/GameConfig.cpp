/*
 * Builds a GameConfig from JSON, starting from the struct defaults and replacing a value only when
 * the file supplies a good one. Load deals with the file and hands the parsed tree to FromJson,
 * which gives the three sections to one reader function apiece; their complaints collect in one
 * problem list that is finally appended to the caller's errors. Apart from parsing, Inititialize
 * and OnDeactivated start and end a single event subscription, owned by a unique_ptr whose deleter
 * removes the handler.
 */
#include "progression/GameConfig.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "progression/rules/VersionNumber.h"

namespace ostrel
{

// Holds what is needed to undo one registration: the event, which is not owned, and the token its
// Add returned.
struct GameConfig::Subscription
{
    Event<>* event = nullptr;
    EventToken token = 0;
};

// Defined here because the header only forward-declares Subscription, and delete needs the
// complete type. unique_ptr never calls its deleter with null, so no check is needed.
void GameConfig::EndSubscription::operator()(Subscription* subscription) const
{
    // Must come before the delete, since both the event pointer and the token live in the
    // subscription. The event is dereferenced here, so it has to be still alive.
    subscription->event->Remove(subscription->token);
    delete subscription;
}

namespace
{

using Banner = GameConfig::AdsSettings::Banner;
using Reader = JsonReader<nlohmann::json>;

constexpr auto kBannerNames = JsonEnumNamesTo<Banner::Top>({"None", "Bottom", "Top"});

void ReadApplication(const nlohmann::json& object, GameConfig::ApplicationConfig& out, JsonProblems& problems)
{
    const std::string path = "config.application";
    // This list has to match the keys read below: a setting added to only one of the two places is
    // either reported as unknown or silently ignored.
    Reader::ReportUnknownKeys(object,
                              {"version", "targetFrameRate", "splashScreenDuration", "enableRemoteSettings",
                               "enablePurchasing", "purchasingInitializationTimeout", "enableAds",
                               "enableOfflineEarning", "analyticsAPIKey"},
                              path, problems);
    Reader reader(object, path, problems);
    // Read into a copy first, so that a string which is not a well-formed version never reaches
    // `out` and the default stays.
    std::string version = out.version;
    if (reader.Read("version", version))
    {
        if (VersionNumber::IsWellFormed(version))
            out.version = version;
        else
            reader.Error(reader.Path("version"), "expected dotted whole numbers such as \"1.0\"");
    }
    // The lower bound of 1 keeps the inverse, used as the fixed step, finite: 1 gives a step of
    // one second, 1000 a step of one millisecond.
    reader.ReadInRange("targetFrameRate", out.targetFrameRate, 1, 1000);
    reader.ReadInRange("splashScreenDuration", out.splashScreenDuration, 0, 3600);
    reader.Read("enableRemoteSettings", out.enableRemoteSettings);
    reader.Read("enablePurchasing", out.enablePurchasing);
    reader.ReadInRange("purchasingInitializationTimeout", out.purchasingInitializationTimeout, 0.0f, 600.0f);
    reader.Read("enableAds", out.enableAds);
    reader.Read("enableOfflineEarning", out.enableOfflineEarning);
    reader.Read("analyticsAPIKey", out.analyticsAPIKey);
}

void ReadAds(const nlohmann::json& object, GameConfig::AdsSettings& out, JsonProblems& problems)
{
    const std::string path = "config.ads";
    // isFirstInterstitial is left out of the list because it is run-time state; a file that
    // contains it gets an unknown key report.
    Reader::ReportUnknownKeys(object,
                              {"delayBetweenInterstitials", "delayFirstInterstitial", "banner",
                               "useSmartBanner", "interstitialTestAdUnit", "rewardedVideoTestAdUnit"},
                              path, problems);
    Reader reader(object, path, problems);
    reader.ReadInRange("delayBetweenInterstitials", out.delayBetweenInterstitials, 0.0f, 86400.0f);
    reader.ReadInRange("delayFirstInterstitial", out.delayFirstInterstitial, 0.0f, 86400.0f);
    reader.ReadEnum("banner", out.banner, kBannerNames);
    reader.Read("useSmartBanner", out.useSmartBanner);
    reader.Read("interstitialTestAdUnit", out.interstitialTestAdUnit);
    reader.Read("rewardedVideoTestAdUnit", out.rewardedVideoTestAdUnit);
}

void ReadGame(const nlohmann::json& object, GameConfig::GameSettings& out, JsonProblems& problems)
{
    const std::string path = "config.game";
    Reader::ReportUnknownKeys(
        object, {"fadeTransitionDuration", "maxResistanceReduction", "celebrateDuration"}, path, problems);
    Reader reader(object, path, problems);
    reader.ReadInRange("fadeTransitionDuration", out.fadeTransitionDuration, 0.0f, 60.0f);
    // A fraction, not a percentage: 0.9 is accepted, 90 is out of range.
    reader.ReadInRange("maxResistanceReduction", out.maxResistanceReduction, 0.0f, 1.0f);
    reader.ReadInRange("celebrateDuration", out.celebrateDuration, 0.0f, 60.0f);
}

} // namespace

GameConfig GameConfig::Load(const std::filesystem::path& file, std::vector<std::string>& errors)
{
    // Checked before reading so that an absent file adds nothing to `errors`, unlike one that
    // exists but cannot be parsed.
    if (!Files::Exists(file))
    {
        Log::Warning("GameConfig - no configuration file, using the defaults");
        return {};
    }
    JsonProblems problems;
    const auto parsed = JsonText::ReadFile(file, "config", problems, 1024 * 1024);
    if (!parsed)
    {
        problems.AppendLinesTo(errors);
        return {};
    }
    return FromJson(*parsed, errors);
}

GameConfig GameConfig::FromJson(const nlohmann::json& config, std::vector<std::string>& errors)
{
    GameConfig result;
    if (!config.is_object())
    {
        errors.push_back("config: expected an object");
        return result;
    }
    JsonProblems problems;
    Reader::ReportUnknownKeys(config, {"application", "ads", "game"}, "config", problems);
    // Returns a pointer into `config` without copying, or null for an absent section, whose
    // settings then keep their defaults.
    const auto section = [&](const char* key) -> const nlohmann::json*
    {
        const auto found = config.find(key);
        return found == config.end() ? nullptr : &*found;
    };
    if (const auto* application = section("application"))
        ReadApplication(*application, result.application, problems);
    if (const auto* ads = section("ads"))
        ReadAds(*ads, result.ads, problems);
    if (const auto* game = section("game"))
        ReadGame(*game, result.game, problems);
    problems.AppendLinesTo(errors);
    return result;
}

void GameConfig::Inititialize(Event<>& remoteSettingsUpdated)
{
    // A held subscription makes a repeated call a no-op; without this test the handler would be
    // registered a second time.
    if (!application.enableRemoteSettings || m_remoteSettings)
        return;
    m_remoteSettings.reset(
        new Subscription{&remoteSettingsUpdated, remoteSettingsUpdated.Add(&OnRemoteSettingsUpdate)});
}

void GameConfig::OnDeactivated()
{
    // Runs EndSubscription if a subscription is held and does nothing otherwise, so repeated calls
    // are harmless. The pointer is null afterwards, which lets Inititialize subscribe again.
    m_remoteSettings.reset();
}

// Being static, the handler keeps no pointer to a GameConfig, so a configuration can be moved
// while subscribed. It only logs and changes no setting.
void GameConfig::OnRemoteSettingsUpdate()
{
    Log::Info("GameConfig - OnRemoteSettingsUpdate()");
}

} // namespace ostrel
