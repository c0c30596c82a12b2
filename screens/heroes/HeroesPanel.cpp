/*
 * Shows the heroes as cards in two containers, owned and not unlocked, filters them by class and
 * opens the matching panel on a click. The cards form a pool that is reused: Rebuild hands them
 * out by position, owned heroes first, and then resets the filter. A change of the character list
 * only sets m_needToUpdateList; the next activation clears it and rebuilds one frame later.
 */
#include "screens/heroes/HeroesPanel.h"

#include "engine/core/Routine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/AUIManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/RarityType.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroTokens.h"

#include <algorithm>
#include <cstddef>

namespace ostrel
{

namespace
{

constexpr int kMaxOutAscensionBonus = 2;
// A card is named after the hero it shows, so that scripted players find a hero's card.
constexpr const char* kCardNamePrefix = "HeroCard_";

// Called in list order, this makes the container's order match the list, even for cards that were
// already its children.
void PlaceLast(HeroCharacterCard& card, const Ref<RectTransform>& container)
{
    if (RectTransform* parent = container.Get())
        card.GetObject().SetParent(&parent->GetObject());
    card.GetObject().SetAsLastSibling();
}

// The share of the next ascension's tokens held, 0 to 1; a free ascension reads as full.
float TokenFill(int tokens, int cost)
{
    // Also keeps the division below from a zero cost. Otherwise 3 of 10 gives 0.3, and 15 of 10 is
    // held at 1.
    if (cost <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(tokens) / static_cast<float>(cost), 0.0f, 1.0f);
}

void LayOut(const Ref<RectTransform>& node)
{
    if (RectTransform* rect = node.Get())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

void HeroesPanel::OnCreated()
{
    AUIPanel::OnCreated();
    MakeMissingCards();
    for (std::size_t i = 0; i < m_filterButtonList.size(); ++i)
    {
        PushButton* button = m_filterButtonList[i].Get();
        // A missing button still stores a 0, so that token i belongs to button i when OnDestroyed
        // removes them.
        m_filterTokens.push_back(
            button ? button->onClick.Add(*this, [this, i] { ApplyFilter(static_cast<int>(i)); }) : 0);
    }
    if (m_filterAllButton)
        m_allToken = m_filterAllButton->onClick.Add(*this, [this] { ApplyFilter(kAllClasses); });
    // Only noted here: a change that comes while the panel is open is drawn at its next
    // activation.
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        m_listToken = profile->onCharacterListUpdated.Add(*this, [this] { m_needToUpdateList = true; });
}

void HeroesPanel::OnDestroyed()
{
    for (std::size_t i = 0; i < m_filterButtonList.size() && i < m_filterTokens.size(); ++i)
        if (PushButton* button = m_filterButtonList[i].Get())
            button->onClick.Remove(m_filterTokens[i]);
    m_filterTokens.clear();
    if (m_filterAllButton)
        m_filterAllButton->onClick.Remove(m_allToken);
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->onCharacterListUpdated.Remove(m_listToken);
    AUIPanel::OnDestroyed();
}

void HeroesPanel::OnActivated()
{
    AUIPanel::OnActivated();
    TopBars().SetVisible(true);
    TopBars().SetTab(ATopBars::TabType::Heroes);
    MoneyTopBar().SetVisible(true);
    MoneyTopBar().Init({"SC", "HC"});
    if (m_needToUpdateList)
    {
        // Cleared before the routine starts, so a change that arrives during the wait sets it
        // again and is not lost.
        m_needToUpdateList = false;
        StartRoutine(RebuildNextFrame());
    }
}

Routine HeroesPanel::RebuildNextFrame()
{
    if (m_heroSelectionContainerGO)
        m_heroSelectionContainerGO->SetActive(false);
    co_await NextFrame();
    // Active again before Rebuild, which ends by forcing the layouts.
    if (m_heroSelectionContainerGO)
        m_heroSelectionContainerGO->SetActive(true);
    Rebuild();
}

void HeroesPanel::MakeMissingCards()
{
    const CatalogManager* catalog = CatalogManager::Instance();
    // Without a catalog, a card template or a container there is nothing to make; Rebuild calls
    // this again later.
    if (!catalog || !m_heroCharacterCardTemplate || !m_heroNotUnlockedCardRectTFM)
        return;
    // Cards are made once per hero; a catalog that grew since gets the cards it lacks.
    while (m_allCharacterCardList.size() < catalog->characterCatalog.size())
    {
        HeroCharacterCard& card = m_heroCharacterCardTemplate(m_heroNotUnlockedCardRectTFM->GetObject());
        // The hero id comes from the event and is not captured, because a card can show a
        // different hero after each rebuild.
        card.onClick.Add(*this, [this](const std::string& heroId) { OnClickHero(heroId); });
        m_allCharacterCardList.emplace_back(&card);
    }
}

void HeroesPanel::Rebuild()
{
    MakeMissingCards();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return;
    // Runs on through both loops: with 3 owned and 5 locked heroes, cards 0 to 2 show the owned
    // and 3 to 7 the locked.
    std::size_t index = 0;
    for (const CharacterData& owned : profile->sortedUnlockedCharacterList)
    {
        HeroCharacterCard* card =
            index < m_allCharacterCardList.size() ? m_allCharacterCardList[index].Get() : nullptr;
        // Advanced before the null test, so a lost card costs its own hero's place and does not
        // stall the heroes after it.
        ++index;
        if (!card)
            continue;
        PlaceLast(*card, m_heroUnlockedCardRectTFM);
        card->GetObject().SetName(kCardNamePrefix + owned.id);
        const int tokens = HeroTokens::Count(*profile, owned.id);
        const int cost = owned.rarityInfo.ascensionCost;
        // Both conditions are needed: a Mythic hero with a lower bonus can still ascend.
        const bool maxOut = owned.rarityInfo.rarity == RarityType::Mythic &&
                            owned.rarityInfo.ascensionBonus == kMaxOutAscensionBonus;
        // With 7 tokens of 20 the card reads "7/20" and its bar is filled to 0.35.
        card->Init(owned.id, std::to_string(tokens) + "/" + std::to_string(cost), TokenFill(tokens, cost),
                   true, maxOut);
    }
    for (const CharacterData& locked : profile->sortedLockedCharacterList)
    {
        HeroCharacterCard* card =
            index < m_allCharacterCardList.size() ? m_allCharacterCardList[index].Get() : nullptr;
        ++index;
        if (!card)
            continue;
        PlaceLast(*card, m_heroNotUnlockedCardRectTFM);
        card->GetObject().SetName(kCardNamePrefix + locked.id);
        card->Init(locked.id, "", 0.0f, false, false);
    }
    // Returns to the full list and lays out the containers, since a reused card may still be
    // hidden by the filter of its former hero.
    ApplyFilter(kAllClasses);
}

void HeroesPanel::ApplyFilter(int id)
{
    // The chosen filter's own button is disabled, which marks it as current and stops a second
    // click on it.
    for (std::size_t i = 0; i < m_filterButtonList.size(); ++i)
        if (PushButton* button = m_filterButtonList[i].Get())
            button->SetInteractable(static_cast<int>(i) != id);
    if (PushButton* all = m_filterAllButton.Get())
        all->SetInteractable(id != kAllClasses);
    const CatalogManager* catalog = CatalogManager::Instance();
    for (const Ref<HeroCharacterCard>& card : m_allCharacterCardList)
    {
        if (!card)
            continue;
        bool shown = id == kAllClasses;
        // Without a catalog no class can be matched, so a class filter hides the cards.
        if (!shown && catalog)
        {
            const auto hero = catalog->characterCatalog.find(card->GetCharacterID());
            // The id is a button's index and is compared with the class's number, so the button
            // list must follow the order of ClassType.
            shown = hero != catalog->characterCatalog.end() && static_cast<int>(hero->second.classType) == id;
        }
        card->GetObject().SetActive(shown);
    }
    // The inner containers come first, because the outer column is laid out from their sizes.
    LayOut(m_heroUnlockedCardRectTFM);
    LayOut(m_heroNotUnlockedCardRectTFM);
    LayOut(m_verticalLayoutRectTFM);
}

void HeroesPanel::OnClickHero(const std::string& heroId)
{
    AUIManager* ui = UIManager.Get();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!ui || !profile)
        return;
    // An entry in the profile means the hero is owned and opens its equipment tab; the rest lead
    // to the showcase.
    if (profile->GetCharacterData(heroId))
    {
        onHeroSelected.Invoke();
        ui->OpenPanel<HeroPanel>(true).Init(heroId, HeroPanel::HeroPanelType::EquipmentPanel);
        return;
    }
    // Until the tutorial reaches this step, a click on a locked hero does nothing.
    if (Tutorial().tutoStepIndex() < kShowcaseTutoStep)
        return;
    ui->OpenPanel<CharacterShowcasePanel>(true).Init(
        {heroId}, CharacterShowcasePanel::PanelTypeToReturn::Heroes, false);
}

ATopBars& HeroesPanel::TopBars() const
{
    // Static, so the reference returned outlives the call; callers need no null check when no bar
    // is set.
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

AMoneyTopBar& HeroesPanel::MoneyTopBar() const
{
    return MoneyTopBarOrNull(m_moneyTopBar);
}

const AHeroesTutorial& HeroesPanel::Tutorial() const
{
    static const NullHeroesTutorial none;
    if (const AHeroesTutorial* tutorial = m_tutorial.Get())
        return *tutorial;
    return none;
}

} // namespace ostrel
