/*
 * Builds the alert: a full-screen root with a veil and, near the top, a panel holding the message
 * and the dismiss button. NetworkAlertPopup sits on the root and animates the veil and panel.
 */
#include "screens/campaign/NetworkAlertPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/NetworkAlertPopup.h"

namespace ostrel
{

namespace
{

constexpr Vec2 kPanelSize{500.0f, 200.0f};
constexpr Vec2 kPanelPosition{0.0f, 360.0f};
constexpr Vec2 kMessagePosition{0.0f, 40.0f};
constexpr Vec2 kMessageSize{460.0f, 80.0f};
constexpr Vec2 kDismissPosition{0.0f, -50.0f};

} // namespace

NetworkAlertPopup& NetworkAlertPopupBuilder::Build(Object& canvas)
{
    // The root's height matters beyond layout: the popup takes it as the distance the panel slides
    // down.
    Object& root = UiFactory::CreateNode(canvas, "NetworkAlertPopup", UiTheme::kScreenSize).GetObject();
    // Starts fully transparent; the popup fades it in when it starts.
    UiImage& veil = UiBuilder::AddBackdrop(root, "AlertVeil", Color::FromRgb(0x000000, 0.0f));
    UiImage& panel =
        UiBuilder::AddImage(root, "AlertPanel", kPanelSize, kPanelPosition, UiTheme::kPopupFrame);
    panel.sprite.texture = "ui/rounded";
    panel.type = UiImage::Type::Sliced;
    UiBuilder::AddLocalizedText(panel.GetObject(), "AlertMessage", "NETWORK_ALERT_MESSAGE", UiTheme::kMessage,
                                kMessagePosition, kMessageSize);
    auto* popup = root.AddComponent<NetworkAlertPopup>();
    popup->m_background = &veil;
    popup->m_panel = panel.GetObject().GetComponent<RectTransform>();
    // Wired to the animated close, so a tap slides the panel out first. The button is the panel's
    // child and moves with it.
    popup->m_closeAnimButton =
        &UiBuilder::AddButton(panel.GetObject(), "DismissAlert", "OK", kDismissPosition);
    return *popup;
}

} // namespace ostrel
