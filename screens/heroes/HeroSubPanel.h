// The base of the hero panel's three tabs (equipment, ascension, story): what the panel asks of a
// tab (show one hero, be shown or hidden, send what it still holds back before the panel moves
// on) and the two events its next and previous hero buttons raise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"
#include "screens/heroes/AMoneyTopBar.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class HeroSubPanel : public Component
{
public:
    // The tabs, in the order of the panel's tab list and tab buttons.
    enum class HeroPanelType : std::int32_t
    {
        EquipmentPanel = 0,
        AscensionPanel = 1,
        StoryPanel = 2,
    };
    static constexpr int kHeroPanelTypeCount = 3;

    // Raised by a tab's next and previous hero buttons, with the tab's type; the hero panel
    // listens while it exists.
    static inline Event<HeroPanelType> onNextCharacter;
    static inline Event<HeroPanelType> onPreviousCharacter;

    // Authored: which tab this is.
    HeroPanelType m_heroPanelType = HeroPanelType::EquipmentPanel;
    // The scene's money bar, whose balances the tab chooses; the hero panel gives its own to a
    // tab that has none. Empty: the null twin stands in.
    Ref<AMoneyTopBar> m_moneyTopBar;

    // Shows the owned hero `heroId`; the panel shows the tab first. Nothing in the base.
    virtual void Init(const std::string& heroId);
    // Given by the hero panel when it is created: the UI manager the tab opens its popups on.
    virtual void Setup(Ref<AUIManager> uiManager);
    // Sends a level-up the tab still holds back, so the server has it before the panel changes
    // hero or tab or leaves. Without `force` only a batch that is waiting is sent. Nothing in
    // the base (a tab that batches nothing).
    virtual void RequestLevelUp(bool force);
    // Bound to the tab's next and previous hero buttons: raise the two events with the tab's type.
    virtual void InitNextCharacter();
    virtual void InitPrevCharacter();

    HeroPanelType heroPanelType() const { return m_heroPanelType; }
    // The tab's object shown or hidden (its own activation hooks run while the panel is shown);
    // isShown is the tab's own state, whether the panel is shown or not.
    void Show();
    void Hide();
    bool isShown() const;

protected:
    // Null until the panel has given it.
    AUIManager* UIManager() const { return m_UIManager.Get(); }
    AMoneyTopBar& MoneyTopBar() const;

    Ref<AUIManager> m_UIManager;
};

} // namespace ostrel
