/*
 * Builds the rating popup as a tree of nodes and hands its parts to the RatingPopup component
 * through its reference fields. The stars sit under a node of their own because the popup takes
 * every image below m_topLayout for a star; the sparks therefore live in a separate node. The like
 * and rate pages come from one helper and share one layout, and nothing here hides either of them
 * or attaches a click handler.
 */
#include "screens/campaign/RatingPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/RateMeAlertAdapter.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/RatingPopup.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr Vec2 kStarSize{56.0f, 56.0f};
constexpr float kStarStep = 70.0f;
constexpr float kStarsY = 80.0f;
constexpr Vec2 kSparkSize{12.0f, 12.0f};
constexpr Vec2 kSparks[] = {{-170.0f, 120.0f}, {170.0f, 110.0f}, {-190.0f, 40.0f}, {185.0f, 30.0f}};
constexpr float kQuestionY = 10.0f;
constexpr float kYesY = -70.0f;
constexpr float kButtonX = 115.0f;
constexpr Vec2 kSmallButtonSize{200.0f, 70.0f};
constexpr Color kStarColor = Color::FromRgb(0xF2C230);

// Fills yesButton and noButton, which are the popup's own fields, so a page is wired by the same
// call that builds it. Yes goes to x = -115 and no to x = 115, on one line below the question.
Object& AddPage(Object& frame, const std::string& name, const char* questionTerm, const std::string& yes,
                const char* yesTerm, const std::string& no, const char* noTerm, Ref<PushButton>& yesButton,
                Ref<PushButton>& noButton)
{
    Object& page = UiFactory::CreateNode(frame, name, UiTheme::kPopupSize).GetObject();
    UiBuilder::AddLocalizedText(page, "Question", questionTerm, UiTheme::kMessage, {0.0f, kQuestionY});
    // Both tuples must deduce to the same type for the braced list to compile. They carry pointers
    // to the Refs, since a tuple of Ref values would leave the caller's fields unset.
    for (auto [button, buttonName, term, x] :
         {std::tuple{&yesButton, yes, yesTerm, -kButtonX}, std::tuple{&noButton, no, noTerm, kButtonX}})
    {
        PushButton& built = UiBuilder::AddButton(page, buttonName, term, {x, kYesY});
        // The size is set after AddButton so that it replaces whatever size the button was built
        // with.
        built.GetObject().GetComponent<RectTransform>()->sizeDelta = kSmallButtonSize;
        *button = &built;
    }
    return page;
}

} // namespace

RatingPopup& RatingPopupBuilder::Build(Object& canvas, GameDatas& datas)
{
    auto& popup = UiBuilder::AddPopup<RatingPopup>(canvas, "RatingPopup", "RATING_TITLE");
    Object& frame = popup.GetObject();
    popup.m_datas = &datas;
    frame.AddComponent<RateMeAlertAdapter>();
    RectTransform& stars = UiFactory::CreateNode(frame, "Stars", {kStarStep * kStarCount, kStarSize.y});
    stars.anchoredPosition = {0.0f, kStarsY};
    popup.m_topLayout = &stars;
    // The 2 is the middle index of five stars: index 0 lands at -140, index 2 at 0 and index 4 at
    // 140. It has to change together with kStarCount to keep the row centred.
    for (int index = 0; index < kStarCount; ++index)
    {
        UiImage& star =
            UiBuilder::AddImage(stars.GetObject(), "Star" + std::to_string(index), kStarSize,
                                {(static_cast<float>(index) - 2.0f) * kStarStep, 0.0f}, kStarColor);
        star.sprite.texture = "ui/rounded";
        star.type = UiImage::Type::Sliced;
    }
    Object& sparks = UiFactory::CreateNode(frame, "LikeParticles", UiTheme::kPopupSize).GetObject();
    // Sparks are decoration, so they are kept from catching presses.
    for (const Vec2 spark : kSparks)
        UiBuilder::AddImage(sparks, "Spark", kSparkSize, spark, kStarColor).raycastTarget = false;
    popup.m_likeParticles = &sparks;
    popup.m_likeLayout = &AddPage(frame, "LikePage", "RATING_LIKE_QUESTION", "LikeYes", "RATING_YES",
                                  "LikeNo", "RATING_NO", popup.m_yesLikeButton, popup.m_noLikeButton);
    popup.m_rateLayout = &AddPage(frame, "RatePage", "RATING_RATE_QUESTION", "RateYes", "RATING_RATE",
                                  "RateLater", "RATING_LATER", popup.m_yesRateButton, popup.m_noRateButton);
    return popup;
}

} // namespace ostrel
