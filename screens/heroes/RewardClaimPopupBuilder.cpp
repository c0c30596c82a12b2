#include "screens/heroes/RewardClaimPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/RewardCardBuilder.h"
#include "screens/heroes/RewardClaimPopup.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "REWARD_CLAIM_TITLE";
constexpr const char* kCloseTerm = "REWARD_CLAIM_CLOSE";

constexpr float kCardSpacing = 12.0f;
constexpr float kListWidth = RewardClaimPopupBuilder::kColumns * RewardCardBuilder::kCardSize.x +
                             (RewardClaimPopupBuilder::kColumns - 1) * kCardSpacing;
// Canvas units: the frame, and inside it (from its centre) the title, the list's box and the
// close button. The list shows four rows and scrolls past them.
constexpr Vec2 kFrameSize{kListWidth + 40.0f, 820.0f};
constexpr float kTitleY = 365.0f;
constexpr Vec2 kListSize{kListWidth, 4.0f * RewardCardBuilder::kCardSize.y + 3.5f * kCardSpacing};
constexpr float kListY = 20.0f;
constexpr float kCloseY = -340.0f;

// The scrolling grid of cards inside `frame`; returns the container the cards go in.
Object& AddCardList(Object& frame)
{
    RectTransform& view = UiFactory::CreateNode(frame, "Rewards", kListSize);
    view.anchoredPosition = {0.0f, kListY};
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The view takes the drags that scroll it, between the cards too.
    view.GetObject().AddComponent<UiImage>()->color = UiTheme::kTouchArea;

    RectTransform& content = UiFactory::CreateNode(view.GetObject(), "Cards", {kListWidth, 0.0f});
    content.anchorMin = content.anchorMax = content.pivot = {0.5f, 1.0f};
    auto* grid = content.GetObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = RewardCardBuilder::kCardSize;
    grid->spacing = {kCardSpacing, kCardSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = RewardClaimPopupBuilder::kColumns;
    grid->childAlignment = TextAnchor::UpperCenter;
    content.GetObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &content;
    scroll->viewport = &view;
    return content.GetObject();
}

} // namespace

RewardClaimPopup& RewardClaimPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "RewardClaimPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<RewardClaimPopup>();
    // The backdrop is a sibling of the frame, not its parent, so that a tap on the frame does
    // not reach the backdrop's button.
    popup.m_closeModalButton =
        UiBuilder::AddBackdrop(root, "Backdrop", UiTheme::kScrim).GetObject().AddComponent<PushButton>();

    Object& frame = UiBuilder::AddImage(root, "Frame", kFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", kTitleTerm, UiTheme::kPopupTitle, {0.0f, kTitleY});
    Object& cards = AddCardList(frame);
    popup.m_rewardCardParent = &cards;
    const GameAssets* cardAssets = &assets;
    popup.m_rewardCardTemplate = [cardAssets](Object& parent) -> RewardCard&
    { return RewardCardBuilder::Build(parent, "RewardCard", *cardAssets); };
    popup.m_closeButton = &UiBuilder::AddButton(frame, "Close", kCloseTerm, {0.0f, kCloseY});
    return popup;
}

} // namespace ostrel
