#include "screens/campaign/LeaveGamePopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/LeaveGamePopup.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "LEAVE_GAME_TITLE";
constexpr const char* kQuitTerm = "QUIT";
constexpr const char* kStayTerm = "LEAVE_GAME_STAY";

} // namespace

LeaveGamePopup& LeaveGamePopupBuilder::Build(Object& canvas)
{
    auto& popup = UiBuilder::AddPopup<LeaveGamePopup>(canvas, "LeaveGamePopup", kTitleTerm);
    popup.m_acceptButton = &UiBuilder::AddButton(popup.GetObject(), "LeaveGame", kQuitTerm, {});
    popup.m_declineButton =
        &UiBuilder::AddButton(popup.GetObject(), "StayInGame", kStayTerm, {0.0f, -UiTheme::kButtonStep});
    return popup;
}

} // namespace ostrel
