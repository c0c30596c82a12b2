#include "framework/InformationPopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/InformationPopup.h"
#include "framework/UiBuilder.h"

namespace ostrel
{

namespace
{

// Shown only until the popup is opened with its own terms, which replace them at once.
constexpr const char* kTitleTerm = "INFORMATION_TITLE";
constexpr const char* kMessageTerm = "INFORMATION_MESSAGE";
constexpr const char* kCloseTerm = "OK";
// Between the title and the button, wrapped inside the frame's margins.
constexpr Vec2 kMessageSize{400.0f, 150.0f};
constexpr float kMessageY = 20.0f;

} // namespace

InformationPopup& InformationPopupBuilder::Build(Object& canvas)
{
    const UiBuilder::PopupFrame built = UiBuilder::AddPopupFrame(canvas, "InformationPopup", kTitleTerm);
    Object& frame = built.object;
    auto* popup = frame.AddComponent<InformationPopup>();
    popup->m_title = &built.title;
    popup->m_message = &UiBuilder::AddLocalizedText(frame, "Message", kMessageTerm, UiTheme::kMessage,
                                                    {0.0f, kMessageY}, kMessageSize);
    popup->m_closeButton = &UiBuilder::AddButton(frame, "Close", kCloseTerm, {0.0f, UiTheme::kPopupFooterY});
    return *popup;
}

} // namespace ostrel
