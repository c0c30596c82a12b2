#include "progression/GameConfig.h"

#include "engine/io/Files.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Log.h"
#include "progression/ContentJson.h"
#include "progression/rules/VersionNumber.h"

#include <array>
#include <sstream>

namespace ostrel
{

struct GameConfig::Subscription
{
    Event<>* event = nullptr;
    EventToken token = 0;
};

void GameConfig::EndSubscription::operator()(Subscription* subscription) const
{
    subscription->event->Remove(subscription->token);
    delete subscription;
}

namespace
{

constexpr std::array<std::string_view, 3> kBannerNames = {"None", "Bottom", "Top"};

void Collect(const JsonReader& reader, std::vector<std::string>& errors)
{
    errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
}

// Reads a number member and keeps it only when it lies in [minimum, maximum].
template <class T>
void ReadInRange(JsonReader& reader, const nlohmann::json& object, const std::string& path, const char* key,
                 T minimum, T maximum, T& out, std::vector<std::string>& errors)
{
    T value = out;
    if (!reader.Read(key, value) || !object.contains(key))
        return;
    if (value < minimum || value > maximum)
    {
        std::ostringstream range;
        range << path << '.' << key << ": expected a value from " << minimum << " to " << maximum;
        errors.push_back(range.str());
        return;
    }
    out = value;
}

void ReadApplication(const nlohmann::json& object, GameConfig::ApplicationConfig& out,
                     std::vector<std::string>& errors)
{
    const std::string path = "config.application";
    ContentJson::ReportUnknownKeys(object,
                                   {"version", "targetFrameRate", "splashScreenDuration",
                                    "enableRemoteSettings", "enablePurchasing", "enableAds",
                                    "enableOfflineEarning", "analyticsAPIKey"},
                                   path, errors);
    JsonReader reader(object, path);
    std::string version = out.version;
    if (reader.Read("version", version))
    {
        if (VersionNumber::IsWellFormed(version))
            out.version = version;
        else
            errors.push_back(path + ".version: expected dotted whole numbers such as \"1.0\"");
    }
    ReadInRange(reader, object, path, "targetFrameRate", 1, 1000, out.targetFrameRate, errors);
    ReadInRange(reader, object, path, "splashScreenDuration", 0, 3600, out.splashScreenDuration, errors);
    reader.Read("enableRemoteSettings", out.enableRemoteSettings);
    reader.Read("enablePurchasing", out.enablePurchasing);
    reader.Read("enableAds", out.enableAds);
    reader.Read("enableOfflineEarning", out.enableOfflineEarning);
    reader.Read("analyticsAPIKey", out.analyticsAPIKey);
    Collect(reader, errors);
}

void ReadAds(const nlohmann::json& object, GameConfig::AdsSettings& out, std::vector<std::string>& errors)
{
    const std::string path = "config.ads";
    ContentJson::ReportUnknownKeys(object,
                                   {"delayBetweenInterstitials", "delayFirstInterstitial", "banner",
                                    "useSmartBanner", "interstitialTestAdUnit", "rewardedVideoTestAdUnit"},
                                   path, errors);
    JsonReader reader(object, path);
    ReadInRange(reader, object, path, "delayBetweenInterstitials", 0.0f, 86400.0f,
                out.delayBetweenInterstitials, errors);
    ReadInRange(reader, object, path, "delayFirstInterstitial", 0.0f, 86400.0f, out.delayFirstInterstitial,
                errors);
    if (object.is_object() && object.contains("banner"))
    {
        if (const auto banner =
                ContentJson::ReadName(object["banner"], kBannerNames, path + ".banner", errors))
            out.banner = static_cast<GameConfig::AdsSettings::Banner>(*banner);
    }
    reader.Read("useSmartBanner", out.useSmartBanner);
    reader.Read("interstitialTestAdUnit", out.interstitialTestAdUnit);
    reader.Read("rewardedVideoTestAdUnit", out.rewardedVideoTestAdUnit);
    Collect(reader, errors);
}

void ReadGame(const nlohmann::json& object, GameConfig::GameSettings& out, std::vector<std::string>& errors)
{
    const std::string path = "config.game";
    ContentJson::ReportUnknownKeys(
        object, {"fadeTransitionDuration", "maxResistanceReduction", "celebrateDuration"}, path, errors);
    JsonReader reader(object, path);
    ReadInRange(reader, object, path, "fadeTransitionDuration", 0.0f, 60.0f, out.fadeTransitionDuration,
                errors);
    ReadInRange(reader, object, path, "maxResistanceReduction", 0.0f, 1.0f, out.maxResistanceReduction,
                errors);
    ReadInRange(reader, object, path, "celebrateDuration", 0.0f, 60.0f, out.celebrateDuration, errors);
    Collect(reader, errors);
}

} // namespace

GameConfig GameConfig::Load(const std::filesystem::path& file, std::vector<std::string>& errors)
{
    if (!Files::Exists(file))
    {
        Log::Warning("GameConfig - no configuration file, using the defaults");
        return {};
    }
    const auto parsed = ContentJson::ReadFile(file, "config", errors, 1024 * 1024);
    if (!parsed)
        return {};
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
    ContentJson::ReportUnknownKeys(config, {"application", "ads", "game"}, "config", errors);
    const auto section = [&](const char* key) -> const nlohmann::json*
    {
        const auto found = config.find(key);
        return found == config.end() ? nullptr : &*found;
    };
    if (const auto* application = section("application"))
        ReadApplication(*application, result.application, errors);
    if (const auto* ads = section("ads"))
        ReadAds(*ads, result.ads, errors);
    if (const auto* game = section("game"))
        ReadGame(*game, result.game, errors);
    return result;
}

void GameConfig::Inititialize(Event<>& remoteSettingsUpdated)
{
    if (!application.enableRemoteSettings || m_remoteSettings)
        return;
    m_remoteSettings.reset(
        new Subscription{&remoteSettingsUpdated, remoteSettingsUpdated.Add(&OnRemoteSettingsUpdate)});
}

void GameConfig::OnDeactivated()
{
    m_remoteSettings.reset();
}

void GameConfig::OnRemoteSettingsUpdate()
{
    Log::Info("GameConfig - OnRemoteSettingsUpdate()");
}

} // namespace ostrel
