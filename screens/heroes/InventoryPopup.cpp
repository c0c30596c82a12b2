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
#include <numeric>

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
    Object* grid = m_itemGridRectTFM.Get();
    if (grid)
        for (Object* cell : std::vector<Object*>(grid->children()))
            engine.Destroy(cell);
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile || !grid || !m_itemCardTemplate)
        return;
    int count = 0;
    for (const auto& [instanceId, item] : profile->equipmentInventory)
    {
        ++count;
        if (!item.equipedCharacterID.empty())
            continue;
        if (item.xp <= 0)
        {
            const auto stack = std::find_if(m_itemCardList.begin(), m_itemCardList.end(),
                                            [&](const Ref<ItemCard>& card)
                                            { return card->GetItemID() == item.id && !card->HaveXP(); });
            if (stack != m_itemCardList.end())
            {
                (*stack)->IncreaseCount();
                continue;
            }
        }
        AddCard(*grid, instanceId);
    }
    for (const auto& [instanceId, item] : profile->inventory)
    {
        ++count;
        if (m_assets && !m_assets->TryGetItemAssets(item.id))
            continue;
        AddCard(*grid, instanceId);
    }
    // Higher levels first, then rarer items, then by slot.
    std::stable_sort(m_itemCardList.begin(), m_itemCardList.end(),
                     [](const Ref<ItemCard>& left, const Ref<ItemCard>& right)
                     {
                         if (left->level != right->level)
                             return left->level > right->level;
                         if (left->rarity != right->rarity)
                             return left->rarity > right->rarity;
                         return left->itemSlot < right->itemSlot;
                     });
    for (std::size_t i = 0; i < m_itemCardList.size(); ++i)
        if (Object* cell = m_itemCardList[i]->GetObject().parent())
            cell->SetSiblingIndex(i);
    if (Text* text = m_itemCountText.Get())
        text->SetText(std::to_string(count) + "/" + std::to_string(kItemLimit));
}

ItemCard& InventoryPopup::AddCard(Object& grid, const std::string& instanceId)
{
    Object& cell = UiFactory::CreateNode(grid, "ItemCell", ItemCardBuilder::kCardSize).GetObject();
    ItemCard& card = m_itemCardTemplate(cell);
    if (ScrollRect* scroll = m_scrollRect.Get())
        cell.AddComponent<ScrollViewElementDeactivator>()->Init(*scroll);
    card.InitItemGraphics(instanceId, true, true);
    if (PushButton* button = card.pushButton.Get())
        button->onClick.Add(*this, [this, instanceId] { ShowItem(instanceId); });
    m_itemCardList.emplace_back(&card);
    return card;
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
