/*
 * Turns a hero id into rows of written figures. The rows are made once, on creation, from the
 * authored template and the stat registry; each Init then looks the hero up in the catalog, takes
 * level, ascension and worn items from the profile, and rewrites the same rows. Values picks a
 * row's base and bonus by position, and Written turns them into text through Number. Position is
 * the shared key, so kStatRows and the switch in Values must keep the same order.
 */
#include "screens/heroes/CharacterStatsPopup.h"

#include "engine/io/Log.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel
{

namespace
{

constexpr int kSignificantNumbers = 3;
constexpr int kDecimalCount = 2;
// The row's position picks the opacity: rows 0, 2, 4 are denser than rows 1, 3, 5, which gives the
// list its stripes.
constexpr float kEvenRowAlpha = 0.83f;
constexpr float kOddRowAlpha = 0.6f;
// The item popup's defence scale: an item's armour and magic resistance count ten times.
constexpr std::int64_t kDefenceScale = 10;

// How a row writes its numbers.
enum class Format
{
    Plain,
    Percent,
    Multiplier,
    // The items never change the stat: no bonus, no plus sign.
    BaseOnly,
};

// One row's figures before they are cut and written. The format applies to base and bonus alike.
struct RowValues
{
    double base = 0.0;
    double bonus = 0.0;
    Format format = Format::Plain;
};

// Every figure is cut to a whole number first: an attack speed of 0.5 reads 0. A negative or
// huge figure is kept within what the notation writes.
std::string Number(double value)
{
    // Converting a negative or too large double to an unsigned integer is undefined, so the clamp
    // must come before the cast. For example, -3.7 is cut to -3 and then raised to 0.
    const double whole = std::clamp(std::trunc(value), 0.0, 9.2e18);
    return MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), kSignificantNumbers,
                                                    kDecimalCount,
                                                    ApplicationManager::currentCulture().decimalSeparator());
}

// Adds the unit around the cut figure: 12.8 reads "12%" as a percentage and "x12" as a multiplier.
// BaseOnly writes like Plain; it differs in Init, which hides the bonus.
std::string Written(double value, Format format)
{
    switch (format)
    {
    case Format::Percent:
        return Number(value) + "%";
    case Format::Multiplier:
        return "x" + Number(value);
    case Format::Plain:
    case Format::BaseOnly:
        break;
    }
    return Number(value);
}

double DefenceBonus(float itemStat)
{
    // The cut comes before the scaling, so the result is a multiple of ten: 2.9 gives 20, not 29,
    // and 0.9 gives 0.
    return static_cast<double>(static_cast<std::int64_t>(std::trunc(itemStat)) * kDefenceScale);
}

// The row's figures for a hero at (level, ascension) wearing `items`, by row position.
RowValues Values(std::size_t row, const CatalogCharacter& hero, int level, int ascension,
                 const StatGrowth& growth, const CatalogItem& items)
{
    // The case numbers are positions in kStatRows, so moving a stat there means moving its case
    // here. Rows 0 to 4 grow with level and ascension; the later ones are read from the catalog as
    // they stand.
    switch (row)
    {
    case 0:
        return {static_cast<double>(hero.GetHealth(level, ascension, growth)),
                static_cast<double>(items.baseHealth)};
    case 1:
        return {static_cast<double>(hero.GetAttackDamage(level, ascension, growth)),
                static_cast<double>(items.baseAttackDamage)};
    case 2:
        return {static_cast<double>(hero.GetAbilityPower(level, ascension, growth)),
                static_cast<double>(items.baseAbilityPower)};
    case 3:
        return {static_cast<double>(hero.GetArmor(level, ascension, growth)), DefenceBonus(items.baseArmor)};
    case 4:
        return {static_cast<double>(hero.GetMagicResistance(level, ascension, growth)),
                DefenceBonus(items.baseMagicResistance)};
    case 5:
        return {hero.armorPenetration, items.armorPenetration, Format::Percent};
    case 6:
        return {hero.magicPenetration, items.magicPenetration, Format::Percent};
    case 7:
        return {static_cast<double>(hero.criticalChance), static_cast<double>(items.criticalChance),
                Format::Percent};
    case 8:
        return {hero.criticalMultiplier, items.criticalMultiplier, Format::Multiplier};
    case 9:
        return {hero.attackSpeed, items.attackSpeed};
    case 10:
        return {hero.lifesteal, items.lifesteal, Format::Percent};
    case 11:
        return {static_cast<double>(hero.dodgeChance), static_cast<double>(items.dodgeChance),
                Format::Percent};
    case 12:
        return {hero.tenacity, items.tenacity, Format::Percent};
    case 13:
        return {static_cast<double>(hero.energy), static_cast<double>(items.energy)};
    case 14:
        return {hero.moveSpeed, 0.0, Format::BaseOnly};
    // Row 15, the attack range, lands here. A stat appended to kStatRows would also show the range
    // until it gets its own case.
    default:
        return {hero.attackRange, 0.0, Format::BaseOnly};
    }
}

const CatalogCharacter* FindHero(const CatalogManager& catalog, const std::string& heroId)
{
    // The pointer leads into the catalog's own map, so nothing is copied and it holds only while
    // that entry exists.
    const auto found = catalog.characterCatalog.find(heroId);
    return found != catalog.characterCatalog.end() ? &found->second : nullptr;
}

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

} // namespace

void CharacterStatsPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    MakeRows();
}

void CharacterStatsPopup::MakeRows()
{
    // With a piece missing, the list stays empty and Init's loop has nothing to fill.
    if (!m_container || !m_statDisplayTemplate || !m_assets)
        return;
    for (std::size_t i = 0; i < kStatRows.size(); ++i)
    {
        StatDisplayInfo& row = m_statDisplayTemplate(*m_container);
        const GameAssets::StatsInfo& stat = m_assets->GetStatsInfo(kStatRows[i]);
        row.SetStatsInfo(stat);
        // Set after SetStatsInfo, and on the alpha alone, so the background's red, green and blue
        // are kept.
        if (UiImage* background = row.background.Get())
            background->color.a = i % 2 == 0 ? kEvenRowAlpha : kOddRowAlpha;
        if (UiImage* icon = row.statIcon.Get())
            icon->sprite.texture = stat.icon;
        // Names are translated and upper-cased here, once; Init rewrites figures and leaves the
        // names alone.
        SetText(row.statName,
                ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate(stat.name)));
        m_statDisplayList.emplace_back(&row);
    }
}

void CharacterStatsPopup::Init(const std::string& heroId)
{
    // A missing catalog takes the same way out as an unknown hero: a warning, with the rows
    // untouched.
    const CatalogManager* catalog = CatalogManager::Instance();
    const CatalogCharacter* hero = catalog ? FindHero(*catalog, heroId) : nullptr;
    if (!hero)
    {
        Log::Warning("CharacterStatsPopup: " + heroId + " is not in the character catalog");
        return;
    }
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerCharacter* owned = profile ? profile->GetCharacterData(heroId) : nullptr;
    const int level = owned ? owned->level : 1;
    const int ascension = owned ? owned->ascensionLevel : 0;
    // All worn items arrive merged into one CatalogItem. The default one serves a hero not owned,
    // and profile is known to be set whenever owned is.
    const CatalogItem items =
        owned ? profile->GetCompiledItemForCharacter(*owned, CatalogItem::Type::Key) : CatalogItem{};
    const StatGrowth growth = catalog->GetStatGrowth();
    for (std::size_t i = 0; i < m_statDisplayList.size(); ++i)
    {
        // The list holds Refs, so a row that is gone reads as null and is skipped without shifting
        // the positions of the others.
        StatDisplayInfo* row = m_statDisplayList[i].Get();
        if (!row)
            continue;
        const RowValues values = Values(i, *hero, level, ascension, growth, items);
        // The bonus counts as it is written, cut to a whole number: a bonus of 0.16 that would
        // read "+0" is not shown.
        const bool bonus = values.format != Format::BaseOnly && std::trunc(values.bonus) > 0.0;
        SetText(row->baseStat, Written(values.base, values.format));
        // The empty string wipes the bonus left by the hero shown before.
        SetText(row->bonusStat, bonus ? Written(values.bonus, values.format) : "");
        if (Text* plus = row->plus.Get())
        {
            // The sign is a text of its own, hidden through its node. A bonus of 20 percent thus
            // reads "+" beside "20%", and a bonus of 0 or less shows neither.
            plus->SetText("+");
            plus->GetObject().SetActive(bonus);
        }
    }
}

} // namespace ostrel
