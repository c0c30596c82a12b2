#include "screens/campaign/ConfirmBetaPopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/ConfirmBetaPopup.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "CONFIRM_BETA_TITLE";
constexpr const char* kPlayTerm = "PLAY";
constexpr const char* kQuitTerm = "QUIT";

} // namespace

ConfirmBetaPopup& ConfirmBetaPopupBuilder::Build(Object& canvas)
{
    auto& popup = UiBuilder::AddPopup<ConfirmBetaPopup>(canvas, "ConfirmBetaPopup", kTitleTerm);
    // Named after their labels: every button a player may meet on one screen has its own name, so
    // scripted players click "Play" here and "Accept" on the consent popup above it.
    popup.m_acceptButton = &UiBuilder::AddButton(popup.GetObject(), "Play", kPlayTerm, {});
    popup.m_declineButton =
        &UiBuilder::AddButton(popup.GetObject(), "Quit", kQuitTerm, {0.0f, -UiTheme::kButtonStep});
    return popup;
}

} // namespace ostrel
