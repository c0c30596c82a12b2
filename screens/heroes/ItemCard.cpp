/*
 * Draws one item of the account on a card, or an empty slot when there is none. The main path
 * takes an instance id, finds the item in the account, draws what the catalog and the assets say
 * about its kind, then adds what differs between equipment and general items. The steps share the
 * card's own state: the instance id, the set flag and the level have to be written before the
 * drawing that reads them.
 */
#include "screens/heroes/ItemCard.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogNames.h"
#include "screens/heroes/CardElements.h"

#include <algorithm>

namespace ostrel
{

namespace
{

using CardElements::ForEach;

const PlayerProfileManager& Profile()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    OSTREL_REQUIRE(profile, "an item card needs the scene's account mirror");
    return *profile;
}

const CatalogManager& Catalog()
{
    const CatalogManager* catalog = CatalogManager::Instance();
    OSTREL_REQUIRE(catalog, "an item card needs the scene's catalog");
    return *catalog;
}

const PlayerItem* Find(const PlayerProfileManager::OrderedMap<PlayerItem>& items, const std::string& id)
{
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

// The term of an item's catalog name: "Common Sword" is "COMMON_SWORD". Keys are upper-cased
// by ASCII rules so that no culture changes them.
std::string NameTerm(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '_');
    return LocalisationTable::ToUpperAscii(name);
}

} // namespace

// Equipment is looked up before general items, and the list that holds the id decides how level
// and count are drawn. For an item that is found, useHide false leaves the worn marks as they
// were.
void ItemCard::InitItemGraphics(const std::string& instanceId, bool useHide, bool useCount)
{
    m_backendID = instanceId;
    isSet = !instanceId.empty();
    CardElements::ShowAll(m_emptyGOList, !isSet);
    if (!isSet)
        return;
    const PlayerProfileManager& profile = Profile();
    const PlayerItem* equipment = Find(profile.equipmentInventory, instanceId);
    const PlayerItem* item = equipment ? equipment : Find(profile.inventory, instanceId);
    if (!item)
    {
        // A hero's slot can still name an item that was used up or sold: the slot is empty, and
        // the card must not keep the item it showed before, nor let a tap open it.
        Log::Warning("ItemCard: no owned item " + instanceId + ", shown as an empty slot");
        ShowEmpty();
        return;
    }
    InitBaseItemGraphics(item->id);
    level = item->level;
    if (equipment)
        DrawEquipment(*item, useCount);
    else
        DrawGeneralItem(*item, useCount);
    if (useHide)
        CardElements::ShowAll(m_equippedGOList, !item->equipedCharacterID.empty());
}

// Takes a catalog id, not an instance id, and draws no item while isSet is false. An id the
// catalog lacks leaves rarity, slot and texts untouched, yet picture and experience are still
// looked up.
void ItemCard::InitBaseItemGraphics(const std::string& itemID)
{
    m_id = itemID;
    CardElements::ShowAll(m_emptyGOList, !isSet);
    if (!isSet)
        return;
    const CatalogManager& catalog = Catalog();
    const auto found = catalog.itemCatalog.find(itemID);
    if (found != catalog.itemCatalog.end())
    {
        rarity = found->second.rarity;
        itemSlot = found->second.itemType;
        const Color color = assets().GetRarity(rarity).rarityColor;
        ForEach(m_raritySpriteImageList, [&](UiImage& image) { image.color = color; });
        ForEach(m_rarityColorImageList, [&](UiImage& image) { image.color = color; });
        const std::string rarityWord =
            LocalizedText::Translate(LocalisationTable::ToUpperAscii(CatalogNames::kRarities.Name(rarity)));
        ForEach(m_rarityTextList,
                [&](Text& text)
                {
                    text.SetText(rarityWord);
                    text.color = color;
                });
        // The lookup key is upper-cased by ASCII rules, but the translated name by the current
        // culture, since a letter can have another capital there: the Turkish i becomes a dotted
        // one.
        CardElements::SetTexts(m_itemTextList, ApplicationManager::currentCulture().ToUpper(
                                                   LocalizedText::Translate(NameTerm(found->second.name))));
    }
    if (const GameAssets::ItemAssets* art = assets().GetItemAssets(itemID))
        ForEach(m_itemImageList, [&](UiImage& image) { image.sprite.texture = art->sprite; });
    // The fill depends on the instance and not on its kind, hence the search by m_backendID; a
    // general item is not found among the equipment and leaves the fill alone.
    if (const PlayerItem* owned = Find(Profile().equipmentInventory, m_backendID))
        if (const auto progression = OstrelProfileHelper::GetItemProgression(catalog, *owned, 0))
            ForEach(m_expFillImageList,
                    [&](UiImage& image) { image.SetFillAmount(progression->progressionRatio); });
}

// The number is kept in m_count and not only in the text, so calls add up: from 1, two calls show
// x3.
void ItemCard::IncreaseCount()
{
    ++m_count;
    CardElements::SetTexts(m_countTextList, "x" + std::to_string(m_count));
}

void ItemCard::SetScrapPreviewed(bool previewed)
{
    m_scrapPreviewed = previewed;
    CardElements::ShowAll(m_selectedGOList, previewed);
}

// Undoes what InitItemGraphics set before its search failed: it had already marked the card as set
// and hidden the empty marks. Clearing both ids leaves no item behind for a tap to open.
void ItemCard::ShowEmpty()
{
    isSet = false;
    m_backendID.clear();
    m_id.clear();
    m_haveXP = false;
    level = 0;
    CardElements::ShowAll(m_emptyGOList, true);
    CardElements::ShowAll(m_equippedGOList, false);
}

void ItemCard::DrawEquipment(const PlayerItem& item, bool useCount)
{
    // Levels are stored from 0 and shown from 1, so level 0 reads LV 1.
    CardElements::SetTexts(m_levelTextList, "LV " + std::to_string(level + 1));
    ShowCount("x" + std::to_string(m_count), useCount);
    if (const auto progression = OstrelProfileHelper::GetItemProgression(Catalog(), item, 0))
        CardElements::SetTexts(m_expTextList, std::to_string(progression->xp) + " / " +
                                                  std::to_string(progression->xpToNextLevel));
    m_haveXP = item.xp > 0;
}

// One instance of a general item can stand for many, so the count shown is its uses, 12 uses
// giving x12, and not m_count. The level is blanked because the card may have shown equipment
// before.
void ItemCard::DrawGeneralItem(const PlayerItem& item, bool useCount)
{
    CardElements::SetTexts(m_levelTextList, "");
    ShowCount("x" + std::to_string(item.uses), useCount);
}

void ItemCard::ShowCount(const std::string& text, bool shown)
{
    ForEach(m_countTextList,
            [&](Text& count)
            {
                count.SetText(text);
                count.GetObject().SetActive(shown);
            });
}

const GameAssets& ItemCard::assets() const
{
    OSTREL_REQUIRE(m_assets, "an item card is built with the asset registry");
    return *m_assets;
}

} // namespace ostrel
