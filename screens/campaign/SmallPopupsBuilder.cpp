/*
 * Creates three two-button questions through one template; they differ in popup type, object names
 * and text terms. Each call adds a popup under the canvas and stores both of its buttons in the
 * popup's own fields. The popups are then handed back together as references.
 */
#include "screens/campaign/SmallPopupsBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/GiveFeedbackPopup.h"
#include "screens/campaign/LeaveGamePopup.h"
#include "screens/campaign/OfflineEarningNotificationPopup.h"

#include <string>

namespace ostrel
{

namespace
{

struct Answer
{
    const char* name;
    const char* term;
};

// A titled frame with the accepting button above the declining one. Every button has its own
// name, so scripted players tell the questions' answers apart.
template <typename T>
T& AddQuestion(Object& canvas, const std::string& name, const char* titleTerm, Answer accept, Answer decline)
{
    auto& popup = UiBuilder::AddPopup<T>(canvas, name, titleTerm);
    // T must have m_acceptButton and m_declineButton fields that can hold these addresses, or the
    // template does not compile for it.
    popup.m_acceptButton = &UiBuilder::AddButton(popup.GetObject(), accept.name, accept.term, {});
    popup.m_declineButton =
        &UiBuilder::AddButton(popup.GetObject(), decline.name, decline.term, {0.0f, -UiTheme::kButtonStep});
    return popup;
}

} // namespace

SmallPopupsBuilder::Built SmallPopupsBuilder::Build(Object& canvas, GameDatas& datas)
{
    auto& leave = AddQuestion<LeaveGamePopup>(canvas, "LeaveGamePopup", "LEAVE_GAME_TITLE",
                                              {"LeaveGame", "QUIT"}, {"StayInGame", "LEAVE_GAME_STAY"});
    auto& feedback = AddQuestion<GiveFeedbackPopup>(canvas, "GiveFeedbackPopup", "GIVE_FEEDBACK_TITLE",
                                                    {"GiveFeedback", "GIVE_FEEDBACK_YES"},
                                                    {"NoFeedback", "GIVE_FEEDBACK_NO"});
    auto& notifications = AddQuestion<OfflineEarningNotificationPopup>(
        canvas, "OfflineEarningNotificationPopup", "OE_NOTIFICATIONS_TITLE",
        {"NotifyMe", "OE_NOTIFICATIONS_YES"}, {"DoNotNotify", "OE_NOTIFICATIONS_NO"});
    // Set here because the shared template handles only what the three questions have in common.
    notifications.m_datas = &datas;
    // The references bind in the order Built declares its members, so reordering them there means
    // reordering them here.
    return {leave, feedback, notifications};
}

} // namespace ostrel
