#include "screens/campaign/LoadingPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/LoadingPanel.h"

namespace ostrel
{

namespace
{

// The product's name, the screen's title.
constexpr const char* kTitleTerm = "PRODUCT_NAME";
constexpr const char* kStorePageLink = "https://ostrelfane.invalid/store";
constexpr float kTitleY = 260.0f;
constexpr Vec2 kBarSize{400.0f, 80.0f};
constexpr Vec2 kBarLineSize{400.0f, 24.0f};
constexpr float kBarY = -200.0f;
// The counter sits above the bar's line, inside the bar's node.
constexpr float kCounterY = 36.0f;
constexpr float kStatusY = -300.0f;
constexpr float kVersionY = -440.0f;

// The progress bar's node: a track under a fill the panel fills, and the "finished/started"
// counter the panel writes.
void BuildProgressBar(LoadingPanel& panel)
{
    RectTransform& bar = UiFactory::CreateNode(panel.GetObject(), "ProgressBar", kBarSize);
    bar.anchoredPosition = {0.0f, kBarY};
    UiBuilder::AddImage(bar.GetObject(), "Track", kBarLineSize, {}, UiTheme::kBarTrack);
    UiImage& fill = UiBuilder::AddImage(bar.GetObject(), "Fill", kBarLineSize, {}, UiTheme::kBarFill);
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    panel.m_loadingSlider = &fill;
    panel.m_progressText =
        &UiBuilder::AddText(bar.GetObject(), "Counter", "0/0", UiTheme::kCounter, {0.0f, kCounterY});
    panel.m_progressBar = &bar.GetObject();
}

} // namespace

LoadingPanel& LoadingPanelBuilder::Build(Object& canvas)
{
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "LoadingPanel", UiTheme::kBackdrop).GetObject();
    auto* panel = panelObject.AddComponent<LoadingPanel>();
    UiBuilder::AddLocalizedText(panelObject, "Title", kTitleTerm, UiTheme::kProductTitle, {0.0f, kTitleY});
    BuildProgressBar(*panel);
    panel->m_loadingTextLocalisation = &UiBuilder::AddLocalizedText(
        panelObject, "Status", LoadingPanel::kLoadingTerm, UiTheme::kStatus, {0.0f, kStatusY});
    panel->m_versionText =
        &UiBuilder::AddText(panelObject, "Version", "", UiTheme::kFootnote, {0.0f, kVersionY});

    // The whole screen takes the touch, drawn clear above everything else of the panel.
    UiImage& modal = UiBuilder::AddBackdrop(panelObject, "TouchArea", UiTheme::kTouchArea);
    panel->m_modalCloseButton = modal.GetObject().AddComponent<PushButton>();
    panel->m_storePageUrl = kStorePageLink;
    return *panel;
}

} // namespace ostrel
