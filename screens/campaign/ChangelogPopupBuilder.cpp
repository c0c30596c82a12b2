#include "screens/campaign/ChangelogPopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/ChangelogPopup.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "CHANGELOG_TITLE";
constexpr const char* kCloseTerm = "CLOSE";

} // namespace

ChangelogPopup& ChangelogPopupBuilder::Build(Object& canvas)
{
    auto& popup = UiBuilder::AddPopup<ChangelogPopup>(canvas, "ChangelogPopup", kTitleTerm);
    popup.m_closeButton =
        &UiBuilder::AddButton(popup.GetObject(), "Close", kCloseTerm, {0.0f, UiTheme::kPopupFooterY});
    return popup;
}

} // namespace ostrel
