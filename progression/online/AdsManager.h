// The game's ads facade: interstitials, rewarded videos and banners by placement, forwarded to
// the run-long `MediationAdAgent`; readiness, placement capping and the interstitial cool-down
// clock. One thread: answers arrive on the main loop.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace ostrel
{

enum class InterstitialEvent
{
    Closed = 0,
    Failed = 1,
};

enum class RewardedVideoEvent
{
    Closed = 0,
    Rewarded = 1,
    Failed = 2,
};

enum class BannerEvent
{
    Loaded = 0,
    LoadFailed = 1,
    Clicked = 2,
    Dismissed = 3,
};

class AdsManager
{
public:
    using InterstitialCallback = std::function<void(InterstitialEvent)>;
    using RewardedVideoCallback = std::function<void(RewardedVideoEvent)>;
    using BannerCallback = std::function<void(BannerEvent)>;

    // Placement names sent with each show request.
    struct Placement
    {
        static constexpr const char* DefaultInterstitial = "DefaultInterstitial";
        static constexpr const char* VaultReduceTime = "VaultReduceTime";
        static constexpr const char* Shop_Rv_Card = "Shop_Rv_Card";
        static constexpr const char* WinPanel_Rv_Double = "WinPanel_Rv_Double";
        static constexpr const char* LosePanel_Rv_Revive = "LosePanel_Rv_Revive";
        static constexpr const char* DailyQuest = "DailyQuest";
        static constexpr const char* DefaultRewardedVideo = "DefaultRewardedVideo";
        static constexpr const char* DefaultBanner = "DefaultBanner";
    };

    // True once `Initialize` succeeded.
    static bool isInitialized() { return s_isInitialized; }
    static inline bool haveVisibleBanner = false;
    static inline Event<BannerEvent> onBannerEvent;

    // Back to a new run's state (tests call it between cases); subscriptions end too.
    static void Reset();

    // Starts the agent (created on first use; its service must be connected, see
    // MediationAdAgent::Connect) with interstitials, rewarded videos and banners.
    static bool Initialize();
    static bool isInterstitialReady();
    static bool isRewardedVideoAvailable();
    // Seconds of real time on the agent's cool-down clock (-1 before initialisation).
    static float timeSinceLastAd();

    // Each show replaces the pending callback of its kind.
    static void ShowInterstitial(InterstitialCallback callback);
    static void ShowInterstitial(const std::string& placement, InterstitialCallback callback);
    // With no video available, `Failed` is reported at once and the request still goes out, so
    // the service may report `Failed` a second time.
    static void ShowRewardedVideo(const std::string& placement, RewardedVideoCallback callback);
    static void ShowRewardedVideo(RewardedVideoCallback callback);
    static bool isInterstitialPlacementCapped(const std::string& placement);
    static bool isRewardedVideoPlacementCapped(const std::string& placement);

    static void ShowBannerBottom(bool smartBanner);
    static void ShowBannerBottom(const std::string& placement, bool smartBanner);
    static void ShowBannerTop(bool smartBanner);
    static void ShowBannerTop(const std::string& placement, bool smartBanner);
    static void HideBanner();

    // The window's size in pixels, for the banner format (the window reports it; 540 x 960 until then).
    static void SetScreenSize(float width, float height);
    // True when the longer side divided by the shorter one is below 1.4.
    static bool isTabletFormat();
    static bool IsTabletFormat(float width, float height);
    static bool haveAdAgent() { return true; }

private:
    static void ShowBanner(const std::string& placement, bool smartBanner, bool top);

    static inline bool s_isInitialized = false;
    static inline float s_screenWidth = 540.0f;
    static inline float s_screenHeight = 960.0f;
};

} // namespace ostrel
