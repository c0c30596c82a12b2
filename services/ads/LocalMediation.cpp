#include "services/ads/LocalMediation.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

void LocalMediation::SetRewardedVideoAvailable(bool available)
{
    if (available == m_rewardedAvailable)
        return;
    m_rewardedAvailable = available;
    Post(AdUnit::RewardedVideo, [available](AMediationListener& listener)
         { listener.OnRewardedVideoAvailabilityChanged(available); });
}

void LocalMediation::SetPlacementCapped(const std::string& placement, bool capped)
{
    if (capped)
        m_capped.insert(placement);
    else
        m_capped.erase(placement);
}

bool LocalMediation::hasUnit(AdUnit unit) const
{
    return m_units.contains(unit);
}

void LocalMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units,
                          AMediationListener& listener)
{
    m_appKey = appKey;
    m_units = std::set<AdUnit>(units.begin(), units.end());
    m_listener = &listener;
    m_initialised = true;
}

void LocalMediation::LoadInterstitial()
{
    if (!m_initialised || !hasUnit(AdUnit::Interstitial))
        return;
    ++m_interstitialLoadCount;
    if (m_interstitialFills)
        m_interstitialLoaded = true;
    else
        Post(AdUnit::Interstitial,
             [](AMediationListener& listener) { listener.OnInterstitialLoadFailed(kNoFill); });
}

bool LocalMediation::IsInterstitialPlacementCapped(const std::string& placement) const
{
    return m_capped.contains(placement);
}

bool LocalMediation::IsRewardedVideoPlacementCapped(const std::string& placement) const
{
    return m_capped.contains(placement);
}

void LocalMediation::ShowInterstitial(const std::string& placement)
{
    m_shownPlacements.push_back(placement);
    if (!IsInterstitialReady() || m_shown != ShownKind::None || IsInterstitialPlacementCapped(placement))
        return Post(AdUnit::Interstitial,
                    [](AMediationListener& listener) { listener.OnInterstitialShowFailed(kNotReady); });
    m_interstitialLoaded = false;
    m_shown = ShownKind::Interstitial;
    m_shownPlacement = placement;
    m_closeFrame = m_showFrames == 0 ? 0 : m_frame + m_showFrames;
    Post(AdUnit::Interstitial, [](AMediationListener& listener) { listener.OnInterstitialShowSucceeded(); });
}

void LocalMediation::ShowRewardedVideo(const std::string& placement)
{
    m_shownPlacements.push_back(placement);
    if (!IsRewardedVideoAvailable() || m_shown != ShownKind::None ||
        IsRewardedVideoPlacementCapped(placement))
        return Post(AdUnit::RewardedVideo,
                    [](AMediationListener& listener) { listener.OnRewardedVideoShowFailed(kNotReady); });
    m_shown = ShownKind::RewardedVideo;
    m_shownPlacement = placement;
    m_closeFrame = m_showFrames == 0 ? 0 : m_frame + m_showFrames;
}

void LocalMediation::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement)
{
    (void)placement;
    if (!m_initialised || !hasUnit(AdUnit::Banner))
        return;
    m_bannerSize = size;
    m_bannerPosition = position;
    if (!m_bannerFills)
        return Post(AdUnit::Banner,
                    [](AMediationListener& listener) { listener.OnBannerLoadFailed(kNoFill); });
    Post(AdUnit::Banner,
         [this](AMediationListener& listener)
         {
             m_bannerVisible = true;
             listener.OnBannerLoaded();
         });
}

void LocalMediation::CloseShownAd()
{
    if (m_shown != ShownKind::None)
        Finish();
}

void LocalMediation::SkipShownAd()
{
    if (m_shown != ShownKind::None)
        Finish(RewardedOutcome::Skipped);
}

void LocalMediation::Finish(std::optional<RewardedOutcome> forced)
{
    const ShownKind kind = std::exchange(m_shown, ShownKind::None);
    const std::string placement = std::exchange(m_shownPlacement, {});
    if (kind == ShownKind::Interstitial)
    {
        InterstitialOutcome outcome = InterstitialOutcome::Closed;
        if (!forced && !m_interstitialScript.empty())
        {
            outcome = m_interstitialScript.front();
            m_interstitialScript.pop_front();
        }
        if (outcome == InterstitialOutcome::ShowFailed)
            return Post(AdUnit::Interstitial,
                        [](AMediationListener& listener) { listener.OnInterstitialShowFailed(kNotReady); });
        if (outcome == InterstitialOutcome::ClickedAndClosed)
            Post(AdUnit::Interstitial,
                 [](AMediationListener& listener) { listener.OnInterstitialClicked(); });
        return Post(AdUnit::Interstitial,
                    [](AMediationListener& listener) { listener.OnInterstitialClosed(); });
    }
    RewardedOutcome outcome = forced.value_or(RewardedOutcome::Watched);
    if (!forced && !m_rewardedScript.empty())
    {
        outcome = m_rewardedScript.front();
        m_rewardedScript.pop_front();
    }
    const auto rewarded = [placement](AMediationListener& listener)
    { listener.OnRewardedVideoRewarded(placement); };
    const auto closed = [](AMediationListener& listener) { listener.OnRewardedVideoClosed(); };
    switch (outcome)
    {
    case RewardedOutcome::Watched:
        Post(AdUnit::RewardedVideo, rewarded);
        Post(AdUnit::RewardedVideo, closed);
        break;
    case RewardedOutcome::WatchedRewardAfterClose:
        Post(AdUnit::RewardedVideo, closed);
        Post(AdUnit::RewardedVideo, rewarded, 2);
        break;
    case RewardedOutcome::Skipped:
        Post(AdUnit::RewardedVideo, closed);
        break;
    case RewardedOutcome::ShowFailed:
        Post(AdUnit::RewardedVideo,
             [](AMediationListener& listener) { listener.OnRewardedVideoShowFailed(kNotReady); });
        break;
    }
}

void LocalMediation::Update()
{
    ++m_frame;
    if (m_shown != ShownKind::None && m_closeFrame != 0 && m_frame >= m_closeFrame)
        Finish();
    // Notifications posted while these run wait for a later frame.
    std::deque<Notification> due;
    std::deque<Notification> later;
    for (Notification& notification : m_notifications)
        (notification.dueFrame <= m_frame ? due : later).push_back(std::move(notification));
    m_notifications = std::move(later);
    for (Notification& notification : due)
        if (m_listener != nullptr)
            notification.deliver(*m_listener);
}

void LocalMediation::Post(AdUnit unit, std::function<void(AMediationListener&)> deliver, std::uint32_t frames)
{
    if (!m_initialised || !hasUnit(unit))
        return;
    m_notifications.push_back({m_frame + std::max<std::uint32_t>(frames, 1), std::move(deliver)});
}

} // namespace ostrel
