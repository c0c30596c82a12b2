/*
 * Assembles the lose panel's objects and stores them in the LosePopup component's fields, which
 * the popup reads once it is created and shown. The shared result-panel helper supplies the frame,
 * title and portraits; the buttons are added here.
 */
#include "screens/campaign/LosePopupBuilder.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/ResultPanelBuilder.h"

namespace ostrel
{

namespace
{

constexpr float kPortraitsY = 170.0f;
constexpr float kOfferY = 0.0f;
constexpr float kButtonsY = -160.0f;

} // namespace

LosePopup& LosePopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CanvasGroup* group = nullptr;
    // AddPanel also hands back the panel's canvas group through `group`, which the popup fades on
    // activation.
    Object& panelObject = ResultPanelBuilder::AddPanel(canvas, "LosePopup", "DEFEAT", group);
    auto* panel = panelObject.AddComponent<LosePopup>();
    panel->m_canvasGroup = group;
    panel->m_assets = &assets;
    panel->m_portraits = ResultPanelBuilder::AddPortraits(panelObject, kPortraitsY);
    // One of the two shows at a time, in the same place.
    panel->m_reviveButton = &UiBuilder::AddButton(panelObject, "Revive", "REVIVE", {0.0f, kOfferY});
    panel->m_shopButton = &UiBuilder::AddButton(panelObject, "LoseShop", "SHOP", {0.0f, kOfferY});
    panel->m_retryButton = &UiBuilder::AddButton(panelObject, "LoseRetry", "RETRY", {-120.0f, kButtonsY});
    panel->m_statsButton = &UiBuilder::AddButton(panelObject, "LoseStats", "STATS", {120.0f, kButtonsY});
    // One button step below the retry and statistics row, centred between them. It goes into the
    // panel's own back button field, so LosePopup::OnCreated adds no handler for it.
    panel->m_backButton =
        &UiBuilder::AddButton(panelObject, "LoseBack", "MENU", {0.0f, kButtonsY - UiTheme::kButtonStep});
    return *panel;
}

} // namespace ostrel
