/*
 * Runs one pack section from the player's profile, the catalog and the clock. CheckAvailablePacks
 * rebuilds the list of owned packs and SelectContainer copies the chosen one into m_container,
 * which the lock test and open requests read. UpdateVisuals runs every frame and derives button
 * states, countdown and price afresh, so account changes need no extra notice. Opening is only
 * requested through an event, while shortening the wait goes through a video and a backend call.
 * m_lockButtons holds the open and video buttons back until that exchange ends.
 */
#include "screens/campaign/VaultPackSection.h"

#include "engine/core/Engine.h"
#include "engine/locale/Culture.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/ItemCap.h"
#include "progression/rules/ServerAmounts.h"
#include "screens/campaign/FightExit.h"

#include <algorithm>

namespace ostrel
{

namespace
{

const char* CatalogOf(AVaultPanel::PackType type)
{
    return type == AVaultPanel::PackType::Characters ? "Characters" : "Items";
}

void SetInteractable(const Ref<PushButton>& button, bool interactable)
{
    if (PushButton* found = button.Get())
        found->SetInteractable(interactable);
}

void Show(const Ref<Object>& object, bool shown)
{
    // Compares first, because UpdateVisuals calls this every frame and an unchanged state should
    // not be set again. ShowButton and SetText do the same.
    if (Object* found = object.Get(); found != nullptr && found->activeSelf() != shown)
        found->SetActive(shown);
}

void ShowButton(const Ref<PushButton>& button, bool shown)
{
    if (PushButton* found = button.Get(); found != nullptr && found->GetObject().activeSelf() != shown)
        found->GetObject().SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* found = text.Get(); found != nullptr && found->text() != value)
        found->SetText(value);
}

// The catalog record of a pack, or null.
const CatalogItem* PackEntry(const std::string& id)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return nullptr;
    const auto entry = catalog->itemCatalog.find(id);
    return entry == catalog->itemCatalog.end() ? nullptr : &entry->second;
}

// A missing profile or an unknown currency code counts as 0, so a positive price then reads as not
// affordable.
int Balance(const std::string& code)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return 0;
    const auto balance = profile->currencies.find(code);
    return balance == profile->currencies.end() ? 0 : balance->second;
}

} // namespace

void VaultPackSection::OnCreated()
{
    const std::pair<Ref<PushButton>, std::function<void()>> actions[] = {
        {m_openButton, [this] { RequestOpen(false); }},
        {m_openNowButtonCurrency, [this] { RequestOpen(true); }},
        {m_nextPackButton, [this] { NextPack(); }},
        {m_previousPackButton, [this] { PreviousPack(); }},
        {m_openOddsTooltipButton, [this] { ShowOdds(); }},
        {m_reduceTimeButtonRV, [this] { ReduceTime(); }},
    };
    // Buttons that are not set are skipped. Each token is stored beside its button, so OnDestroyed
    // can remove exactly these handlers and leave others alone.
    for (const auto& [button, action] : actions)
        if (PushButton* found = button.Get())
            m_buttonTokens.emplace_back(button, found->onClick.Add(*this, action));
}

void VaultPackSection::OnDestroyed()
{
    for (const auto& [button, token] : m_buttonTokens)
        if (PushButton* found = button.Get())
            found->onClick.Remove(token);
    m_buttonTokens.clear();
}

void VaultPackSection::OnDeactivated()
{
    if (OddsTooltip* tooltip = m_oddsToolTip.Get())
        tooltip->Hide();
}

// Reads m_packType, so the kind must be set before this call. Without a catalog the price base
// keeps its earlier value, which starts at 100.
void VaultPackSection::Init(AUIManager& uiManager)
{
    m_UIManager = Ref<AUIManager>(&uiManager);
    if (const CatalogManager* catalog = CatalogManager::Instance())
        m_openNowPrice = m_packType == PackType::Characters ? catalog->characterPackUnlockPrice
                                                            : catalog->itemPackUnlockPrice;
}

void VaultPackSection::CheckAvailablePacks()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    m_availablePackList = profile ? profile->FindItemContaining(CatalogOf(m_packType), "Container", m_packID)
                                  : std::vector<std::string>();
    // Cleared before anything is selected, so if SelectContainer returns early no pack from the
    // old list can be opened.
    m_container.reset();
    m_selectedPack = 0;
    // Paging controls and dots need at least two packs, while the odds button and rarity need just
    // one.
    const bool several = m_availablePackList.size() > 1;
    const bool any = !m_availablePackList.empty();
    Show(m_pointParent, several);
    ShowButton(m_nextPackButton, several);
    ShowButton(m_previousPackButton, several);
    ShowButton(m_openOddsTooltipButton, any);
    if (LocalizedText* rarity = m_rarityText.Get())
        rarity->GetObject().SetActive(any);
    // Old dots go before the early return below, so an emptied list leaves none behind.
    DestroyPoints();
    if (!any)
    {
        // UpdateVisuals leaves both sections alone while there is no container, so they have to be
        // hidden here.
        SetText(m_countText, "x0");
        Show(m_lockedSection, false);
        Show(m_unlockedSection, false);
        return;
    }
    if (several && m_pointTemplate)
        if (Object* parent = m_pointParent.Get())
            for (std::size_t i = 0; i < m_availablePackList.size(); ++i)
                m_points.emplace_back(&m_pointTemplate(*parent));
    // Comes after the dots are made, because selecting enlarges the dot of the chosen pack.
    SelectContainer();
}

void VaultPackSection::SelectContainer()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr || m_selectedPack < 0 ||
        m_selectedPack >= static_cast<int>(m_availablePackList.size()))
        return;
    const std::string& id = m_availablePackList[static_cast<std::size_t>(m_selectedPack)];
    const PlayerItem* owned = profile->GetItemByName(CatalogOf(m_packType), "Container", id);
    if (owned == nullptr)
        return;
    // A copy, so the section does not depend on the profile keeping its record in place.
    m_container = *owned;
    SetText(m_countText, "x" + std::to_string(owned->uses));
    ScaleSelectedPoint(kSelectedPointScale);

    const CatalogItem* entry = PackEntry(id);
    if (entry == nullptr)
        return;
    if (LocalizedText* rarity = m_rarityText.Get())
    {
        // The rarity's name in upper case serves as the localization term.
        rarity->SetTerm(
            ApplicationManager::currentCulture().ToUpper(CatalogNames::kRarities.Name(entry->rarity)));
        if (Text* text = rarity->GetObject().GetComponent<Text>(); text != nullptr && m_assets != nullptr)
            text->color = m_assets->GetRarity(entry->rarity).rarityColor;
    }
    if (OddsTooltip* tooltip = m_oddsToolTip.Get())
        tooltip->Init(entry->description, entry->odds);
}

void VaultPackSection::NextPack()
{
    if (m_availablePackList.empty())
        return;
    // Shrinks the old dot while m_selectedPack still points at it; SelectContainer enlarges the
    // new one.
    ScaleSelectedPoint(1.0f);
    m_selectedPack = (m_selectedPack + 1) % static_cast<int>(m_availablePackList.size());
    SelectContainer();
}

void VaultPackSection::PreviousPack()
{
    if (m_availablePackList.empty())
        return;
    ScaleSelectedPoint(1.0f);
    const int count = static_cast<int>(m_availablePackList.size());
    // Adding count keeps the value from going negative, as -1 % 3 is -1 in C++. With 3 packs,
    // index 0 gives (0 - 1 + 3) % 3 = 2, the last pack.
    m_selectedPack = (m_selectedPack - 1 + count) % count;
    SelectContainer();
}

std::int64_t VaultPackSection::GetRemainingTime() const
{
    // The profile keeps milliseconds while the rest is in seconds. With an unlock time of 14400, a
    // last opening at 1000000000 ms and a clock at 1010000 s, the result is 14400 + 1000000 -
    // 1010000 = 4400 seconds. Without a profile the last opening is 0.
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const std::uint64_t lastOpenMs = profile == nullptr                   ? 0
                                     : m_packType == PackType::Characters ? profile->lastHeroesPackOpenTime
                                                                          : profile->lastItemPackOpenTime;
    // Signed: a last opening older than the unlock time gives a negative span, a due pack.
    return static_cast<std::int64_t>(m_unlockTime) + static_cast<std::int64_t>(lastOpenMs / 1000) -
           static_cast<std::int64_t>(ApplicationManager::utcTime());
}

bool VaultPackSection::IsLocked() const
{
    // Packs without the mark in their id are not locked, however recent the last opening. The wait
    // belongs to the section's kind, not to a single pack.
    return m_container && m_container->id.find(kTimedPackMark) != std::string::npos && GetRemainingTime() > 0;
}

int VaultPackSection::OpenNowPrice() const
{
    return ServerAmounts::GetOpenNowPrice(GetRemainingTime(), m_openNowPrice, m_unlockTime);
}

// Adds all equipment to the inventory entries that count. With 40 pieces of equipment and 12
// entries, 5 of them of a kind that does not count, the result is 47. Entries the catalog does not
// know are counted, and without a catalog all are.
std::int64_t VaultPackSection::HeldItemCount()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return 0;
    const CatalogManager* catalog = CatalogManager::Instance();
    // The general inventory also holds the hero packs, which only the catalog tells apart.
    const auto counted = std::count_if(profile->inventory.begin(), profile->inventory.end(),
                                       [catalog](const auto& entry)
                                       {
                                           if (catalog == nullptr)
                                               return true;
                                           const auto item = catalog->itemCatalog.find(entry.second.id);
                                           return item == catalog->itemCatalog.end() ||
                                                  ItemCap::CountsTowardsCap(item->second.catalogVersion);
                                       });
    return static_cast<std::int64_t>(profile->equipmentInventory.size()) + counted;
}

bool VaultPackSection::RoomForPack() const
{
    return m_packType != PackType::Items || ItemCap::MayOpenItemPack(HeldItemCount());
}

void VaultPackSection::OnFrame()
{
    UpdateVisuals();
}

void VaultPackSection::UpdateVisuals()
{
    const bool open = RoomForPack() && !m_lockButtons;
    SetInteractable(m_openButton, open);
    // Shortening the wait adds no item, so this button ignores the item limit.
    SetInteractable(m_reduceTimeButtonRV, !m_lockButtons);
    const bool locked = m_container && IsLocked();
    if (m_container)
    {
        Show(m_lockedSection, locked);
        Show(m_unlockedSection, !locked);
    }
    if (!locked)
    {
        // With no wait there is no price to meet, so the balance is not checked and the button's
        // text is left as it was.
        SetInteractable(m_openNowButtonCurrency, open);
        return;
    }
    SetText(m_timeText,
            ApplicationManager::currentCulture().FormatTimeSpan(GetRemainingTime(), "hh\\:mm\\:ss"));
    // Worked out anew each frame, so the price shown and the balance test below use the same
    // figure as the time runs down.
    const int price = OpenNowPrice();
    if (PushButton* openNow = m_openNowButtonCurrency.Get())
        openNow->SetText(std::to_string(price));
    // Paying does not lift the item limit: the backend refuses a full inventory either way.
    SetInteractable(m_openNowButtonCurrency, open && Balance(m_openNowCurrency) >= price);
}

void VaultPackSection::RequestOpen(bool paying)
{
    if (!m_container || m_lockButtons)
        return;
    // Copied because the event passes its strings by reference, and a listener that calls
    // CheckAvailablePacks would clear m_container while they are in use.
    const PlayerItem container = *m_container;
    OnOpenPackRequest.Invoke(container.id, container.backendID, paying);
}

void VaultPackSection::ShowOdds()
{
    if (OddsTooltip* tooltip = m_oddsToolTip.Get())
        tooltip->Show();
}

std::string VaultPackSection::ReduceTimeWord() const
{
    // These words differ from the catalog names in CatalogOf, so the two are not interchangeable.
    return m_packType == PackType::Characters ? "Heroes" : "Item";
}

void VaultPackSection::ReduceTime()
{
    // Locked before the video is asked for, so an event that arrives during the call finds the
    // lock already up. It is taken back below if no video was shown.
    m_lockButtons = true;
    MainSceneManager* scene = FightExit::Scene(m_UIManager.Get());
    // The video and the backend may answer after the section is gone, so the callbacks hold a Ref
    // and check it instead of capturing this.
    Ref<VaultPackSection> self(this);
    const bool shown = scene != nullptr && scene->ShowRewardedVideo(
                                               [self](MainSceneManager::AdEvent event)
                                               {
                                                   if (VaultPackSection* section = self.Get())
                                                       section->OnReduceTimeVideo(event);
                                               },
                                               kReduceTimePlacement);
    if (!shown)
        m_lockButtons = false;
}

// Two paths end here. A video that ends without a reward frees the buttons at once. A rewarded one
// sets m_reduceTimePending, so its later close event changes nothing and the lock stays until
// OnReduceTimeAnswered.
void VaultPackSection::OnReduceTimeVideo(MainSceneManager::AdEvent event)
{
    if (event != MainSceneManager::AdEvent::Rewarded)
    {
        // The close that follows a granted video leaves the pending call alone.
        if (!m_reduceTimePending)
            m_lockButtons = false;
        return;
    }
    m_reduceTimePending = true;
    // Held: the video's own ends close the indicator, the answer alone may.
    if (AUIManager* ui = m_UIManager.Get())
        ui->HoldProcessingPopup("Connecting");
    Ref<VaultPackSection> self(this);
    // The answer's success flag is ignored: either way the popup and the lock must be released, or
    // the buttons would stay disabled.
    BackendManager::ReducePackOpeningTime(ReduceTimeWord(),
                                          [self](bool)
                                          {
                                              if (VaultPackSection* answered = self.Get())
                                                  answered->OnReduceTimeAnswered();
                                          });
}

void VaultPackSection::OnReduceTimeAnswered()
{
    if (AUIManager* ui = m_UIManager.Get())
        ui->ReleaseProcessingPopup();
    m_reduceTimePending = false;
    m_lockButtons = false;
}

void VaultPackSection::ScaleSelectedPoint(float scale)
{
    // There are no dots when fewer than two packs are owned, so the call then does nothing.
    if (m_selectedPack < 0 || m_selectedPack >= static_cast<int>(m_points.size()))
        return;
    if (Object* point = m_points[static_cast<std::size_t>(m_selectedPack)].Get())
        point->transform().localScale = {scale, scale, 1.0f};
}

void VaultPackSection::DestroyPoints()
{
    Engine& engine = GetEngine();
    // A dot that is already gone is skipped, and clearing the list afterwards keeps later scaling
    // from reaching destroyed dots.
    for (const Ref<Object>& point : m_points)
        if (Object* found = point.Get())
            engine.Destroy(found);
    m_points.clear();
}

} // namespace ostrel
