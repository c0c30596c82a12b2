// Every item the player holds that no hero wears, unlevelled copies of one item stacked on one
// card, best first, and the count of all held items against the limit. A tap on a card shows the
// item; the inventory comes back when that popup closes. The hub's inventory button opens it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemShowPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class InventoryPopup : public AClosablePopup
{
public:
    // The item limit the count is shown against.
    static constexpr int kItemLimit = 950;
    // Cards made when the popup shows (more than a screenful), and on each later frame until
    // every item has its card: a full bag opens without waiting for the cards out of sight.
    static constexpr std::size_t kCardsAtOnce = 28;
    using ItemCardTemplate = std::function<ItemCard&(Object& parent)>;

    // Authored.
    Ref<PushButton> m_closeModalButton;
    ItemCardTemplate m_itemCardTemplate;
    Ref<Object> m_itemGridRectTFM;
    Ref<ScrollRect> m_scrollRect;
    Ref<Text> m_itemCountText;
    // Where a tapped card goes; empty: taps do nothing.
    Ref<ItemShowPopup> m_itemShowPopup;
    // Not owned; must outlive the popup. General items without a picture here are not shown;
    // null: every general item is.
    const GameAssets* m_assets = nullptr;

    // Opens the popup through its UI manager at once.
    void Open();
    // Rebuilds the cards when the item lists changed since the last showing.
    void ShowInventory();

    // The cards made so far, in the shown order: level, then rarity, from the highest, then slot.
    const std::vector<Ref<ItemCard>>& itemCardList() const { return m_itemCardList; }
    // Cards still to be made, on the coming frames.
    std::size_t pendingCardCount() const { return m_entries.size() - m_itemCardList.size(); }
    bool needToUpdateList() const { return m_needToUpdateList; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;

private:
    // One card to show: an instance and how many unlevelled copies it stands for.
    struct Entry
    {
        std::string instanceId;
        int count = 1;
        int level = 0;
        RarityType rarity = RarityType::Common;
        CatalogItem::Type slot = CatalogItem::Type::None;
        // Its place in the grid, made with the entry.
        Ref<Object> cell;
    };

    void ListEntries();
    // Makes up to `count` more cards, each in its cell, which hides it while it is scrolled out
    // of sight.
    void MakeCards(std::size_t count);
    void SubscribeToItemList();
    void ShowItem(const std::string& instanceId);

    std::vector<Entry> m_entries;
    std::vector<Ref<ItemCard>> m_itemCardList;
    bool m_needToUpdateList = true;
    bool m_subscribed = false;
};

} // namespace ostrel
