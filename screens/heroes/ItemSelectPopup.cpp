/*
 * Fills the item chooser for one hero's slot and closes it once a row's button is tapped. Init
 * rebuilds the rows from scratch, in the order BestItemSearch returns them. The rows announce taps
 * through static events, so the popup subscribes when created and unsubscribes when destroyed.
 */
#include "screens/heroes/ItemSelectPopup.h"

#include "engine/core/Engine.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/heroes/BestItemSearch.h"
#include "screens/heroes/ItemSlotNames.h"

namespace ostrel
{

void ItemSelectPopup::Init(const std::string& characterId, const std::string& baseItemBackendId,
                           CatalogItem::Type slot)
{
    if (Text* title = m_titleText.Get())
        title->SetText(ApplicationManager::currentCulture().ToUpper(
            LocalizedText::Translate(ItemSlotNames::Term(slot))));
    // Cleared ahead of the early returns below, so a missing hero, manager or template leaves an
    // empty list and not the previous hero's rows.
    ClearRows();
    m_characterID = characterId;
    m_baseItemBackendID = baseItemBackendId;
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    Object* container = m_scrollRectTFM.Get();
    if (!catalog || !profile || !container || !m_itemSelectCardTemplate)
        return;
    const auto hero = catalog->characterCatalog.find(characterId);
    if (hero == catalog->characterCatalog.end() || !profile->GetCharacterData(characterId))
        return;
    for (const std::string& instanceId : BestItemSearch::ChooserCandidates(
             *catalog, *profile, hero->second.classType, baseItemBackendId, slot))
    {
        ItemSelectCard& row = m_itemSelectCardTemplate(*container);
        row.Init(instanceId, characterId);
        m_itemSelectCardList.emplace_back(&row);
    }
}

void ItemSelectPopup::ClearRows()
{
    Engine& engine = GetEngine();
    // A row that is already gone gives null and is skipped.
    for (const Ref<ItemSelectCard>& row : m_itemSelectCardList)
        if (ItemSelectCard* shown = row.Get())
            engine.Destroy(&shown->GetObject());
    m_itemSelectCardList.clear();
}

void ItemSelectPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    // Whichever row was tapped, the choice is made: the chooser closes.
    const auto closeShown = [this](const std::string&)
    {
        if (GetObject().activeInHierarchy())
            Close();
    };
    m_equipToken = ItemSelectCard::onEquipButtonClicked.Add(*this, closeShown);
    m_replaceToken = ItemSelectCard::onReplaceButtonClicked.Add(*this, closeShown);
}

// The events are static and outlive the popup, so the handlers, which hold this, are removed
// before the base class tears down.
void ItemSelectPopup::OnDestroyed()
{
    ItemSelectCard::onEquipButtonClicked.Remove(m_equipToken);
    ItemSelectCard::onReplaceButtonClicked.Remove(m_replaceToken);
    AClosablePopup::OnDestroyed();
}

} // namespace ostrel
