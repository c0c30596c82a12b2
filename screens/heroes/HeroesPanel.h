// The hero collection: one card per hero of the catalog, the owned heroes first in the account's
// sorted order with their token progress, then the others; a class filter; a tap opens an owned
// hero in the hero panel, or shows a hero not owned yet in the showcase.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/AUIManager.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "screens/heroes/AHeroesTutorial.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/HeroCharacterCard.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class HeroesPanel : public AUIPanel
{
public:
    // Makes one card under the given container node and returns it.
    using HeroCharacterCardTemplate = std::function<HeroCharacterCard&(Object& parent)>;

    // The showcase opens for a hero not owned only from this tutorial step on.
    static constexpr int kShowcaseTutoStep = 2;
    // The "every class" filter.
    static constexpr int kAllClasses = -1;

    // Raised when an owned hero is opened from the collection (a tutorial step waits for it).
    static inline Event<> onHeroSelected;

    // Authored: the card area (hidden for the frame of a rebuild), the card template, the column
    // that holds the two card containers, and the containers of the owned heroes and the others.
    Ref<Object> m_heroSelectionContainerGO;
    HeroCharacterCardTemplate m_heroCharacterCardTemplate;
    Ref<RectTransform> m_verticalLayoutRectTFM;
    Ref<RectTransform> m_heroUnlockedCardRectTFM;
    Ref<RectTransform> m_heroNotUnlockedCardRectTFM;
    // One button per class, at the class's value (Warrior = 0 to Support = 5), and the button of
    // every class.
    std::vector<Ref<PushButton>> m_filterButtonList;
    Ref<PushButton> m_filterAllButton;
    // The scene's top bars, money bar and tutorial; empty: their null twins stand in.
    Ref<ATopBars> m_topBars;
    Ref<AMoneyTopBar> m_moneyTopBar;
    Ref<AHeroesTutorial> m_tutorial;

    // Shows the cards of class `id` (a ClassType value), or every card for kAllClasses; the
    // chosen button stops taking taps and the layout is placed at once.
    void ApplyFilter(int id);
    // An owned hero opens the hero panel on its equipment tab; a hero not owned opens the
    // showcase past the tutorial's second step, and nothing before.
    void OnClickHero(const std::string& heroId);

    // The cards, one per catalog hero, in the order last shown (owned first).
    const std::vector<Ref<HeroCharacterCard>>& allCharacterCardList() const { return m_allCharacterCardList; }
    // True until the next showing rebuilds the cards.
    bool needToUpdateList() const { return m_needToUpdateList; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Top bars shown with the Heroes tab marked; the cards rebuilt when the hero lists changed.
    void OnActivated() override;

private:
    // Hides the card area for one frame (no half-sorted list is seen), then rebuilds it.
    Routine RebuildNextFrame();
    void Rebuild();
    void MakeMissingCards();
    void RebuildLayout();
    ATopBars& TopBars() const;
    AMoneyTopBar& MoneyTopBar() const;
    const AHeroesTutorial& Tutorial() const;

    std::vector<Ref<HeroCharacterCard>> m_allCharacterCardList;
    bool m_needToUpdateList = true;
    std::vector<EventToken> m_filterTokens;
    EventToken m_allToken = 0;
    EventToken m_listToken = 0;
};

} // namespace ostrel
