// Base of every full-screen panel: an optional back button that asks the UI manager to go back,
// a touch blocker, and the key the manager registers it under.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/PushButton.h"

#include <typeindex>

namespace ostrel
{

class AUIManager;

class AUIPanel : public Component
{
public:
    // Authored: optional back button, and the object that blocks touches while active.
    Ref<PushButton> m_backButton;
    Ref<Object> m_blockClickGO;

    // The owning manager, set at registration.
    Ref<AUIManager> UIManager;

    // The registry key: the panel's concrete type.
    virtual std::type_index GetType() const { return typeid(*this); }
    // Whether back may leave this panel.
    virtual bool OnBackAction() { return true; }

    // True while the blocker is inactive (or absent); false activates it.
    bool CanClick() const;
    void SetCanClick(bool canClick);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Calls UIManager.Back(false).
    virtual void OnBackButtonPressed();

private:
    EventToken m_backToken = 0;
};

} // namespace ostrel
