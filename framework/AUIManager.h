// A scene's UI manager: registers the scene's panels, popups and top bars by type, keeps the
// current panel with a history of previous ones, tracks the one active popup and a queue of
// popups waiting their turn, shows the busy indicator and the information popup, and goes back
// (panel back buttons and the Escape key).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/AUIPanel.h"
#include "framework/AUIPopup.h"
#include "framework/AUITopCanvas.h"
#include "framework/InformationPopup.h"
#include "framework/ProcessingPopup.h"
#include "framework/TypeName.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ostrel
{

// What back on the root panel asks of the scene: its scene manager implements it.
class ASceneQuitHandler
{
public:
    virtual ~ASceneQuitHandler() = default;
    virtual void OnQuit() = 0;
};

// A panel, popup or top-bar type that was never registered: a scene set-up error.
class UIRegistrationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AUIManager : public Component
{
public:
    // A list-backed stack: Push appends, Pop and Peek read the last element.
    template <typename T>
    class Stack
    {
    public:
        void Push(T item) { m_items.push_back(std::move(item)); }
        // The last element, removed; nothing when empty.
        std::optional<T> Pop()
        {
            if (m_items.empty())
                return std::nullopt;
            T last = std::move(m_items.back());
            m_items.pop_back();
            return last;
        }
        std::optional<T> Peek() const
        {
            if (m_items.empty())
                return std::nullopt;
            return m_items.back();
        }
        // Removes the first equal element; false when there is none.
        bool Remove(const T& item)
        {
            const auto found = std::find(m_items.begin(), m_items.end(), item);
            if (found == m_items.end())
                return false;
            m_items.erase(found);
            return true;
        }
        void Clear() { m_items.clear(); }
        std::size_t Count() const { return m_items.size(); }
        // Oldest first. A precondition: index < Count().
        const T& operator[](std::size_t index) const { return m_items.at(index); }
        auto begin() const { return m_items.begin(); }
        auto end() const { return m_items.end(); }

    private:
        std::vector<T> m_items;
    };

    // Authored: the scene's panels, popups and top bars (empty entries are skipped), the busy
    // indicator and the information popup.
    std::vector<Ref<AUIPanel>> m_panels;
    std::vector<Ref<AUIPopup>> m_popups;
    std::vector<Ref<AUITopCanvas>> m_topCanvases;
    Ref<ProcessingPopup> m_processingPopup;
    Ref<InformationPopup> m_informationPopup;

    // The scene's manager; back on the root panel asks it to quit.
    ASceneQuitHandler* sceneManager() const { return m_sceneManager.Get(); }
    void SetSceneManager(Ref<ASceneQuitHandler> sceneManager) { m_sceneManager = sceneManager; }

    AUIPanel* currentPanel() const { return m_currentPanel.Get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.Get(); }
    AUIPopup* activePopup() const { return m_activePopup.Get(); }
    // The canvas on the manager's own object, found at creation.
    Canvas* canvas() const { return m_canvas.Get(); }
    // Panel types, most recent last.
    const Stack<std::type_index>& previousPanels() const { return m_previousPanels; }
    // Popups waiting to be shown, first in first out.
    const std::deque<Ref<AUIPopup>>& succesivePopups() const { return m_succesivePopups; }

    // Lookups: the registered instance; an unregistered type throws UIRegistrationError with
    // "<manager type> - Do not have panel [<type>]." (popup, topCanvas).
    AUIPanel& GetPanel(std::type_index type) const;
    AUIPopup& GetPopup(std::type_index type) const;
    AUITopCanvas& GetTopCanvas(std::type_index type) const;
    template <typename T>
    T& GetPanel() const
    {
        return Cast<T>(GetPanel(typeid(T)));
    }
    template <typename T>
    T& GetPopup() const
    {
        return Cast<T>(GetPopup(typeid(T)));
    }
    template <typename T>
    T& GetTopCanvas() const
    {
        return Cast<T>(GetTopCanvas(typeid(T)));
    }

    // Panels. Opening hides and remembers the current panel (with pushHistory; additive keeps it
    // shown); the first panel opened becomes the root. Returns the panel.
    AUIPanel& OpenPanel(std::type_index type, bool pushHistory = true, bool additive = false);
    AUIPanel& OpenPanel(AUIPanel& panel, bool pushHistory = true, bool additive = false);
    template <typename T>
    T& OpenPanel(bool pushHistory = true, bool additive = false)
    {
        return Cast<T>(OpenPanel(typeid(T), pushHistory, additive));
    }
    // Hides the panel and forgets it from the history; the root panel (current, empty history)
    // is refused with a warning. The current panel stays what it was.
    void ClosePanel(std::type_index type);
    template <typename T>
    void ClosePanel()
    {
        ClosePanel(typeid(T));
    }
    // Shows the panel without touching the current panel or the history.
    AUIPanel& OpenPanelAllTime(std::type_index type);
    template <typename T>
    T& OpenPanelAllTime()
    {
        return Cast<T>(OpenPanelAllTime(typeid(T)));
    }
    // Clears the history and makes the current panel the root.
    void SetCurrentPanelAsRoot();
    // Hides the current panel and shows the one on top of the history, which becomes current;
    // nothing with an empty history.
    void ReOpenPreviousPanel();

    // Popups. Showing a popup closes the one shown before. With useSuccessive, a popup asked for
    // while another is shown waits in the queue until that one closes. Returns the popup.
    AUIPopup& OpenPopup(std::type_index type, bool useSuccessive = false);
    AUIPopup& OpenPopup(AUIPopup& popup);
    template <typename T>
    T& OpenPopup(bool useSuccessive = false)
    {
        return Cast<T>(OpenPopup(typeid(T), useSuccessive));
    }
    void ClosePopup(std::type_index type);
    template <typename T>
    void ClosePopup()
    {
        ClosePopup(typeid(T));
    }
    // Closes the active popup when it is closable, or always with forceClose.
    void CloseActivePopup(bool forceClose);
    // Shows the busy indicator; the message is handed on and not shown.
    void OpenProcessingPopup(std::string_view message);
    // Hides the busy indicator, unless a hold keeps it up.
    void CloseProcessingPopup();
    bool isProcessingPopupOpen() const;
    // For a server call the player must not act during (a reward claimed after a video, whose
    // own busy indicator the video closes): shows the indicator and keeps it up, through
    // CloseProcessingPopup and Back, until every hold is released. Each hold takes exactly one
    // release, when its call answers; the last release hides the indicator. A release without a
    // hold is ignored with a warning.
    void HoldProcessingPopup(std::string_view message);
    void ReleaseProcessingPopup();
    int processingPopupHolds() const { return m_processingHolds; }
    // Shows the information popup with the two localisation terms. A precondition: the scene
    // has one.
    InformationPopup& OpenInformationPopup(const std::string& titleKey, const std::string& messageKey);

    // Top bars: Visible true / false. Returns the bar.
    AUITopCanvas& ShowTopCanvas(std::type_index type);
    AUITopCanvas& ShowTopCanvas(AUITopCanvas& topCanvas);
    template <typename T>
    T& ShowTopCanvas()
    {
        return Cast<T>(ShowTopCanvas(typeid(T)));
    }
    void HideTopCanvas(std::type_index type);
    template <typename T>
    void HideTopCanvas()
    {
        HideTopCanvas(typeid(T));
    }

    // Back, first that applies: hide the busy indicator (a held one stays, and back does nothing
    // more); close the active popup (a popup that is
    // not closable blocks back); ask the current panel (a refusal holds unless `force`); go to
    // the previous panel, or leave the root panel.
    void Back(bool force);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The Escape key (the phone's back key) goes back, unforced.
    void OnFrame() override;
    // Base: the scene manager's OnQuit.
    virtual void OnLeaveRootPanel();
    // Base: ReOpenPreviousPanel.
    virtual void OnBackPreviousPanel();

private:
    template <typename T, typename Base>
    static T& Cast(Base& registered)
    {
        // The registry key is the concrete type, so this holds unless a panel's GetType lies.
        T* typed = dynamic_cast<T*>(&registered);
        if (!typed)
            throw UIRegistrationError(TypeName(typeid(registered)) + " is registered as " +
                                      TypeName(typeid(T)) + ".");
        return *typed;
    }
    [[noreturn]] void ThrowMissing(std::string_view kind, std::type_index type) const;
    void SetActivePopup(AUIPopup& popup);
    void OnPopupClosed(AUIPopup& popup);
    bool IsOwnPopup(const AUIPopup& popup) const;

    Ref<ASceneQuitHandler> m_sceneManager;
    std::map<std::type_index, Ref<AUIPanel>> m_panelRegistry;
    Stack<std::type_index> m_previousPanels;
    Ref<AUIPanel> m_currentPanel;
    Ref<AUIPanel> m_rootPanel;
    std::map<std::type_index, Ref<AUIPopup>> m_popupRegistry;
    Ref<AUIPopup> m_activePopup;
    std::deque<Ref<AUIPopup>> m_succesivePopups;
    Ref<Canvas> m_canvas;
    std::map<std::type_index, Ref<AUITopCanvas>> m_topCanvasRegistry;
    EventToken m_openedToken = 0;
    EventToken m_closedToken = 0;
    // Set while a newly shown popup closes the previous one, so that the queue waits for the
    // new one to close instead of showing a third popup beside it.
    bool m_replacingPopup = false;
    // Holds of the busy indicator not yet released.
    int m_processingHolds = 0;
};

} // namespace ostrel
