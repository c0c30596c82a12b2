#include "screens/campaign/CampaignPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/CampaignPanel.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "CAMPAIGN";

} // namespace

CampaignPanel& CampaignPanelBuilder::Build(Object& canvas)
{
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "CampaignPanel", UiTheme::kHubBackdrop).GetObject();
    UiBuilder::AddLocalizedText(panelObject, "Title", kTitleTerm, UiTheme::kScreenTitle,
                                {0.0f, UiTheme::kScreenTitleY});
    return *panelObject.AddComponent<CampaignPanel>();
}

} // namespace ostrel
