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

    const std::vector<Ref<ItemCard>>& itemCardList() const { return m_itemCardList; }
    bool needToUpdateList() const { return m_needToUpdateList; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    // A card in its own grid cell, which hides the card while it is scrolled out of sight.
    ItemCard& AddCard(Object& grid, const std::string& instanceId);
    void SubscribeToItemList();
    void ShowItem(const std::string& instanceId);

    std::vector<Ref<ItemCard>> m_itemCardList;
    bool m_needToUpdateList = true;
    bool m_subscribed = false;
};

} // namespace ostrel
