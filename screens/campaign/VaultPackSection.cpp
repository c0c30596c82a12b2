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
    m_container.reset();
    m_selectedPack = 0;
    const bool several = m_availablePackList.size() > 1;
    const bool any = !m_availablePackList.empty();
    Show(m_pointParent, several);
    ShowButton(m_nextPackButton, several);
    ShowButton(m_previousPackButton, several);
    ShowButton(m_openOddsTooltipButton, any);
    if (LocalizedText* rarity = m_rarityText.Get())
        rarity->GetObject().SetActive(any);
    DestroyPoints();
    if (!any)
    {
        SetText(m_countText, "x0");
        Show(m_lockedSection, false);
        Show(m_unlockedSection, false);
        return;
    }
    if (several && m_pointTemplate)
        if (Object* parent = m_pointParent.Get())
            for (std::size_t i = 0; i < m_availablePackList.size(); ++i)
                m_points.emplace_back(&m_pointTemplate(*parent));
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
    m_container = *owned;
    SetText(m_countText, "x" + std::to_string(owned->uses));
    if (Object* point = m_selectedPack < static_cast<int>(m_points.size())
                            ? m_points[static_cast<std::size_t>(m_selectedPack)].Get()
                            : nullptr)
        point->transform().localScale = {kSelectedPointScale, kSelectedPointScale, 1.0f};

    const CatalogManager* catalog = CatalogManager::Instance();
    const auto entry = catalog ? catalog->itemCatalog.find(id) : decltype(catalog->itemCatalog.end()){};
    if (catalog == nullptr || entry == catalog->itemCatalog.end())
        return;
    if (LocalizedText* rarity = m_rarityText.Get())
    {
        rarity->SetTerm(
            ApplicationManager::currentCulture().ToUpper(CatalogNames::kRarities.Name(entry->second.rarity)));
        if (Text* text = rarity->GetObject().GetComponent<Text>(); text != nullptr && m_assets != nullptr)
            text->color = m_assets->GetRarity(entry->second.rarity).rarityColor;
    }
    if (OddsTooltip* tooltip = m_oddsToolTip.Get())
        tooltip->Init(entry->second.description, entry->second.odds);
}

void VaultPackSection::NextPack()
{
    if (m_availablePackList.empty())
        return;
    if (Object* point = m_selectedPack < static_cast<int>(m_points.size())
                            ? m_points[static_cast<std::size_t>(m_selectedPack)].Get()
                            : nullptr)
        point->transform().localScale = Vec3::One();
    m_selectedPack = (m_selectedPack + 1) % static_cast<int>(m_availablePackList.size());
    SelectContainer();
}

void VaultPackSection::PreviousPack()
{
    if (m_availablePackList.empty())
        return;
    if (Object* point = m_selectedPack < static_cast<int>(m_points.size())
                            ? m_points[static_cast<std::size_t>(m_selectedPack)].Get()
                            : nullptr)
        point->transform().localScale = Vec3::One();
    const int count = static_cast<int>(m_availablePackList.size());
    m_selectedPack = (m_selectedPack - 1 + count) % count;
    SelectContainer();
}

std::int64_t VaultPackSection::GetRemainingTime() const
{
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
    return m_container && m_container->id.find(kTimedPackMark) != std::string::npos && GetRemainingTime() > 0;
}

int VaultPackSection::OpenNowPrice() const
{
    return ServerAmounts::GetOpenNowPrice(GetRemainingTime(), m_openNowPrice, m_unlockTime);
}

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
    const bool room = RoomForPack();
    SetInteractable(m_openButton, room && !m_lockButtons);
    SetInteractable(m_openNowButtonCurrency, room && !m_lockButtons);
    SetInteractable(m_reduceTimeButtonRV, !m_lockButtons);
    if (!m_container)
        return;
    const bool locked = IsLocked();
    Show(m_lockedSection, locked);
    Show(m_unlockedSection, !locked);
    if (!locked)
        return;
    SetText(m_timeText,
            ApplicationManager::currentCulture().FormatTimeSpan(GetRemainingTime(), "hh\\:mm\\:ss"));
    const int price = OpenNowPrice();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const auto balance =
        profile ? profile->currencies.find(m_openNowCurrency) : decltype(profile->currencies.end()){};
    const bool affordable =
        profile != nullptr && balance != profile->currencies.end() && balance->second >= price;
    if (PushButton* openNow = m_openNowButtonCurrency.Get())
    {
        openNow->SetText(std::to_string(price));
        // Paying does not lift the item limit: the backend refuses a full inventory either way.
        openNow->SetInteractable(affordable && room && !m_lockButtons);
    }
}

void VaultPackSection::RequestOpen(bool paying)
{
    if (!m_container || m_lockButtons)
        return;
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
    return m_packType == PackType::Characters ? "Heroes" : "Item";
}

void VaultPackSection::ReduceTime()
{
    m_lockButtons = true;
    MainSceneManager* scene = FightExit::Scene(m_UIManager.Get());
    Ref<VaultPackSection> self(this);
    const bool shown = scene != nullptr && scene->ShowRewardedVideo(
                                               [self](MainSceneManager::AdEvent event)
                                               {
                                                   VaultPackSection* section = self.Get();
                                                   if (section == nullptr)
                                                       return;
                                                   if (event != MainSceneManager::AdEvent::Rewarded)
                                                   {
                                                       // The close that follows a granted video leaves the
                                                       // pending call alone.
                                                       if (!section->m_reduceTimePending)
                                                           section->m_lockButtons = false;
                                                       return;
                                                   }
                                                   section->m_reduceTimePending = true;
                                                   if (AUIManager* ui = section->m_UIManager.Get())
                                                       ui->OpenProcessingPopup("Connecting");
                                                   BackendManager::ReducePackOpeningTime(
                                                       section->ReduceTimeWord(),
                                                       [self](bool)
                                                       {
                                                           if (VaultPackSection* answered = self.Get())
                                                               answered->OnReduceTimeAnswered();
                                                       });
                                               },
                                               kReduceTimePlacement);
    if (!shown)
        m_lockButtons = false;
}

void VaultPackSection::OnReduceTimeAnswered()
{
    if (AUIManager* ui = m_UIManager.Get())
        ui->CloseProcessingPopup();
    m_reduceTimePending = false;
    m_lockButtons = false;
}

void VaultPackSection::DestroyPoints()
{
    Engine& engine = GetEngine();
    for (const Ref<Object>& point : m_points)
        if (Object* found = point.Get())
            engine.Destroy(found);
    m_points.clear();
}

} // namespace ostrel
