/*
 * Adds the popup's frame and stacks its buttons downwards from y 50, one kButtonStep apart,
 * storing each in the popup for OnCreated to connect. It leaves m_gamePanel unset; until that is
 * given, closing the popup just puts the time scale back to 1.
 */
#include "screens/campaign/PausePopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/GamePanel.h"
#include "screens/campaign/PausePopup.h"

namespace ostrel
{

PausePopup& PausePopupBuilder::Build(Object& canvas)
{
    auto& popup = UiBuilder::AddPopup<PausePopup>(canvas, "PausePopup", "PAUSE_TITLE");
    Object& frame = popup.GetObject();
    popup.m_resumeButton = &UiBuilder::AddButton(frame, "Resume", "RESUME", {0.0f, 50.0f});
    popup.m_retryButton =
        &UiBuilder::AddButton(frame, "PauseRetry", "RETRY", {0.0f, 50.0f - UiTheme::kButtonStep});
    popup.m_menuButton =
        &UiBuilder::AddButton(frame, "PauseMenu", "MENU", {0.0f, 50.0f - 2.0f * UiTheme::kButtonStep});
    return popup;
}

} // namespace ostrel
