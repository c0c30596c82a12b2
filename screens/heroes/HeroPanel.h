// The hero panel: one owned hero on one of three tabs (equipment, ascension, story), the tab
// buttons with their badges, the next and previous hero in the account's sorted order (buttons
// and arrow keys), the menu music while it is open, and back.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/HeroSubPanel.h"

#include <array>
#include <string>

namespace ostrel
{

class HeroPanel : public AUIPanel
{
public:
    using HeroPanelType = HeroSubPanel::HeroPanelType;

    // Authored: the three tabs and their buttons, indexed by HeroPanelType. An empty entry is a
    // tab the panel does not have (its button, if any, does nothing).
    std::array<Ref<HeroSubPanel>, HeroSubPanel::kHeroPanelTypeCount> m_heroPanelList;
    std::array<Ref<PushButton>, HeroSubPanel::kHeroPanelTypeCount> m_tabButtons;
    // The scene's top bars and money bar; empty: their null twins stand in.
    Ref<ATopBars> m_topBars;
    Ref<AMoneyTopBar> m_moneyTopBar;

    // Puts `tab` in its type's place, replacing the tab there. Before the panel is first shown.
    void SetTab(HeroSubPanel& tab);

    // Shows owned hero `heroId` on tab `heroPanelTypeToOpen`: the other tabs hidden, the tab's
    // button not interactable, the badges set. The caller opens the panel first.
    void Init(const std::string& heroId, HeroPanelType heroPanelTypeToOpen);
    // The hero after (before) the shown one in the account's sorted owned list, wrapping round,
    // on `tab`. A hero not in the list steps to the first (last) one; nothing without owned
    // heroes.
    void NextCharacter(HeroPanelType tab);
    void PreviousCharacter(HeroPanelType tab);
    // Position of the shown hero in the sorted owned list, -1 when absent.
    int FindIndex() const;

    const std::string& idCharacter() const { return m_idCharacter; }
    HeroPanelType idTabEnabled() const { return m_idTabEnabled; }
    int selectedCardIndex() const { return m_selectedCardIndex; }
    HeroSubPanel* Tab(HeroPanelType type) const;

    // Back (the button or the back key): the open tab sends a waiting level-up first, the music
    // returns to the campaign theme, and the panel leaves.
    bool OnBackAction() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Money bar shown; the main-menu and player-info bars hidden.
    void OnActivated() override;
    // The arrow keys step through the heroes while no popup or busy indicator is up.
    void OnFrame() override;

private:
    void OpenTab(HeroPanelType type);
    // A tab button: the open tab sends what it holds back, then the hero shows on `type`.
    void OnTabButton(HeroPanelType type);
    void ShowCharacterAt(int index, HeroPanelType tab);
    // The open tab sends what it holds back before the panel shows another hero or tab.
    void FlushOpenTab();
    void UpdateBadges();
    bool TakesKeys() const;
    ATopBars& TopBars() const;
    AMoneyTopBar& MoneyTopBar() const;

    std::string m_idCharacter;
    HeroPanelType m_idTabEnabled = HeroPanelType::EquipmentPanel;
    int m_selectedCardIndex = -1;
    std::array<EventToken, HeroSubPanel::kHeroPanelTypeCount> m_tabTokens{};
    EventToken m_nextToken = 0;
    EventToken m_previousToken = 0;
    EventToken m_listToken = 0;
};

} // namespace ostrel
