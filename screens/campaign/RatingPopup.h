// The rate-me prompt's screen: first whether the player likes the game, then, on a yes, an
// invitation to rate it under stars that pop in a loop.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/AUIPopup.h"
#include "framework/PushButton.h"

#include <vector>

namespace ostrel
{

class GameDatas;

class RatingPopup : public AUIPopup
{
public:
    // Star i shrinks to nothing over kStarShrink seconds from i x kStarStagger, then grows back
    // over kStarGrow (elastic, amplitude kStarAmplitude); the loop rests kLoopPause after the last.
    static constexpr float kStarStagger = 0.05f;
    static constexpr float kStarShrink = 0.1f;
    static constexpr float kStarGrow = 1.5f;
    static constexpr float kStarAmplitude = 1.3f;
    static constexpr float kLoopPause = 1.0f;

    // Authored.
    Ref<Object> m_likeLayout;
    Ref<PushButton> m_yesLikeButton;
    Ref<PushButton> m_noLikeButton;
    Ref<Object> m_likeParticles;
    Ref<Object> m_rateLayout;
    Ref<PushButton> m_yesRateButton;
    Ref<PushButton> m_noRateButton;
    // Holds the stars: every image under it is one.
    Ref<RectTransform> m_topLayout;
    // The saved count of rating invitations accepted; not owned, must outlive the popup.
    GameDatas* m_datas = nullptr;

    const std::vector<Ref<RectTransform>>& stars() const { return m_stars; }
    bool ratePageShown() const { return m_rateLayout && m_rateLayout->activeSelf(); }

    // The rate page with its stars' loop.
    void OpenRatePanel();
    // Back answers the rate-me prompt: negative on the like page, neutral on the rate page.
    void OnBackAction();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void CountAcceptedInvitation();

    std::vector<Ref<RectTransform>> m_stars;
    Tween m_seq;
    EventToken m_yesLikeToken = 0;
    EventToken m_yesRateToken = 0;
};

} // namespace ostrel
