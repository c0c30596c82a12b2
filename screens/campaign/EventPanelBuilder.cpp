#include "screens/campaign/EventPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/EventPanel.h"

namespace ostrel
{

EventPanel& EventPanelBuilder::Build(Object& canvas)
{
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "EventPanel", UiTheme::kBackdrop).GetObject();
    auto* panel = panelObject.AddComponent<EventPanel>();
    UiBuilder::AddLocalizedText(panelObject, "Title", "EVENTS", UiTheme::kScreenTitle,
                                {0.0f, UiTheme::kScreenTitleY});
    return *panel;
}

} // namespace ostrel
