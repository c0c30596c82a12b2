/*
 * Runs the popup of one owned item and switches it between an options view and an upgrade view.
 * Init stores the instance id and enters a state; SetItemShowState then draws the plain stats or,
 * through PrepareUpgrade, the list of scrap candidates. Picks go through SelectScrap into
 * m_selection, from which ShowPreview and ShowCost redraw level, stats and price. Item and catalog
 * data are looked up by id when needed, so a redraw after a server answer shows what the account
 * mirror then holds. Upgrade and removal open a processing popup that their answer handlers close.
 */
#include "screens/heroes/ItemShowPopup.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/ExtendedColor.h"
#include "framework/MathHelper.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/online/PlayerProfileBackend.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/CardElements.h"
#include "screens/heroes/HeroTabLook.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemSlotNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel
{

namespace
{

constexpr const char* kConnectingMessage = "Connecting";
constexpr const char* kRemoveFailed = "Remove Equipment Failed";
constexpr double kEngineeringFrom = 1000.0;

using StatRow = GameAssets::StatRow;

// One stat row: the registry row of its icon and name, the catalog field, and how it is written.
// Dodge and tenacity are percentages as they are: the hero stat list and the fight read them so.
struct StatLine
{
    StatRow row;
    float (*base)(const CatalogItem&);
    float multiplier;
    const char* prefix;
    const char* suffix;
};

// The rows appear in this order. The multiplier scales both the value and the upgrade bonus: an
// armor of 2.5 is written as 25, while a critical multiplier of 1.5 is written as x1.5. The
// lambdas capture nothing, which lets them convert to the plain function pointer in StatLine.
constexpr StatLine kStatLines[] = {
    {StatRow::healthPoints, [](const CatalogItem& i) { return static_cast<float>(i.baseHealth); }, 1.0f, "",
     ""},
    {StatRow::armor, [](const CatalogItem& i) { return i.baseArmor; }, 10.0f, "", ""},
    {StatRow::magicResistance, [](const CatalogItem& i) { return i.baseMagicResistance; }, 10.0f, "", ""},
    {StatRow::attackDamage, [](const CatalogItem& i) { return static_cast<float>(i.baseAttackDamage); }, 1.0f,
     "", ""},
    {StatRow::abilityPower, [](const CatalogItem& i) { return static_cast<float>(i.baseAbilityPower); }, 1.0f,
     "", ""},
    {StatRow::attackSpeed, [](const CatalogItem& i) { return i.attackSpeed; }, 1.0f, "", ""},
    {StatRow::dodgeChance, [](const CatalogItem& i) { return static_cast<float>(i.dodgeChance); }, 1.0f, "",
     "%"},
    {StatRow::tenacity, [](const CatalogItem& i) { return i.tenacity; }, 1.0f, "", "%"},
    {StatRow::armorPen, [](const CatalogItem& i) { return i.armorPenetration; }, 1.0f, "", "%"},
    {StatRow::magicPenetration, [](const CatalogItem& i) { return i.magicPenetration; }, 1.0f, "", "%"},
    {StatRow::critChance, [](const CatalogItem& i) { return static_cast<float>(i.criticalChance); }, 1.0f, "",
     "%"},
    {StatRow::critDamage, [](const CatalogItem& i) { return i.criticalMultiplier; }, 1.0f, "x", ""},
    {StatRow::energy, [](const CatalogItem& i) { return static_cast<float>(i.energy); }, 1.0f, "", ""},
    {StatRow::lifeSteal, [](const CatalogItem& i) { return i.lifesteal; }, 1.0f, "", "%"},
    {StatRow::moveSpeed, [](const CatalogItem& i) { return i.movementSpeed; }, 1.0f, "", ""},
};

// Below 1000 with at most two decimals in the player's culture; from 1000 on, the whole number
// in engineering notation.
std::string StatNumber(double value)
{
    const Culture& culture = ApplicationManager::currentCulture();
    if (value < kEngineeringFrom)
        return culture.FormatNumber(value, "0.##");
    // Cutting comes first, so 1000.7 is written from 1000. The cap of 9.2e18 keeps the conversion
    // to a 64-bit integer within range.
    const double whole = std::min(std::trunc(value), 9.2e18);
    return MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), 3, 2,
                                                    culture.decimalSeparator());
}

// This helper and the two after it skip an element that is not set, so a layout may leave parts
// out.
void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

void SetShown(const Ref<Object>& object, bool shown)
{
    if (Object* target = object.Get())
        target->SetActive(shown);
}

void SetInteractable(const Ref<PushButton>& button, bool interactable)
{
    if (PushButton* shown = button.Get())
        shown->SetInteractable(interactable);
}

// A missing profile or a missing "SC" entry counts as 0, which makes any positive cost
// unaffordable.
int SoftCurrency()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return 0;
    const auto found = profile->currencies.find("SC");
    return found == profile->currencies.end() ? 0 : found->second;
}

} // namespace

void ItemShowPopup::Init(const std::string& instanceId, ItemShowState state, const std::string& heroId)
{
    // Whoever showed the popup before and heard its close is done with it, even when that
    // showing ended without Close.
    onClosed.Clear();
    m_backendID = instanceId;
    m_characterID = heroId;
    if (ItemCard* card = m_itemCard.Get())
        card->InitItemGraphics(instanceId, false, false);
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // Only equipment has stats, a description and an upgrade here. Any other id, such as a key or
    // a pack, shows the card alone.
    m_isEquipment =
        profile && profile->equipmentInventory.find(instanceId) != profile->equipmentInventory.end();
    // This only hides the section; for equipment, InitStats decides whether it shows.
    if (!m_isEquipment)
        SetShown(m_statsContainer, false);
    if (LocalizedText* description = m_itemDescParams.Get())
        description->GetObject().SetActive(m_isEquipment);
    if (Text* description = m_itemDescText.Get())
        description->GetObject().SetActive(m_isEquipment);
    // Showing the same state again still draws its view: the item changed.
    m_itemShowState = ItemShowState::None;
    SetItemShowState(state);
}

// Entering Upgrading starts a fresh selection, and any other state redraws the stats without a
// preview. Going back to the options leaves the picks in m_selection until the next PrepareUpgrade
// resets them.
void ItemShowPopup::SetItemShowState(ItemShowState state)
{
    if (state == m_itemShowState)
        return;
    m_itemShowState = state;
    const bool options = state == ItemShowState::Options;
    const bool upgrading = state == ItemShowState::Upgrading;
    for (const Ref<Object>& object : m_optionsGameobjects)
        SetShown(object, options);
    for (const Ref<Object>& object : m_upgradeGameobjects)
        SetShown(object, upgrading);
    if (upgrading)
        PrepareUpgrade();
    else if (m_isEquipment)
        InitStats(-1);
}

// The pointer leads into the mirror's own map, so it is good only while that entry exists. Look
// the item up again after a server answer and do not keep the pointer.
const PlayerItem* ItemShowPopup::Item() const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return nullptr;
    const auto found = profile->equipmentInventory.find(m_backendID);
    return found == profile->equipmentInventory.end() ? nullptr : &found->second;
}

// Null when the item is no longer owned, when a manager is missing or when the catalog lacks the
// item's id, so callers have one check for all three.
const CatalogItem* ItemShowPopup::Record() const
{
    const PlayerItem* item = Item();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!item || !catalog)
        return nullptr;
    const auto found = catalog->itemCatalog.find(item->id);
    return found == catalog->itemCatalog.end() ? nullptr : &found->second;
}

// Rebuilds all stat rows. A previewLevel above the item's level adds the orange bonus figures; -1
// asks for none.
void ItemShowPopup::InitStats(int previewLevel)
{
    Engine& engine = GetEngine();
    for (const Ref<StatDisplayInfo>& row : m_itemAttributeList)
        if (StatDisplayInfo* shown = row.Get())
            engine.Destroy(&shown->GetObject());
    m_itemAttributeList.clear();
    const PlayerItem* item = Item();
    const CatalogItem* record = Record();
    if (!item || !record)
    {
        SetShown(m_statsContainer, false);
        return;
    }
    const Culture& culture = ApplicationManager::currentCulture();
    if (LocalizedText* description = m_itemDescParams.Get())
    {
        const float power = OstrelHelper::GetPlayerItemPower(record->rarity, item->level);
        description->SetParameter("POWER", HeroTabLook::Number(power));
        description->SetParameter(
            "TYPE", culture.ToUpper(LocalizedText::Translate(ItemSlotNames::Term(record->itemType))));
        // Stored levels start at 0 and shown levels at 1, so a new item reads 1.
        description->SetParameter("LEVEL", std::to_string(item->level + 1));
    }
    SetText(m_itemDescText, LocalizedText::Translate(record->description));
    // A stat the catalog leaves at 0 gets no row, and if no row results the whole section is
    // hidden. The distance from the start of the table gives AddStatRow its index.
    for (const StatLine& line : kStatLines)
        if (const float base = line.base(*record); base != 0.0f)
            AddStatRow(m_assets, static_cast<int>(&line - kStatLines), base, item->level, previewLevel);
    SetShown(m_statsContainer, !m_itemAttributeList.empty());
}

void ItemShowPopup::AddStatRow(const GameAssets* assets, int index, float base, int level, int previewLevel)
{
    Object* container = m_statsAttributeContainer.Get();
    if (!container || !m_statDisplayTemplate)
        return;
    const StatLine& line = kStatLines[index];
    StatDisplayInfo& row = m_statDisplayTemplate(*container);
    if (UiImage* background = row.background.Get())
        background->SetEnabled(false);
    if (assets)
    {
        const GameAssets::StatsInfo& stat = assets->GetStatsInfo(line.row);
        row.SetStatsInfo(stat);
        if (UiImage* icon = row.statIcon.Get())
            icon->sprite.texture = stat.icon;
        SetText(row.statName,
                ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate(stat.name)) +
                    LocalizedText::Translate("TWO_DOTS"));
    }
    // The level bonus is added before scaling: an armor of 2 with a bonus of 0.5 gives 2.5 times
    // 10, so 25.
    const double value =
        (static_cast<double>(base) + OstrelHelper::ComputeItemStatBonus(level, base)) * line.multiplier;
    SetText(row.baseStat, line.prefix + StatNumber(value) + line.suffix);
    const bool preview = previewLevel > level;
    // The bonus covers just the levels gained, 3 of them when going from 2 to 5. It is written
    // beside the current value and not added to it.
    const double bonus =
        preview ? static_cast<double>(OstrelHelper::ComputeItemStatBonus(previewLevel - level, base)) *
                      line.multiplier
                : 0.0;
    if (Text* plus = row.plus.Get())
    {
        plus->SetText("+");
        plus->color = ExtendedColor::Orange;
        plus->GetObject().SetActive(preview);
    }
    SetText(row.bonusStat, preview ? line.prefix + StatNumber(bonus) + line.suffix : "");
    if (Text* bonusText = row.bonusStat.Get())
        bonusText->color = ExtendedColor::Orange;
    // Remembered so that the next InitStats can destroy the row.
    m_itemAttributeList.emplace_back(&row);
}

// Starts the upgrade view over: the old cards go, an empty selection is made for the item's rarity
// and experience, and the scrap list is built again. It also runs after an upgrade, when the
// picked items may be gone from the inventory.
void ItemShowPopup::PrepareUpgrade()
{
    ClearScrapCards();
    const PlayerItem* item = Item();
    const CatalogItem* record = Record();
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // Without an item and its record the selection stays empty, and picking, auto-select and the
    // preview then do nothing.
    m_selection.reset();
    if (item && record)
        m_selection.emplace(record->rarity, item->xp);
    Object* container = m_scrapItemContainer.Get();
    if (m_selection && catalog && profile && container && m_itemCardTemplate)
    {
        // Keeps the sort keys next to the candidate, so that sorting needs no further catalog
        // lookups.
        struct Listed
        {
            ScrapSelection::Candidate candidate;
            RarityType rarity;
            int level;
            CatalogItem::Type slot;
        };
        std::vector<Listed> listed;
        for (const auto& [instanceId, candidate] : profile->equipmentInventory)
        {
            // An item cannot be scrapped for itself, and one a hero wears is not offered.
            if (instanceId == m_backendID || !candidate.equipedCharacterID.empty())
                continue;
            const auto found = catalog->itemCatalog.find(candidate.id);
            if (found == catalog->itemCatalog.end())
                continue;
            ScrapSelection::Candidate scrap =
                ScrapSelection::MakeCandidate(instanceId, found->second.rarity, candidate.xp);
            // The candidate is moved only after CanList has looked at it.
            if (m_selection->CanList(scrap))
                listed.push_back(
                    {std::move(scrap), found->second.rarity, candidate.level, found->second.itemType});
        }
        // The cheapest first: auto-select picks them in this order.
        std::stable_sort(listed.begin(), listed.end(),
                         [](const Listed& left, const Listed& right)
                         {
                             // Rarity outweighs level: a level 5 item of a lower rarity comes
                             // before a level 0 item of a higher one. Slot settles what is left,
                             // and full ties keep the inventory's order.
                             if (left.rarity != right.rarity)
                                 return left.rarity < right.rarity;
                             if (left.level != right.level)
                                 return left.level < right.level;
                             return left.slot < right.slot;
                         });
        for (Listed& entry : listed)
        {
            ItemCard& card = m_itemCardTemplate(*container);
            card.InitItemGraphics(entry.candidate.instanceId, true, false);
            // The tap handler keeps this index, which must mean the same entry in m_scrapItemList
            // and m_candidates. The two lists therefore grow together and must not be reordered or
            // trimmed on their own.
            const std::size_t index = m_scrapItemList.size();
            if (PushButton* button = card.pushButton.Get())
                button->onClick.Add(*this, [this, index] { SelectScrap(index); });
            m_scrapItemList.emplace_back(&card);
            m_candidates.push_back(std::move(entry.candidate));
        }
    }
    ShowPreview();
    ShowCost();
}

void ItemShowPopup::ClearScrapCards()
{
    // The template may wrap each card in a cell: the container's children go, whatever they are.
    Engine& engine = GetEngine();
    // The loop walks a copy of the child list, so it does not depend on what Destroy does to the
    // container's own list.
    if (Object* container = m_scrapItemContainer.Get())
        for (Object* child : std::vector<Object*>(container->children()))
            engine.Destroy(child);
    m_scrapItemList.clear();
    m_candidates.clear();
}

// Toggles one candidate, so a second call with the same index releases it, which AutoSelect uses
// to undo a pick. Returns false and redraws nothing when there is no selection, the index is out
// of range or the selection refuses.
bool ItemShowPopup::SelectScrap(std::size_t index)
{
    if (!m_selection || index >= m_candidates.size() || !m_selection->Toggle(m_candidates[index]))
        return false;
    // A pick may have released earlier ones: every card shows what the selection holds.
    for (std::size_t i = 0; i < m_scrapItemList.size(); ++i)
        if (ItemCard* card = m_scrapItemList[i].Get())
            card->SetScrapPreviewed(m_selection->IsPicked(m_candidates[i].instanceId));
    ShowPreview();
    ShowCost();
    return true;
}

// Adds candidates in list order until a pick raises the level, the top level is reached, the money
// runs out or the selection refuses one. Picks made by hand are kept and count towards the
// starting level.
void ItemShowPopup::AutoSelect()
{
    if (!m_selection)
        return;
    const int levelBefore = m_selection->LevelWith(m_selection->upgradeExperience());
    for (std::size_t i = 0; i < m_candidates.size(); ++i)
    {
        // Toggling a picked candidate would release it.
        if (m_selection->IsPicked(m_candidates[i].instanceId))
            continue;
        if (!SelectScrap(i))
            break;
        // The cost is known only after the pick, so the item is picked first and released again if
        // the balance falls short.
        if (SoftCurrency() < m_selection->upgradeCost())
        {
            SelectScrap(i);
            // Must follow the release above: that call ends in ShowCost, which sets this button
            // from the balance and would switch it back on.
            SetInteractable(m_autoSelectBtn, false);
            break;
        }
        const int level = m_selection->LevelWith(m_selection->upgradeExperience());
        if (level >= OstrelHelper::kMaxItemLevel || level > levelBefore)
            break;
    }
}

std::vector<std::string> ItemShowPopup::itemsToDestroy() const
{
    return m_selection ? m_selection->PickedIds() : std::vector<std::string>{};
}

// Compares the item as it is with the item after the current picks, then redraws the stats, level
// labels, bars and experience figures.
void ItemShowPopup::ShowPreview()
{
    const PlayerItem* item = Item();
    const CatalogItem* record = Record();
    if (!item || !record || !m_selection)
        return;
    // The preview stops at the top level, as the server's upgrade does.
    const int top = OstrelHelper::GetItemXpForLevel(OstrelHelper::kMaxItemLevel,
                                                    OstrelHelper::GetItemXpBase(record->rarity));
    // With the top at 1000 and the item at 900, picks worth 250 count as 100. The inner max keeps
    // the upper bound from going negative for an item already past the top, since clamp needs its
    // bounds in order.
    const int bonus = std::clamp(m_selection->upgradeExperience(), 0, std::max(top - item->xp, 0));
    const OstrelHelper::ItemProgression now = OstrelHelper::GetItemProgression(record->rarity, item->xp, 0);
    const OstrelHelper::ItemProgression next =
        OstrelHelper::GetItemProgression(record->rarity, item->xp, bonus);
    const int nextLevel = std::min(next.level, OstrelHelper::kMaxItemLevel);
    const bool gained = nextLevel > now.level;
    InitStats(gained ? nextLevel : -1);
    int first = now.level + 1;
    // Reaching level 5 with a part-filled bar starts the labels at LV 6; with a full bar they
    // start at LV 5. Without a gain, an item at level 3 starts at LV 4. Later labels count on from
    // there.
    if (gained)
        first = next.progressionRatio >= 1.0f ? nextLevel : nextLevel + 1;
    const Color color = gained ? ExtendedColor::Orange : Color::White();
    for (std::size_t i = 0; i < m_levelTextList.size(); ++i)
        if (Text* text = m_levelTextList[i].Get())
        {
            text->SetText("LV " + std::to_string(first + static_cast<int>(i)));
            text->color = color;
        }
    // The first fill shows the current progress and empties once a level is gained, because that
    // progress belongs to the level left behind. The second shows the progress after the upgrade.
    // Both are reached by index, so the list must hold at least two entries.
    if (UiImage* fill = m_progressionFillImgList[0].Get())
        fill->SetFillAmount(gained ? 0.0f : now.progressionRatio);
    if (UiImage* fill = m_progressionFillImgList[1].Get())
        fill->SetFillAmount(next.progressionRatio);
    SetText(m_levelProgressionText, std::to_string(next.xp) + "/" + std::to_string(next.xpToNextLevel));
}

void ItemShowPopup::ShowCost()
{
    const int balance = SoftCurrency();
    const int cost = UpgradeCost();
    SetText(m_upgradeCostText, HeroTabLook::BalanceAgainstCost(balance, cost));
    // A balance equal to the cost is enough. A cost of 0 keeps Confirm off but leaves auto-select
    // available.
    SetInteractable(m_confirmBtn, balance >= cost && cost > 0);
    SetInteractable(m_autoSelectBtn, balance >= cost);
}

void ItemShowPopup::ConfirmUpgrade()
{
    const std::vector<std::string> picked = itemsToDestroy();
    // Leaves before the processing popup opens, since no request would follow to close it.
    if (picked.empty())
        return;
    if (AUIManager* manager = UIManager.Get())
        manager->OpenProcessingPopup(kConnectingMessage);
    // The answer can arrive after the popup is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<ItemShowPopup> self(this);
    BackendManager::UpgradeItem(m_backendID, picked,
                                [self](bool)
                                {
                                    if (ItemShowPopup* popup = self.Get())
                                        popup->OnUpgradeAnswered();
                                });
}

// Runs for success and refusal alike and redraws from the mirror in both cases.
void ItemShowPopup::OnUpgradeAnswered()
{
    if (AUIManager* manager = UIManager.Get())
        manager->CloseProcessingPopup();
    if (ItemCard* card = m_itemCard.Get())
        card->InitItemGraphics(m_backendID, false, false);
    // Called directly because SetItemShowState returns at once when the popup is already in the
    // Upgrading state.
    PrepareUpgrade();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->UpdateItemList();
}

void ItemShowPopup::Replace()
{
    // The record and both ids are taken before Close, so the chooser's input does not depend on
    // what closing does to this popup.
    const CatalogItem* record = Record();
    const std::string heroId = m_characterID;
    const std::string baseItem = m_backendID;
    Close();
    ItemSelectPopup* chooser = m_itemSelectPopup.Get();
    AUIManager* manager = UIManager.Get();
    if (!chooser || !manager || !record)
        return;
    // The chooser is opened before its Init, the order ItemSelectPopup::Init expects.
    manager->OpenPopup(*chooser);
    chooser->Init(heroId, baseItem, record->itemType);
}

void ItemShowPopup::Remove()
{
    const CatalogItem* record = Record();
    if (!record)
        return;
    // The wearer stays in the mirror until the server took the change: a refused write must
    // not leave the item free here while the hero still wears it there.
    if (AUIManager* manager = UIManager.Get())
        manager->OpenProcessingPopup(kConnectingMessage);
    Ref<ItemShowPopup> self(this);
    // Names just the slot of this item and gives it an empty instance id.
    PlayerProfileBackend::UpdateEquipment(m_characterID, {{record->itemType, std::string()}},
                                          [self](bool success)
                                          {
                                              if (ItemShowPopup* popup = self.Get())
                                                  popup->OnRemoveAnswered(success);
                                          });
}

// The processing popup closes whatever the answer. After a refusal this popup stays open with the
// item still worn; after success it closes and the item lists are refreshed.
void ItemShowPopup::OnRemoveAnswered(bool success)
{
    if (AUIManager* manager = UIManager.Get())
        manager->CloseProcessingPopup();
    if (!success)
    {
        Log::Error(kRemoveFailed);
        return;
    }
    Close();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->UpdateItemList();
}

void ItemShowPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    // A button that is not set is skipped, so the references must be in place before the popup is
    // created.
    const auto onClick = [this](const Ref<PushButton>& button, auto handler)
    {
        if (PushButton* shown = button.Get())
            shown->onClick.Add(*this, handler);
    };
    onClick(m_upgradeBtn, [this] { SetItemShowState(ItemShowState::Upgrading); });
    onClick(m_cancelBtn, [this] { SetItemShowState(ItemShowState::Options); });
    onClick(m_autoSelectBtn, [this] { AutoSelect(); });
    onClick(m_confirmBtn, [this] { ConfirmUpgrade(); });
    onClick(m_replaceBtn, [this] { Replace(); });
    onClick(m_removeBtn, [this] { Remove(); });
}

} // namespace ostrel
