/*
 * Assembles the reset popup under the canvas: a full-screen root holding the component, a
 * backdrop, and a frame with the texts and two buttons. The parts the popup uses later are stored
 * in its Ref fields, and the root is switched off once everything is wired.
 */
#include "screens/heroes/ConfirmResetHeroPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/ConfirmResetHeroPopup.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "RESET_HERO_TITLE";
constexpr const char* kMessageTerm = "RESET_HERO_MESSAGE";
constexpr const char* kAcceptTerm = "RESET_HERO_CONFIRM";
constexpr const char* kDeclineTerm = "RESET_HERO_CANCEL";
constexpr Color kHardCurrency = Color::FromRgb(0x6FD0F0);
// Centred 115 to either side and 200 wide, the buttons each end 15 from the middle, which leaves a
// gap of 30.
constexpr float kButtonX = 115.0f;
constexpr Vec2 kButtonSize{200.0f, 70.0f};

} // namespace

ConfirmResetHeroPopup& ConfirmResetHeroPopupBuilder::Build(Object& canvas)
{
    Object& root = UiFactory::CreateNode(canvas, "ConfirmResetHeroPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<ConfirmResetHeroPopup>();
    // Added before the frame, so it is drawn behind it.
    UiBuilder::AddBackdrop(root, "ResetBackdrop", UiTheme::kScrim);
    Object& frame = UiBuilder::AddPopupFrame(root, "Frame", kTitleTerm).object;
    UiBuilder::AddLocalizedText(frame, "Message", kMessageTerm, UiTheme::kMessage, {0.0f, 60.0f},
                                {UiTheme::kPopupSize.x - 40.0f, 110.0f});
    // Left empty here, as the popup writes the line whenever it is activated.
    popup.m_hcText = &UiBuilder::AddText(frame, "HardCurrency", "", UiTheme::kStatus, {0.0f, -30.0f},
                                         {UiTheme::kPopupSize.x, 40.0f});
    popup.m_hcText->color = kHardCurrency;
    popup.m_acceptButton =
        &UiBuilder::AddButton(frame, "ConfirmReset", kAcceptTerm, {-kButtonX, UiTheme::kPopupFooterY});
    popup.m_declineButton =
        &UiBuilder::AddButton(frame, "CancelReset", kDeclineTerm, {kButtonX, UiTheme::kPopupFooterY});
    // Both buttons must be set by now, as the loop dereferences them unchecked.
    for (PushButton* button : {popup.m_acceptButton.Get(), popup.m_declineButton.Get()})
        button->GetObject().GetComponent<RectTransform>()->sizeDelta = kButtonSize;
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
