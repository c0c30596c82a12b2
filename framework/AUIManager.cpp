#include "framework/AUIManager.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/AUIPanel.h"
#include "framework/AUIPopup.h"
#include "framework/AUITopCanvas.h"
#include "framework/InformationPopup.h"
#include "framework/ProcessingPopup.h"

namespace ostrel
{

void AUIManager::ThrowMissing(std::string_view kind, std::type_index type) const
{
    throw UIRegistrationError(TypeName(typeid(*this)) + " - Do not have " + std::string(kind) + " [" +
                              TypeName(type) + "].");
}

void AUIManager::OnCreated()
{
    Component::OnCreated();
    m_panelRegistry.clear();
    m_previousPanels.Clear();
    for (const auto& panel : m_panels)
    {
        if (!panel)
            continue;
        const auto [entry, added] = m_panelRegistry.emplace(panel->GetType(), panel);
        if (!added)
            throw UIRegistrationError(TypeName(typeid(*this)) + " - Panel [" + TypeName(panel->GetType()) +
                                      "] is registered twice.");
        panel->UIManager = Ref<AUIManager>(this);
        panel->GetObject().SetActive(false);
    }

    m_popupRegistry.clear();
    for (const auto& popup : m_popups)
    {
        if (!popup)
            continue;
        const auto [entry, added] = m_popupRegistry.emplace(typeid(*popup.Get()), popup);
        if (!added)
            throw UIRegistrationError(TypeName(typeid(*this)) + " - Popup [" +
                                      TypeName(typeid(*popup.Get())) + "] is registered twice.");
        popup->UIManager = Ref<AUIManager>(this);
        popup->GetObject().SetActive(false);
    }
    m_openedToken = AUIPopup::onPopupOpened.Add(*this, [this](AUIPopup& popup) { SetActivePopup(popup); });
    m_closedToken = AUIPopup::onPopupClosed.Add(*this, [this](AUIPopup& popup) { OnPopupClosed(popup); });

    m_topCanvasRegistry.clear();
    for (const auto& topCanvas : m_topCanvases)
    {
        if (!topCanvas)
            continue;
        const auto [entry, added] = m_topCanvasRegistry.emplace(topCanvas->GetType(), topCanvas);
        if (!added)
            throw UIRegistrationError(TypeName(typeid(*this)) + " - TopCanvas [" +
                                      TypeName(topCanvas->GetType()) + "] is registered twice.");
        topCanvas->UIManager = Ref<AUIManager>(this);
    }

    m_canvas = GetObject().GetComponent<Canvas>();
}

void AUIManager::OnDestroyed()
{
    AUIPopup::onPopupOpened.Remove(m_openedToken);
    AUIPopup::onPopupClosed.Remove(m_closedToken);
    m_openedToken = 0;
    m_closedToken = 0;
    Component::OnDestroyed();
}

void AUIManager::OnFrame()
{
    Component::OnFrame();
    if (Input::Exists() && Input::Current().GetKeyDown(KeyCode::Back))
        Back(false);
}

AUIPanel& AUIManager::GetPanel(std::type_index type) const
{
    const auto found = m_panelRegistry.find(type);
    if (found == m_panelRegistry.end() || !found->second)
        ThrowMissing("panel", type);
    return *found->second;
}

AUIPopup& AUIManager::GetPopup(std::type_index type) const
{
    const auto found = m_popupRegistry.find(type);
    if (found == m_popupRegistry.end() || !found->second)
        ThrowMissing("popup", type);
    return *found->second;
}

AUITopCanvas& AUIManager::GetTopCanvas(std::type_index type) const
{
    const auto found = m_topCanvasRegistry.find(type);
    if (found == m_topCanvasRegistry.end() || !found->second)
        ThrowMissing("topCanvas", type);
    return *found->second;
}

AUIPanel& AUIManager::OpenPanel(std::type_index type, bool pushHistory, bool additive)
{
    AUIPanel& panel = GetPanel(type);
    if (AUIPanel* current = m_currentPanel.Get())
    {
        if (pushHistory && !additive)
            current->GetObject().SetActive(false);
        if (pushHistory)
            m_previousPanels.Push(current->GetType());
    }
    else
        m_rootPanel = &panel;
    panel.GetObject().SetActive(true);
    m_currentPanel = &panel;
    return panel;
}

AUIPanel& AUIManager::OpenPanel(AUIPanel& panel, bool pushHistory, bool additive)
{
    return OpenPanel(panel.GetType(), pushHistory, additive);
}

void AUIManager::ClosePanel(std::type_index type)
{
    AUIPanel& panel = GetPanel(type);
    if (m_previousPanels.Count() == 0 && m_currentPanel == &panel)
    {
        Log::Warning(TypeName(typeid(*this)) + " - You attempting to close manually the root panel");
        return;
    }
    panel.GetObject().SetActive(false);
    m_previousPanels.Remove(type);
}

AUIPanel& AUIManager::OpenPanelAllTime(std::type_index type)
{
    AUIPanel& panel = GetPanel(type);
    panel.GetObject().SetActive(true);
    return panel;
}

void AUIManager::SetCurrentPanelAsRoot()
{
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

void AUIManager::ReOpenPreviousPanel()
{
    // With no history there is nowhere to go: the current panel stays rather than leaving an
    // empty screen.
    const auto previous = m_previousPanels.Pop();
    if (!previous)
        return;
    AUIPanel& panel = GetPanel(*previous);
    // The current panel is hidden directly rather than through ClosePanel, which would also drop
    // its type from the history: a panel opened over itself must come back on the next back.
    if (AUIPanel* current = m_currentPanel.Get())
        current->GetObject().SetActive(false);
    panel.GetObject().SetActive(true);
    m_currentPanel = &panel;
}

AUIPopup& AUIManager::OpenPopup(std::type_index type, bool useSuccessive)
{
    AUIPopup& popup = GetPopup(type);
    AUIPopup* active = m_activePopup.Get();
    if (useSuccessive && active && active != &popup)
    {
        const bool queued =
            std::find(m_succesivePopups.begin(), m_succesivePopups.end(), &popup) != m_succesivePopups.end();
        if (!queued)
        {
            m_succesivePopups.push_back(&popup);
            return popup;
        }
    }
    popup.GetObject().SetActive(true);
    return popup;
}

AUIPopup& AUIManager::OpenPopup(AUIPopup& popup)
{
    return OpenPopup(typeid(popup), false);
}

bool AUIManager::IsOwnPopup(const AUIPopup& popup) const
{
    return std::any_of(m_popups.begin(), m_popups.end(),
                       [&popup](const Ref<AUIPopup>& own) { return own == &popup; });
}

void AUIManager::SetActivePopup(AUIPopup& popup)
{
    if (!IsOwnPopup(popup) || m_activePopup == &popup)
        return;
    if (AUIPopup* previous = m_activePopup.Get())
    {
        const bool wasReplacing = m_replacingPopup;
        m_replacingPopup = true;
        previous->Close();
        m_replacingPopup = wasReplacing;
    }
    m_activePopup = &popup;
}

void AUIManager::OnPopupClosed(AUIPopup& popup)
{
    if (m_activePopup == &popup)
        m_activePopup.Reset();
    popup.GetObject().SetActive(false);
    if (AUIPanel* current = m_currentPanel.Get())
        if (!current->GetObject().activeSelf())
            current->GetObject().SetActive(true);
    if (m_replacingPopup || m_succesivePopups.empty())
        return;
    const Ref<AUIPopup> next = m_succesivePopups.front();
    m_succesivePopups.pop_front();
    if (next)
        next->GetObject().SetActive(true);
}

void AUIManager::ClosePopup(std::type_index type)
{
    AUIPopup& popup = GetPopup(type);
    if (popup.GetObject().activeSelf())
        popup.Close();
    if (m_activePopup == &popup)
        m_activePopup.Reset();
}

void AUIManager::CloseActivePopup(bool forceClose)
{
    AUIPopup* active = m_activePopup.Get();
    if (!active || (!active->IsClosable() && !forceClose))
        return;
    active->Close();
    // Closing may have shown the next queued popup, which is the active one now.
    if (m_activePopup == active)
        m_activePopup.Reset();
}

void AUIManager::OpenProcessingPopup(std::string_view message)
{
    if (!m_processingPopup)
        return;
    m_processingPopup->GetObject().SetActive(true);
    m_processingPopup->SetMessage(message);
}

void AUIManager::CloseProcessingPopup()
{
    if (m_processingPopup && m_processingHolds == 0)
        m_processingPopup->GetObject().SetActive(false);
}

void AUIManager::HoldProcessingPopup(std::string_view message)
{
    ++m_processingHolds;
    OpenProcessingPopup(message);
}

void AUIManager::ReleaseProcessingPopup()
{
    if (m_processingHolds == 0)
    {
        Log::Warning(TypeName(typeid(*this)) + " - The busy indicator was released without a hold");
        return;
    }
    --m_processingHolds;
    CloseProcessingPopup();
}

bool AUIManager::isProcessingPopupOpen() const
{
    return m_processingPopup && m_processingPopup->GetObject().activeSelf();
}

InformationPopup& AUIManager::OpenInformationPopup(const std::string& titleKey, const std::string& messageKey)
{
    OSTREL_REQUIRE(m_informationPopup, "the scene has no information popup");
    InformationPopup& popup = *m_informationPopup;
    popup.GetObject().SetActive(true);
    popup.Init(titleKey, messageKey);
    return popup;
}

AUITopCanvas& AUIManager::ShowTopCanvas(std::type_index type)
{
    return ShowTopCanvas(GetTopCanvas(type));
}

AUITopCanvas& AUIManager::ShowTopCanvas(AUITopCanvas& topCanvas)
{
    topCanvas.SetVisible(true);
    return topCanvas;
}

void AUIManager::HideTopCanvas(std::type_index type)
{
    GetTopCanvas(type).SetVisible(false);
}

void AUIManager::Back(bool force)
{
    if (isProcessingPopupOpen())
    {
        CloseProcessingPopup();
        return;
    }
    if (m_activePopup)
    {
        CloseActivePopup(false);
        return;
    }
    AUIPanel* current = m_currentPanel.Get();
    if (current && !current->OnBackAction() && !force)
        return;
    if (m_previousPanels.Count() > 0)
        OnBackPreviousPanel();
    else
        OnLeaveRootPanel();
}

void AUIManager::OnLeaveRootPanel()
{
    if (ASceneQuitHandler* scene = m_sceneManager.Get())
        scene->OnQuit();
}

void AUIManager::OnBackPreviousPanel()
{
    ReOpenPreviousPanel();
}

} // namespace ostrel
