/*
 * Fills an already built card from one reward. Init picks one of three drawing methods by reward
 * type, then writes the count the same way for all of them. The drawing methods look up the
 * picture in m_assets, which must be set before Init; heroes and items also need the scene's
 * catalog for their rarity, whose colour comes from the assets again. The two setters at the end
 * skip images that are not set.
 */
#include "screens/heroes/RewardCard.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"

#include <algorithm>
#include <cstdint>

namespace ostrel
{

namespace
{

constexpr int kSignificantNumbers = 3;
constexpr int kDecimalCount = 2;

// Looked up on each call and not kept, so a card reads whichever catalog instance is current when
// it is drawn.
const CatalogManager& Catalog()
{
    const CatalogManager* catalog = CatalogManager::Instance();
    OSTREL_REQUIRE(catalog, "a reward card needs the scene's catalog");
    return *catalog;
}

} // namespace

void RewardCard::Init(const RewardInfo& reward)
{
    OSTREL_REQUIRE(m_assets, "a reward card is built with the asset registry");
    // Set both ways, so a card drawn again for an item or currency loses the marker of an earlier
    // hero.
    if (Object* piece = m_characterPiece.Get())
        piece->SetActive(reward.rewardType == RewardType::Character);
    switch (reward.rewardType)
    {
    case RewardType::Character:
        DrawCharacter(reward.id);
        break;
    case RewardType::Item:
        DrawItem(reward.id);
        break;
    case RewardType::Currency:
        DrawCurrency(reward.id);
        break;
    }
    // The clamp comes before the cast because a count of -1 would otherwise turn into
    // 18446744073709551615.
    if (Text* count = m_countText.Get())
        count->SetText("x" + MathHelper::ConvertToEngineeringNotation(
                                 static_cast<std::uint64_t>(std::max(reward.count, 0)), kSignificantNumbers,
                                 kDecimalCount, ApplicationManager::currentCulture().decimalSeparator()));
}

void RewardCard::DrawCharacter(const std::string& heroId)
{
    if (const GameAssets::CharacterAssetsSO* hero = m_assets->GetCharacterAssets(heroId))
        SetIcon(hero->characterPortraitSprite);
    // The portrait is already set here, so a hero missing from the catalog still gets its picture
    // and only the background keeps its old colour.
    const auto& heroes = Catalog().characterCatalog;
    const auto found = heroes.find(heroId);
    if (found == heroes.end())
    {
        Log::Error("RewardCard: no hero " + heroId + " in the catalog");
        return;
    }
    SetBackground(m_assets->GetRarity(found->second.rarity).rarityColor);
}

void RewardCard::DrawItem(const std::string& itemId)
{
    if (const GameAssets::ItemAssets* item = m_assets->GetItemAssets(itemId))
        SetIcon(item->sprite);
    const auto& items = Catalog().itemCatalog;
    const auto found = items.find(itemId);
    if (found == items.end())
    {
        Log::Error("RewardCard: no item " + itemId + " in the catalog");
        return;
    }
    SetBackground(m_assets->GetRarity(found->second.rarity).rarityColor);
}

// A currency has no rarity and needs no catalog: picture and colour come from the same asset row,
// so an unknown code changes neither.
void RewardCard::DrawCurrency(const std::string& code)
{
    if (const GameAssets::CurrencyAssets* currency = m_assets->GetCurrencyAssets(code))
    {
        SetIcon(currency->sprite);
        SetBackground(currency->color);
    }
}

void RewardCard::SetBackground(Color color)
{
    if (UiImage* background = m_backgroundImage.Get())
        background->color = color;
}

void RewardCard::SetIcon(const std::string& sprite)
{
    if (UiImage* icon = m_icon.Get())
        icon->sprite.texture = sprite;
}

} // namespace ostrel
