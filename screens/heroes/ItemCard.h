// One item drawn on a card: an owned instance (equipment with its level, count and experience;
// keys and packs with their uses) or a catalog item, with the worn, picked-for-scrap and
// empty-slot looks. Every element list may be empty and is then skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "progression/rules/CatalogItem.h"
#include "progression/rules/RarityType.h"

#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;
struct PlayerItem;

class ItemCard : public Component
{
public:
    // Authored.
    std::vector<Ref<UiImage>> m_itemImageList;
    std::vector<Ref<Text>> m_itemTextList;
    std::vector<Ref<Text>> m_countTextList;
    std::vector<Ref<Text>> m_rarityTextList;
    std::vector<Ref<UiImage>> m_raritySpriteImageList;
    std::vector<Ref<UiImage>> m_rarityColorImageList;
    std::vector<Ref<Text>> m_levelTextList;
    // Filled images: the experience towards the next item level.
    std::vector<Ref<UiImage>> m_expFillImageList;
    std::vector<Ref<Text>> m_expTextList;
    // Shown when the item is worn by a hero.
    std::vector<Ref<Object>> m_equippedGOList;
    // Shown when the item is picked for scrapping.
    std::vector<Ref<Object>> m_selectedGOList;
    // Shown for an empty slot.
    std::vector<Ref<Object>> m_emptyGOList;
    // The button the screens listen to.
    Ref<PushButton> pushButton;
    // Not owned; must outlive the card.
    const GameAssets* m_assets = nullptr;

    // The owned instance's level (0 for a catalog item).
    int level = 0;
    RarityType rarity = RarityType::Common;
    CatalogItem::Type itemSlot = CatalogItem::Type::None;
    // False for an empty slot.
    bool isSet = true;

    // Draws the owned instance `instanceId` of the equipment or the general inventory. An empty
    // id, or one that names no owned item (a slot whose item is gone), shows the empty slot and
    // forgets the item the card showed before. With `useCount` the count shows; with `useHide`
    // the worn look follows the item's wearer. Needs the scene's catalog and account mirror.
    void InitItemGraphics(const std::string& instanceId, bool useHide = false, bool useCount = false);
    // Draws catalog item `itemID`: rarity colours and word, name, picture, and the experience bar
    // when the card's instance is owned equipment. An item the catalog lacks keeps only its
    // picture.
    void InitBaseItemGraphics(const std::string& itemID);
    // One more of the same item on this card: "x" + the new count.
    void IncreaseCount();

    bool ScrapPreviewed() const { return m_scrapPreviewed; }
    // Shows (true) or hides the picked-for-scrap look.
    void SetScrapPreviewed(bool previewed);

    const std::string& GetItemID() const { return m_id; }
    const std::string& GetItemBackendID() const { return m_backendID; }
    // True when the owned instance has experience.
    bool HaveXP() const { return m_haveXP; }
    int count() const { return m_count; }

private:
    void ShowEmpty();
    void DrawEquipment(const PlayerItem& item, bool useCount);
    void DrawGeneralItem(const PlayerItem& item, bool useCount);
    void ShowCount(const std::string& text, bool shown);
    const GameAssets& assets() const;

    std::string m_backendID;
    std::string m_id;
    int m_count = 1;
    bool m_haveXP = false;
    bool m_scrapPreviewed = false;
};

} // namespace ostrel
