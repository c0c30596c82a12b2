/*
 * Builds the shell that the item popups share and hands its live parts back to the caller. Build
 * adds the backdrop, then the frame with its title and close mark, and returns the two buttons
 * through its reference parameters. AddList makes a viewport whose content node grows downward
 * with its items.
 */
#include "screens/heroes/ItemPopupFrame.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"

namespace ostrel
{

namespace
{

// From the frame's top right corner.
constexpr float kTitleDown = 35.0f;
constexpr Vec2 kCloseSize{48.0f, 48.0f};
constexpr float kCloseIn = 35.0f;

} // namespace

ItemPopupFrame::Built ItemPopupFrame::Build(Object& root, const std::string& titleTerm, Vec2 size,
                                            Vec2 position, PushButton*& closeModal, PushButton*& close)
{
    // The backdrop is the frame's sibling, so a tap on the frame does not reach its button.
    closeModal =
        UiBuilder::AddBackdrop(root, "ItemBackdrop", kBackdrop).GetObject().AddComponent<PushButton>();
    // With no delay, a second tap on the backdrop counts straight away.
    closeModal->delayBeforeClickingAgain = 0.0f;
    Object& frame = UiBuilder::AddImage(root, "Frame", size, position, UiTheme::kPopupFrame).GetObject();
    const float titleY = size.y / 2.0f - kTitleDown;
    // The 120 units left over keep the title clear of the close mark: in a 520 wide frame the
    // title ends at 200 and the mark, centred at 225, starts at 201.
    const Vec2 titleSize{size.x - 120.0f, 40.0f};
    Text& title =
        titleTerm.empty()
            ? UiBuilder::AddText(frame, "Title", "", UiTheme::kPopupTitle, {0.0f, titleY}, titleSize)
            : *UiBuilder::AddLocalizedText(frame, "Title", titleTerm, UiTheme::kPopupTitle, {0.0f, titleY},
                                           titleSize)
                   .GetObject()
                   .GetComponent<Text>();
    close = &UiBuilder::AddButton(frame, "CloseItemPopup", "POPUP_CLOSE_MARK",
                                  {size.x / 2.0f - kCloseIn, titleY});
    // Replaces the size AddButton gave the button with the square of the close mark.
    close->GetObject().GetComponent<RectTransform>()->sizeDelta = kCloseSize;
    close->m_callbackType = PushButton::CallbackType::Close;
    return {frame, title};
}

ScrollRect& ItemPopupFrame::AddList(Object& parent, const std::string& name, Vec2 size, Vec2 position)
{
    RectTransform& view = UiFactory::CreateNode(parent, name, size);
    view.anchoredPosition = position;
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The view takes the drags that scroll it, between the cards too.
    view.GetObject().AddComponent<UiImage>()->color = UiTheme::kTouchArea;
    // The content starts with no height; the fitter below sets it from the layout the popup adds.
    // Anchors and pivot at the top centre keep the first row in place while the height grows
    // downward.
    RectTransform& content = UiFactory::CreateNode(view.GetObject(), "Content", {size.x, 0.0f});
    content.anchorMin = content.anchorMax = content.pivot = {0.5f, 1.0f};
    content.GetObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &content;
    scroll->viewport = &view;
    return *scroll;
}

} // namespace ostrel
