// One item in detail: its card, the description line (type, level, power) and a row per stat.
// Opened from a hero's slot it also offers replace, remove and upgrade; the upgrade view lists
// the free items that can be used up in it, previews the level and stats they would give, sums
// their "SC" price and asks the server for the upgrade.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "progression/rules/CatalogItem.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ScrapSelection.h"
#include "screens/heroes/StatDisplayInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;
struct PlayerItem;

class ItemShowPopup : public AClosablePopup
{
public:
    enum class ItemShowState
    {
        None = 0,
        Description = 1,
        Options = 2,
        Upgrading = 3,
    };
    using ItemCardTemplate = std::function<ItemCard&(Object& parent)>;
    using StatDisplayTemplate = std::function<StatDisplayInfo&(Object& parent)>;

    // Authored.
    Ref<ItemCard> m_itemCard;
    // The description line, with the parameters "POWER", "TYPE" and "LEVEL"; and the words of the
    // item's own description under it. Both show for equipment only.
    Ref<LocalizedText> m_itemDescParams;
    Ref<Text> m_itemDescText;
    Ref<Object> m_statsContainer;
    Ref<Object> m_statsAttributeContainer;
    StatDisplayTemplate m_statDisplayTemplate;
    ItemCardTemplate m_itemCardTemplate;
    Ref<Object> m_scrapItemContainer;
    std::vector<Ref<Object>> m_optionsGameobjects;
    std::vector<Ref<Object>> m_upgradeGameobjects;
    Ref<PushButton> m_removeBtn;
    Ref<PushButton> m_upgradeBtn;
    Ref<PushButton> m_replaceBtn;
    Ref<PushButton> m_cancelBtn;
    Ref<PushButton> m_confirmBtn;
    Ref<PushButton> m_autoSelectBtn;
    // Rich text: the "SC" balance against the price of the picked items.
    Ref<Text> m_upgradeCostText;
    Ref<Text> m_levelProgressionText;
    // The level now and the next one; the bar now and the previewed one.
    std::array<Ref<Text>, 2> m_levelTextList;
    std::array<Ref<UiImage>, 2> m_progressionFillImgList;
    // Where Replace goes; empty: Replace only closes this popup.
    Ref<ItemSelectPopup> m_itemSelectPopup;
    // Not owned; must outlive the popup. Null: stat rows without icons.
    const GameAssets* m_assets = nullptr;

    // Shows owned item `instanceId` (equipment, or a key or pack of the general inventory, which
    // shows no stats) in `state`; `heroId` is the wearer when opened from a hero's slot. The
    // caller opens the popup first, and subscribes to `onClosed` after this call.
    void Init(const std::string& instanceId, ItemShowState state, const std::string& heroId = {});

    ItemShowState itemShowState() const { return m_itemShowState; }
    // Shows the view of `state`; entering Upgrading starts with nothing picked.
    void SetItemShowState(ItemShowState state);

    // Picks or releases scrap candidate `index`; false when the pick is refused (the item would
    // already reach its top level) or there is no such candidate.
    bool SelectScrap(std::size_t index);
    // Picks the cheapest candidates until the item gains a level or reaches its top, undoing a
    // pick the balance cannot pay.
    void AutoSelect();

    int UpgradeExperience() const { return m_selection ? m_selection->upgradeExperience() : 0; }
    int UpgradeCost() const { return m_selection ? m_selection->upgradeCost() : 0; }
    std::vector<std::string> itemsToDestroy() const;
    const std::vector<Ref<ItemCard>>& scrapItemList() const { return m_scrapItemList; }
    const std::vector<Ref<StatDisplayInfo>>& itemAttributeList() const { return m_itemAttributeList; }
    const std::string& backendID() const { return m_backendID; }

protected:
    void OnCreated() override;

private:
    const PlayerItem* Item() const;
    const CatalogItem* Record() const;
    void InitStats(int previewLevel);
    void AddStatRow(const GameAssets* assets, int row, float base, int level, int previewLevel);
    void PrepareUpgrade();
    void ClearScrapCards();
    void ShowPreview();
    void ShowCost();
    void ConfirmUpgrade();
    void OnUpgradeAnswered();
    void Replace();
    void Remove();
    void OnRemoveAnswered(bool success);

    ItemShowState m_itemShowState = ItemShowState::None;
    std::string m_backendID;
    std::string m_characterID;
    bool m_isEquipment = false;
    std::vector<Ref<StatDisplayInfo>> m_itemAttributeList;
    std::vector<Ref<ItemCard>> m_scrapItemList;
    std::vector<ScrapSelection::Candidate> m_candidates;
    std::optional<ScrapSelection> m_selection;
};

} // namespace ostrel
