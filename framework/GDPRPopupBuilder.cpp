#include "framework/GDPRPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/GDPRPopup.h"
#include "framework/UiBuilder.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "GDPR_TITLE";
constexpr const char* kBodyTerm = "GDPR_BODY";
constexpr const char* kAcceptTerm = "ACCEPT";
constexpr const char* kDeclineTerm = "DECLINE";
constexpr const char* kPrivacyPolicyTerm = "PRIVACY_POLICY";
constexpr const char* kPrivacyPolicyLink = "https://ostrelfane.invalid/privacy";
// Above the main canvas and its popups: consent is asked before anything else is answered.
constexpr int kSortingOrder = 100;
// Holds the title and the three buttons with a margin, its top below the loading screen's title
// and its edges past the first-run popup that may wait under it.
constexpr Vec2 kFrameSize{460.0f, 480.0f};
constexpr Vec2 kFramePosition{0.0f, -20.0f};
constexpr float kTitleY = 170.0f;
constexpr Vec2 kBodySize{400.0f, 90.0f};

} // namespace

GDPRPopup& GDPRPopupBuilder::Build(Object& root)
{
    Canvas& canvas = UiFactory::CreateCanvas(root.engine(), "GDPRCanvas", UiTheme::kScreenSize);
    canvas.GetObject().SetParent(&root);
    canvas.sortingOrder = kSortingOrder;
    Object& popupObject =
        UiBuilder::AddBackdrop(canvas.GetObject(), "GDPRPopup", UiTheme::kScrim).GetObject();
    auto* popup = popupObject.AddComponent<GDPRPopup>();
    UiBuilder::AddImage(popupObject, "Frame", kFrameSize, kFramePosition, UiTheme::kPopupFrame);
    UiBuilder::AddLocalizedText(popupObject, "Title", kTitleTerm, UiTheme::kModalTitle, {0.0f, kTitleY});
    // What the player is asked, between the title and the answers.
    UiBuilder::AddLocalizedText(popupObject, "Body", kBodyTerm, UiTheme::kMessage, {0.0f, kTitleY / 2.0f},
                                kBodySize);
    popup->m_acceptButton = &UiBuilder::AddButton(popupObject, "Accept", kAcceptTerm, {});
    popup->m_declineButton =
        &UiBuilder::AddButton(popupObject, "Decline", kDeclineTerm, {0.0f, -UiTheme::kButtonStep});
    popup->m_privacyPolicyLinkButton = &UiBuilder::AddButton(popupObject, "PrivacyPolicy", kPrivacyPolicyTerm,
                                                             {0.0f, -2.0f * UiTheme::kButtonStep});
    popup->m_privacyPolicyLink = kPrivacyPolicyLink;
    canvas.GetObject().SetActive(true);
    popupObject.SetActive(false);
    return *popup;
}

} // namespace ostrel
