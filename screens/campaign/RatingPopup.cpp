/*
 * Runs a two-page rating popup: a "like" page, then a "rate" page with a looping star animation.
 * Activation returns to the first page, the like button moves on to the second, and deactivation
 * stops the animation. Backing out reports an answer to the platform's prompt that depends on the
 * page showing, and accepting on the rate page raises a counter in the game data and saves it.
 */
#include "screens/campaign/RatingPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiImage.h"
#include "framework/ApplicationManager.h"
#include "progression/GameDatas.h"

#include <cstddef>

namespace ostrel
{

namespace
{

// The star's uniform scale to `to` over `duration` seconds; the tween dies with the star.
Tween ScaleStar(TweenManager& tweens, RectTransform& star, float to, float duration)
{
    Tween scale =
        tweens.To([&star] { return star.localScale(); }, [&star](Vec2 value) { star.SetLocalScale(value); },
                  Vec2{to, to}, duration, &star.GetObject());
    scale.LinkTo(star.handleId());
    return scale;
}

} // namespace

void RatingPopup::OnStarted()
{
    if (m_yesLikeButton)
        m_yesLikeToken = m_yesLikeButton->onClick.Add(*this, [this] { OpenRatePanel(); });
    if (m_yesRateButton)
        m_yesRateToken = m_yesRateButton->onClick.Add(*this, [this] { CountAcceptedInvitation(); });
    // The list order sets the order of the star animation. The layout node's own image is left
    // out, since scaling it would scale the whole group along with the stars.
    m_stars.clear();
    if (m_topLayout)
        for (UiImage* star : m_topLayout->GetObject().GetComponentsInChildren<UiImage>(true))
            if (&star->GetObject() != &m_topLayout->GetObject())
                m_stars.emplace_back(star->GetObject().GetComponent<RectTransform>());
}

void RatingPopup::OnDestroyed()
{
    if (m_yesLikeButton)
        m_yesLikeButton->onClick.Remove(m_yesLikeToken);
    if (m_yesRateButton)
        m_yesRateButton->onClick.Remove(m_yesRateToken);
}

// Resets the pages on activation, so a popup closed on the rate page opens on the like page again.
void RatingPopup::OnActivated()
{
    AUIPopup::OnActivated();
    for (const auto& [page, shown] :
         {std::pair{m_likeLayout.Get(), true}, std::pair{m_rateLayout.Get(), false},
          std::pair{m_likeParticles.Get(), true}})
        if (page != nullptr)
            page->SetActive(shown);
}

void RatingPopup::OnDeactivated()
{
    m_seq.Kill(true);
    AUIPopup::OnDeactivated();
}

void RatingPopup::OpenRatePanel()
{
    for (const auto& [page, shown] :
         {std::pair{m_likeLayout.Get(), false}, std::pair{m_rateLayout.Get(), true},
          std::pair{m_likeParticles.Get(), false}})
        if (page != nullptr)
            page->SetActive(shown);
    // Ends an earlier loop first, or two sequences would drive the same stars' scale.
    m_seq.Kill();
    TweenManager& tweens = GetEngine().tweens();
    Sequence stars = tweens.CreateSequence(&GetObject());
    for (std::size_t index = 0; index < m_stars.size(); ++index)
    {
        RectTransform* star = m_stars[index].Get();
        if (star == nullptr)
            continue;
        // Star 2 starts at 2 * kStarStagger, shrinks to 0, then springs back to 1, so a cycle ends
        // at full size. A star that is gone is skipped but its time slot stays.
        const float start = static_cast<float>(index) * kStarStagger;
        stars.Insert(start, ScaleStar(tweens, *star, 0.0f, kStarShrink));
        stars.Insert(start + kStarShrink,
                     ScaleStar(tweens, *star, 1.0f, kStarGrow)
                         .SetEase(Ease::OutElastic, EaseShape{.amplitude = kStarAmplitude}));
    }
    // The pause is part of the sequence, so it comes round with every loop, after the last star
    // has grown back.
    stars.AppendInterval(kLoopPause);
    stars.SetLoops(Tween::kInfiniteLoops);
    stars.LinkTo(handleId());
    m_seq = stars;
}

// Leaving the like page counts as Negative and leaving the rate page as Neutral; with neither
// showing, no answer is given.
void RatingPopup::OnBackAction()
{
    if (m_likeLayout && m_likeLayout->activeSelf())
        Platform::rateMePrompt().GiveAnswer(ARateMePrompt::Answer::Negative);
    else if (ratePageShown())
        Platform::rateMePrompt().GiveAnswer(ARateMePrompt::Answer::Neutral);
}

// Without game data nothing is counted or saved.
void RatingPopup::CountAcceptedInvitation()
{
    if (m_datas == nullptr)
        return;
    m_datas->SetRateboxShown(m_datas->rateboxShown() + 1);
    ApplicationManager::SaveGameDatas();
}

} // namespace ostrel
