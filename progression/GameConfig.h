// The configuration: application, ads and game settings, with the defaults below for anything the
// file leaves out. Read once at start-up from content/config.json and read-only afterwards.
#pragma once

#include "engine/core/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

class GameConfig
{
public:
    struct ApplicationConfig
    {
        std::string version = "1.0";  // dotted whole numbers
        int targetFrameRate = 60;     // frames a second, 1 to 1000; the fixed step is its inverse
        int splashScreenDuration = 0; // seconds
        bool enableRemoteSettings = false;
        bool enablePurchasing = false;
        float purchasingInitializationTimeout = 5.0f; // seconds of real time, 0 to 600
        bool enableAds = false;
        bool enableOfflineEarning = false;
        std::string analyticsAPIKey; // never logged
    };

    struct AdsSettings
    {
        enum class Banner
        {
            None = 0,
            Bottom = 1,
            Top = 2,
        };

        float delayBetweenInterstitials = 0.0f; // seconds, not below 0
        float delayFirstInterstitial = 0.0f;    // seconds, not below 0
        Banner banner = Banner::None;
        bool useSmartBanner = false;
        std::string interstitialTestAdUnit;
        std::string rewardedVideoTestAdUnit;
        bool isFirstInterstitial = false; // run-time state, not read from the file
    };

    struct GameSettings
    {
        float fadeTransitionDuration = 0.5f; // seconds, not below 0
        float maxResistanceReduction = 0.9f; // share of a hit, 0 to 1
        float celebrateDuration = 2.0f;      // seconds, not below 0
    };

    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;

    // Reads the file; a missing file gives the defaults with a warning line and no error. Every
    // bad value is reported in `errors` with its path ("config.application.targetFrameRate:
    // ...") and keeps its default, so the rest of the file still applies.
    [[nodiscard]] static GameConfig Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    [[nodiscard]] static GameConfig FromJson(const nlohmann::json& config, std::vector<std::string>& errors);

    GameConfig() = default;
    GameConfig(GameConfig&&) = default;
    GameConfig& operator=(GameConfig&&) = default;

    // With `application.enableRemoteSettings`, subscribes OnRemoteSettingsUpdate to
    // `remoteSettingsUpdated`, which must outlive the subscription (it ends at OnDeactivated or
    // when the configuration goes); otherwise does nothing. A second call changes nothing.
    void Inititialize(Event<>& remoteSettingsUpdated);
    void OnDeactivated();
    bool isSubscribedToRemoteSettings() const { return m_remoteSettings != nullptr; }

private:
    static void OnRemoteSettingsUpdate();

    struct Subscription;
    struct EndSubscription
    {
        void operator()(Subscription* subscription) const;
    };
    std::unique_ptr<Subscription, EndSubscription> m_remoteSettings;
};

} // namespace ostrel
