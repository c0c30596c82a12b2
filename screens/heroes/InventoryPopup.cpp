/*
 * Lists the items the player holds that no hero wears, and spreads the making of their cards over
 * several frames. A change of the item lists only raises a flag; the next showing then reads the
 * profile into sorted entries, gives each an empty cell and makes the first cards. Later frames
 * fill the remaining cells in the same order. Entries and cards run in parallel, so the number of
 * cards made is also the index of the next entry.
 */
#include "screens/heroes/InventoryPopup.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/AUIManager.h"
#include "framework/ScrollViewElementDeactivator.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/ItemShowPopup.h"

#include <algorithm>
#include <map>

namespace ostrel
{

void InventoryPopup::Open()
{
    if (AUIManager* manager = UIManager.Get())
        manager->OpenPopup(*this);
}

void InventoryPopup::ShowInventory()
{
    if (!m_needToUpdateList)
        return;
    m_needToUpdateList = false;
    Engine& engine = GetEngine();
    m_itemCardList.clear();
    m_entries.clear();
    Object* grid = m_itemGridRectTFM.Get();
    // Iterates over a copy, because destroying a cell can change the grid's own list of children.
    if (grid)
        for (Object* cell : std::vector<Object*>(grid->children()))
            engine.Destroy(cell);
    if (!grid || !m_itemCardTemplate)
        return;
    ListEntries();
    // Every cell is made now, so the grid has its full size and order from the start, and only the
    // cards come in batches. With 65 entries, 28 cards are made here, 28 on the next frame and 9
    // on the one after.
    for (Entry& entry : m_entries)
        entry.cell = &UiFactory::CreateNode(*grid, "ItemCell", ItemCardBuilder::kCardSize).GetObject();
    MakeCards(kCardsAtOnce);
}

void InventoryPopup::ListEntries()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!profile)
        return;
    const auto add = [&](const std::string& instanceId, const PlayerItem& item)
    {
        // An item absent from the catalog keeps the entry's defaults, Common and no slot, and is
        // still listed.
        Entry entry{instanceId, 1, item.level};
        if (catalog)
            if (const auto record = catalog->itemCatalog.find(item.id); record != catalog->itemCatalog.end())
            {
                entry.rarity = record->second.rarity;
                entry.slot = record->second.itemType;
            }
        m_entries.push_back(std::move(entry));
    };
    // Counts every held instance, also the worn, stacked and pictureless ones that get no card of
    // their own.
    int count = 0;
    // Catalog id -> the entry standing for its free unlevelled copies.
    std::map<std::string, std::size_t, std::less<>> stacks;
    for (const auto& [instanceId, item] : profile->equipmentInventory)
    {
        ++count;
        if (!item.equipedCharacterID.empty())
            continue;
        if (item.xp <= 0)
        {
            if (const auto stack = stacks.find(item.id); stack != stacks.end())
            {
                ++m_entries[stack->second].count;
                continue;
            }
            // The first free copy without experience gets the entry, and its instance is the one a
            // tap shows. The index is taken before add() appends the entry, and it holds because
            // sorting comes only after the loops. Three such copies make one entry with a count of
            // 3.
            stacks.emplace(item.id, m_entries.size());
        }
        add(instanceId, item);
    }
    for (const auto& [instanceId, item] : profile->inventory)
    {
        ++count;
        if (!m_assets || m_assets->TryGetItemAssets(item.id))
            add(instanceId, item);
    }
    // Higher levels first, then rarer items, then by slot.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& left, const Entry& right)
                     {
                         if (left.level != right.level)
                             return left.level > right.level;
                         if (left.rarity != right.rarity)
                             return left.rarity > right.rarity;
                         return left.slot < right.slot;
                     });
    if (Text* text = m_itemCountText.Get())
        text->SetText(std::to_string(count) + "/" + std::to_string(kItemLimit));
}

void InventoryPopup::MakeCards(std::size_t count)
{
    for (std::size_t made = 0; made < count && m_itemCardList.size() < m_entries.size(); ++made)
    {
        const Entry& entry = m_entries[m_itemCardList.size()];
        Object* cell = entry.cell.Get();
        if (!cell)
            return;
        ItemCard& card = m_itemCardTemplate(*cell);
        card.InitItemGraphics(entry.instanceId, true, true);
        // A stack of 3 needs two raises. General items have a count of 1 here and show their uses
        // instead.
        for (int copy = 1; copy < entry.count; ++copy)
            card.IncreaseCount();
        if (ScrollRect* scroll = m_scrollRect.Get())
            cell->AddComponent<ScrollViewElementDeactivator>()->Init(*scroll);
        // The id is copied into the handler, since m_entries is cleared on the next rebuild.
        if (PushButton* button = card.pushButton.Get())
            button->onClick.Add(*this, [this, id = entry.instanceId] { ShowItem(id); });
        m_itemCardList.emplace_back(&card);
    }
}

void InventoryPopup::OnFrame()
{
    AClosablePopup::OnFrame();
    if (pendingCardCount() > 0)
        MakeCards(kCardsAtOnce);
}

void InventoryPopup::ShowItem(const std::string& instanceId)
{
    ItemShowPopup* popup = m_itemShowPopup.Get();
    AUIManager* manager = UIManager.Get();
    if (!popup || !manager)
        return;
    // The item popup takes this one's place; this one comes back when it closes.
    manager->OpenPopup(*popup);
    popup->Init(instanceId, ItemShowPopup::ItemShowState::Description);
    Ref<InventoryPopup> self(this);
    popup->onClosed.Add(*this,
                        [self]
                        {
                            if (InventoryPopup* inventory = self.Get())
                                inventory->Open();
                        });
}

// Called at creation and again at each showing, because the profile manager may not exist yet the
// first time; m_subscribed keeps the handler from being added twice. The handler does not rebuild
// an open list, it leaves that to the next showing.
void InventoryPopup::SubscribeToItemList()
{
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (m_subscribed || !profile)
        return;
    m_subscribed = true;
    profile->onItemListUpdated.Add(*this, [this] { m_needToUpdateList = true; });
}

void InventoryPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (PushButton* backdrop = m_closeModalButton.Get())
        backdrop->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
    SubscribeToItemList();
}

void InventoryPopup::OnActivated()
{
    AClosablePopup::OnActivated();
    SubscribeToItemList();
    ShowInventory();
}

} // namespace ostrel
