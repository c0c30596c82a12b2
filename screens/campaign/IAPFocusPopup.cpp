#include "screens/campaign/IAPFocusPopup.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/RewardRules.h"
#include "screens/heroes/RewardCard.h"
#include "screens/heroes/RewardCardBuilder.h"

#include <algorithm>
#include <cstddef>

namespace ostrel
{

namespace
{

constexpr std::size_t kCardsPerRow = 3;
constexpr float kCardStepX = 130.0f;
constexpr float kCardStepY = 140.0f;

// Where reward card `index` of `count` sits inside the items node: rows of three, centred.
Vec2 CardPosition(std::size_t index, std::size_t count)
{
    const std::size_t row = index / kCardsPerRow;
    const std::size_t inRow = std::min(kCardsPerRow, count - row * kCardsPerRow);
    const float column = static_cast<float>(index % kCardsPerRow) - static_cast<float>(inRow - 1) / 2.0f;
    return {column * kCardStepX, -static_cast<float>(row) * kCardStepY};
}

int CurrentGlobalLevelIndex()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? RewardRules::GlobalLevelIndex(profile->currentWorld, profile->currentLevel) : 0;
}

} // namespace

IAPFocusPopup::Title IAPFocusPopup::SplitLocName(std::string_view locName)
{
    const std::size_t colon = locName.find(':');
    if (colon == std::string_view::npos)
        return {std::string(locName), std::nullopt};
    const std::string_view rest = locName.substr(colon + 1);
    return {std::string(locName.substr(0, colon)), std::string(rest.substr(0, rest.find(':')))};
}

void IAPFocusPopup::ShowLocName(LocalizedText& text, std::string_view locName)
{
    const Title parts = SplitLocName(locName);
    if (parts.number)
        text.SetParameter(kNumberParameter, *parts.number);
    text.SetTerm(parts.term);
}

std::vector<RewardInfo> IAPFocusPopup::RewardsOf(const InAppDefinition& offer, int globalLevelIndex)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const RewardRules::IdLookup isHero = [catalog](std::string_view id)
    { return catalog != nullptr && catalog->characterCatalog.contains(id); };
    const std::string_view rarityWord = RewardRules::GetRewardRarityWord(globalLevelIndex);
    std::vector<RewardInfo> rewards;
    for (const std::string& line : offer.items)
    {
        if (std::optional<RewardInfo> reward = RewardRules::ParseOfferString(line, isHero, rarityWord))
            rewards.push_back(std::move(*reward));
        else
            Log::Warning("IAPFocusPopup - Unreadable offer line [" + line + "] in [" + offer.name + "].");
    }
    return rewards;
}

void IAPFocusPopup::OnStarted()
{
    AUIPopup::OnStarted();
    for (PushButton* button : {m_closeModalButton.Get(), m_closeButton.Get()})
        if (button)
            button->onClick.Add([this] { Close(); });
    if (PushButton* shop = m_shopButton.Get())
        shop->onClick.Add([this] { OnShopButtonClick(); });
}

bool IAPFocusPopup::Init(const std::string& iapID)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const InAppDefinition* offer = nullptr;
    if (catalog)
    {
        const auto found =
            std::find_if(catalog->inAppsDefinition.begin(), catalog->inAppsDefinition.end(),
                         [&iapID](const InAppDefinition& entry) { return entry.name == iapID; });
        if (found != catalog->inAppsDefinition.end())
            offer = &*found;
    }
    // The popup is open already: an offer the title data lacks closes it rather than show an
    // empty frame.
    if (offer == nullptr)
    {
        Log::Warning("IAPFocusPopup - No store offer [" + iapID + "] in the catalog: the popup closes.");
        m_shownOffer.clear();
        Close();
        return false;
    }
    m_shownOffer = iapID;
    if (LocalizedText* title = m_titleLoc.Get())
        ShowLocName(*title, offer->locName);
    ShowRewards(RewardsOf(*offer, CurrentGlobalLevelIndex()));
    return true;
}

void IAPFocusPopup::ShowRewards(const std::vector<RewardInfo>& rewards)
{
    Object* parent = m_itemsParent.Get();
    if (parent == nullptr)
        return;
    Engine& engine = GetEngine();
    for (Object* child : std::vector<Object*>(parent->children()))
        engine.Destroy(child);
    if (m_assets == nullptr)
        return;
    for (std::size_t i = 0; i < rewards.size(); ++i)
        RewardCardBuilder::Build(*parent, "Reward" + std::to_string(i), *m_assets,
                                 CardPosition(i, rewards.size()))
            .Init(rewards[i]);
}

void IAPFocusPopup::OnShopButtonClick()
{
    Close();
    ShopPanel().Open();
}

AShopPanel& IAPFocusPopup::ShopPanel() const
{
    static NullShopPanel none;
    return m_shopPanel ? *m_shopPanel : none;
}

} // namespace ostrel
