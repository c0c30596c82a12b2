/*
 * Creates the win panel's nodes and hands them to the WinPanel component, which fills and switches
 * them later. Build relies on ResultPanelBuilder for the frame and the portraits and adds the rest
 * itself. It connects no handlers.
 */
#include "screens/campaign/WinPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/ResultPanelBuilder.h"
#include "screens/campaign/WinPanel.h"

namespace ostrel
{

namespace
{

constexpr float kPortraitsY = 170.0f;
constexpr float kRewardsY = 10.0f;
constexpr float kButtonsY = -260.0f;

} // namespace

WinPanel& WinPanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CanvasGroup* group = nullptr;
    // Also fills group, so the canvas group can be given to the panel only after this call.
    Object& panelObject = ResultPanelBuilder::AddPanel(canvas, "WinPanel", "VICTORY", group);
    auto* panel = panelObject.AddComponent<WinPanel>();
    panel->m_canvasGroup = group;
    panel->m_assets = &assets;
    panel->m_portraits = ResultPanelBuilder::AddPortraits(panelObject, kPortraitsY);
    RectTransform& rewards = UiFactory::CreateNode(panelObject, "Rewards", {UiTheme::kScreenSize.x, 300.0f});
    rewards.anchoredPosition = {0.0f, kRewardsY};
    // This node must hold nothing but reward cards: WinPanel lays out its children as cards and
    // destroys them when it clears. The waiting line is therefore a sibling at the same height.
    panel->m_rewardsParent = &rewards.GetObject();
    panel->m_loadingObject =
        &UiBuilder::AddLocalizedText(panelObject, "Waiting", "LOADING", UiTheme::kStatus, {0.0f, kRewardsY})
             .GetObject();
    panel->m_doubleButton =
        &UiBuilder::AddButton(panelObject, "Double", "DOUBLE_REWARD", {-120.0f, kButtonsY});
    panel->m_statsButton = &UiBuilder::AddButton(panelObject, "WinStats", "STATS", {120.0f, kButtonsY});
    panel->m_backButton =
        &UiBuilder::AddButton(panelObject, "Next", "NEXT", {0.0f, kButtonsY - UiTheme::kButtonStep});
    return *panel;
}

} // namespace ostrel
